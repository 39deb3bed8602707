// The layer's own log: one line for every refusal, delivered-past gap and quota hit. Lines go to
// <folder>/imsdk.log, the folder TIMManager::set_path names (a relative folder hangs off the
// program folder); before one is set they go to stderr. Any thread.
#pragma once

#include <mutex>
#include <string>

namespace veko::im {

class ImLog {
 public:
  void SetFolder(const std::string& folder);
  // The file lines go to (empty: stderr).
  std::string File() const;
  void Write(const std::string& line);

 private:
  mutable std::mutex mutex_;
  std::string file_;
};

}  // namespace veko::im
