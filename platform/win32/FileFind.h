// CFileFind: enumerates the entries of one folder that match a pattern ("*" and "?", case-insensitive
// as on Windows; "*.*" matches every name). Entries are sorted by name; "." and ".." are included.
// A symbolic link is reported as a link (FILE_ATTRIBUTE_REPARSE_POINT) and never followed; as on
// Windows, IsDirectory() is also true for a link to a folder, so check the link bit before descending.
// Use as in MFC: more = FindFile(pattern); while (more) { more = FindNextFile(); ...current entry... }
#pragma once

#include <vector>

#include "platform/win32/CString.h"
#include "platform/win32/wintypes.h"

class CFileFind {
 public:
  CFileFind() = default;
  ~CFileFind() = default;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // pattern: folder + '/' or '\' + name pattern; null means "*.*" in the current folder.
  // TRUE when at least one entry matches.
  BOOL FindFile(LPCWSTR pattern = nullptr, DWORD flags = 0);
  // Steps to the next entry; FALSE when that entry is the last one (it is still valid).
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  CString GetFilePath() const;  // folder + '/' + name
  CString GetFileTitle() const;  // name without its extension
  CString GetRoot() const;       // the folder, ending with '/'
  ULONGLONG GetLength() const;

  BOOL IsDots() const;
  BOOL IsDirectory() const;
  BOOL IsReadOnly() const;
  BOOL IsHidden() const;
  BOOL IsNormal() const;
  BOOL MatchesMask(DWORD mask) const;

 private:
  struct Entry {
    CString name;
    DWORD attributes = 0;
    ULONGLONG length = 0;
  };
  const Entry* Current() const;

  CString root_;
  std::vector<Entry> entries_;
  int index_ = -1;
};
