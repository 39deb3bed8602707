// A zip archive of skin files, opened with libzip and read entry by entry.
#pragma once

#include <string>
#include <vector>

struct zip;

class CSkinArchive {
 public:
  CSkinArchive() = default;
  ~CSkinArchive();
  CSkinArchive(const CSkinArchive&) = delete;
  CSkinArchive& operator=(const CSkinArchive&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return m_zip != nullptr; }
  const std::string& GetPath() const { return m_path; }
  // Names use '/'; a leading "./" is ignored.
  bool Read(const std::string& name, std::vector<unsigned char>& out) const;

 private:
  zip* m_zip = nullptr;
  std::string m_path;
};
