// Writes received pictures into the cache folder under names of our own making (never the
// sender's) and gives their file:// URLs. A group member cannot fill the disk: bytes written per
// sender and in all are bounded (ImLimits), and files older than the age bound are removed when
// the layer starts. Any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/im/ImLimits.h"

namespace veko::im {

class PictureStore {
 public:
  enum class Refusal { None, SenderQuota, TotalQuota, WriteFailed };

  PictureStore();
  void SetFolder(const std::string& folder);
  void SetLimits(const ImLimits& limits);
  std::string Folder() const;
  // Removes the store's own files older than the age bound; what stays counts toward the total.
  // Returns how many files were removed.
  int CleanOld();
  // The URL of the written file, or empty with the reason in *refusal.
  std::string Save(const std::string& sender, const std::string& bytes, const std::string& extension,
                   Refusal* refusal = nullptr);

  static std::string FileUrl(const std::string& absolute_path);

 private:
  mutable std::mutex mutex_;
  std::string folder_;
  std::string prefix_;
  unsigned counter_ = 0;
  ImLimits limits_;
  std::uint64_t total_bytes_ = 0;  // in the folder: kept from earlier runs plus written now
  std::map<std::string, std::uint64_t> sender_bytes_;
};

}  // namespace veko::im
