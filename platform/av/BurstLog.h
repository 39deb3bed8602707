// One log line per burst of like events (dropped packets, refused frames): the first event of a
// burst is logged, the rest only counted; a second without one ends the burst.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace av::detail {

class BurstLog {
 public:
  explicit BurstLog(std::string what) : what_(std::move(what)) {}
  // Any thread.
  void Count(const std::string& detail = {});

 private:
  const std::string what_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point last_{};
  std::uint64_t in_burst_ = 0;
};

}  // namespace av::detail
