#include "platform/im/PictureStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/im/ImSettings.h"

namespace veko::im {

PictureStore::PictureStore() {
  std::random_device rd;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(rd()));
  prefix_ = buf;
  folder_ = ImSettings::ProgramFolder() + "cache/im/";
}

void PictureStore::SetFolder(const std::string& folder) {
  folder_ = folder;
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string PictureStore::Folder() const { return folder_; }

std::string PictureStore::Save(const std::string& bytes, const std::string& extension) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string name = "pic_" + prefix_ + "_" + std::to_string(++counter_) + "." +
                           (extension.empty() ? std::string("bin") : extension);
  const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(folder_) / name, ec);
  if (ec) return {};
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return {};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return {};
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return FileUrl(path.string());
}

std::string PictureStore::FileUrl(const std::string& absolute_path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : absolute_path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

}  // namespace veko::im
