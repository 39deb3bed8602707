// A picture element. To send, set the path of a picture file; it travels with the message.
// A received one has a picture list whose first entry's URL (file://) names the local copy.
#pragma once

#include <string>
#include <vector>

#include "platform/im/TIMElem.h"
#include "platform/im/TIMImage.h"

class TIMImageElem : public TIMElem {
 public:
  TIMImageElem() = default;

  TIMElemType type() const override { return kElemImage; }
  std::unique_ptr<TIMElem> Clone() const override { return std::make_unique<TIMImageElem>(*this); }

  void set_path(const std::string& path) { path_ = path; }
  const std::string& path() const { return path_; }

  const std::vector<TIMImage>& GetImageList() const { return images_; }
  void AddImage(TIMImage image) { images_.push_back(std::move(image)); }

 private:
  std::string path_;
  std::vector<TIMImage> images_;
};
