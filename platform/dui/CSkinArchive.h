// A zip archive of skin files, opened with libzip and read entry by entry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct zip;

class CSkinArchive {
 public:
  static constexpr size_t kMaxEntryBytes = 64u << 20;     // one entry
  static constexpr size_t kMaxArchiveBytes = 512u << 20;  // all entries together

  CSkinArchive() = default;
  ~CSkinArchive();
  CSkinArchive(const CSkinArchive&) = delete;
  CSkinArchive& operator=(const CSkinArchive&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return m_zip != nullptr; }
  const std::string& GetPath() const { return m_path; }
  // Names use '/'; a leading "./" is ignored. An entry above kMaxEntryBytes, or one that fails its
  // check, reads as missing (logged).
  bool Read(const std::string& name, std::vector<unsigned char>& out) const;

 private:
  zip* m_zip = nullptr;
  std::string m_path;
};
