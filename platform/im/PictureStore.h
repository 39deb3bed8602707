// Writes received pictures into the cache folder under names of our own making (never the
// sender's) and gives their file:// URLs.
#pragma once

#include <atomic>
#include <string>

namespace veko::im {

class PictureStore {
 public:
  PictureStore();
  void SetFolder(const std::string& folder);
  std::string Folder() const;
  // The URL of the written file, or empty when it could not be written.
  std::string Save(const std::string& bytes, const std::string& extension);

  static std::string FileUrl(const std::string& absolute_path);

 private:
  std::string folder_;
  std::string prefix_;
  std::atomic<unsigned> counter_{0};
};

}  // namespace veko::im
