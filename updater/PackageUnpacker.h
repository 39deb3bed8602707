// Unpacks a verified update package (a tar.xz of one folder "VekoClient-<version>/") from the
// descriptor that was verified. Only plain files and folders inside that folder are written;
// absolute names, "..", links, devices and anything outside it refuse the whole package, as do more
// than kMaxEntries entries or kMaxTotalBytes of content.
#pragma once

#include <cstdint>
#include <string>

class PackageUnpacker {
 public:
  enum class Result { Ok, Broken, HostileEntry, TooLarge, TooManyEntries, WriteError };

  // dest: an existing empty folder that receives the content of "VekoClient-<version>/".
  static Result Unpack(int fd, const std::string& version, const std::string& dest, std::string* detail = nullptr);
  static const char* ResultName(Result result);

  static constexpr std::uint64_t kMaxTotalBytes = 2ull << 30;
  static constexpr std::size_t kMaxEntries = 20000;
};
