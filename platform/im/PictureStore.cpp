#include "platform/im/PictureStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/im/ImSettings.h"

namespace veko::im {
namespace {

constexpr const char* kFilePrefix = "pic_";

bool WriteNewFile(const std::filesystem::path& path, const std::string& bytes) {
  // O_EXCL makes the open fail when the name already exists, so an existing file is never
  // overwritten and a link of that name is not followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  // A write may take fewer bytes than asked, so the loop resumes at done; on failure the partial
  // file is removed.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0;
}

}  // namespace

PictureStore::PictureStore() {
  std::random_device rd;
  char buf[32];
  // Eight hex digits drawn per store keep the names of different runs apart, since counter_ starts
  // at 0 in each; a first picture is named like pic_0badf00d_1.bin.
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(rd()));
  prefix_ = buf;
  folder_ = ImSettings::ProgramFolder() + "cache/im/";
}

void PictureStore::SetFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  folder_ = folder;
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

void PictureStore::SetLimits(const ImLimits& limits) {
  std::lock_guard lock(mutex_);
  limits_ = limits;
}

std::string PictureStore::Folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

int PictureStore::CleanOld() {
  std::lock_guard lock(mutex_);
  namespace fs = std::filesystem;
  int removed = 0;
  std::uint64_t kept = 0;
  std::error_code ec;
  const auto oldest = fs::file_time_type::clock::now() - limits_.picture_max_age;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    // Only our own files, never what a link points at.
    if (it->path().filename().string().rfind(kFilePrefix, 0) != 0) continue;
    std::error_code fe;
    if (!it->is_regular_file(fe) || it->is_symlink(fe)) continue;
    const auto written = it->last_write_time(fe);
    const auto size = it->file_size(fe);
    if (fe) continue;
    // An old file that could not be removed takes the else branch and still counts toward the
    // total.
    if (written < oldest && fs::remove(it->path(), fe)) {
      ++removed;
    } else {
      kept += size;
    }
  }
  total_bytes_ = kept;
  sender_bytes_.clear();
  return removed;
}

std::string PictureStore::Save(const std::string& sender, const std::string& bytes, const std::string& extension,
                               Refusal* refusal) {
  auto refuse = [&](Refusal why) {
    if (refusal) *refusal = why;
    return std::string();
  };
  if (refusal) *refusal = Refusal::None;
  std::lock_guard lock(mutex_);
  std::uint64_t& from_sender = sender_bytes_[sender];
  // Reaching a limit exactly is allowed: with a limit of 100 and 60 already charged, 40 bytes pass
  // and 41 are refused.
  if (from_sender + bytes.size() > limits_.picture_bytes_per_sender) return refuse(Refusal::SenderQuota);
  if (total_bytes_ + bytes.size() > limits_.picture_bytes_total) return refuse(Refusal::TotalQuota);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string name = kFilePrefix + prefix_ + "_" + std::to_string(++counter_) + "." +
                           (extension.empty() ? std::string("bin") : extension);
  const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(folder_) / name, ec);
  if (ec || !WriteNewFile(path, bytes)) return refuse(Refusal::WriteFailed);
  from_sender += bytes.size();
  total_bytes_ += bytes.size();
  return FileUrl(path.string());
}

std::string PictureStore::FileUrl(const std::string& absolute_path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // The unsigned type keeps bytes from 0x80 up usable as indexes into hex. Escaping goes byte by
  // byte: a space, 0x20, becomes %20.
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
