// One entry of a received picture's list: where the picture can be fetched.
#pragma once

#include <cstdint>
#include <string>

class TIMImage {
 public:
  TIMImage() = default;
  TIMImage(std::string url, std::uint64_t size) : url_(std::move(url)), size_(size) {}

  const std::string& url() const { return url_; }
  std::uint64_t size() const { return size_; }

 private:
  std::string url_;
  std::uint64_t size_ = 0;
};
