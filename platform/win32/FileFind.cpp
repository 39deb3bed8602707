/*
 * Lists a folder by wildcard. FindFile reads the whole folder at once and keeps the matching
 * entries sorted by name; FindNextFile then only moves an index over them, and the getters read
 * the entry at that index. The index starts before the first entry, so FindNextFile must be called
 * once before a getter has anything to tell. Changes on disk after FindFile are not seen.
 */
#include "platform/win32/FileFind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "platform/win32/PathUtil.h"
#include "platform/win32/fileapi.h"

namespace {

wchar_t FoldCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// '*' any run, '?' one character, case-insensitive (ASCII) as the Windows file system compares.
bool Matches(const wchar_t* pattern, const wchar_t* name) {
  // Where to resume after a mismatch: just behind the last '*', with that star taking one more
  // character. For "*.jpg" and "a.b.jpg", the first dot matches but 'b' is not 'j', so the search
  // goes on from "b.jpg" and succeeds at the second dot.
  const wchar_t* starPattern = nullptr;
  const wchar_t* starName = nullptr;
  while (*name) {
    if (*pattern == L'*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == L'?' || FoldCase(*pattern) == FoldCase(*name)) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == L'*') ++pattern;
  // The name is used up, so whatever is left of the pattern may only be stars.
  return *pattern == 0;
}

}  // namespace

BOOL CFileFind::FindFile(LPCWSTR pattern, DWORD) {
  Close();
  std::wstring full = PathUtil::ToSlashes(pattern ? pattern : L"*.*");
  const size_t slash = full.rfind(L'/');
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : full.substr(0, slash + 1);
  std::wstring namePattern = slash == std::wstring::npos ? full : full.substr(slash + 1);
  // On Windows "*.*" also finds names without a dot, which Matches would turn down.
  if (namePattern == L"*.*") namePattern = L"*";
  root_ = folder.c_str();

  // "." serves only to open the folder; root_ stays empty when the pattern names none.
  const std::string nativeFolder = PathUtil::ToNative(folder.empty() ? std::wstring(L".") : folder);
  DIR* dir = opendir(nativeFolder.c_str());
  if (dir == nullptr) return FALSE;
  while (dirent* d = readdir(dir)) {
    const std::wstring name = PathUtil::FromNative(d->d_name);
    if (!Matches(namePattern.c_str(), name.c_str())) continue;
    Entry entry;
    entry.name = name.c_str();
    const std::string nativePath = PathUtil::Join(nativeFolder, d->d_name);
    entry.attributes = GetFileAttributesA(nativePath.c_str());
    if (entry.attributes == INVALID_FILE_ATTRIBUTES) continue;  // vanished meanwhile
    struct stat st {};
    // lstat does not follow links, so a length is set for regular files only, not for a symbolic
    // link to one.
    if (lstat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) entry.length = static_cast<ULONGLONG>(st.st_size);
    entries_.push_back(std::move(entry));
  }
  closedir(dir);
  // readdir gives the names in no particular order.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries_.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  // The answer tells whether more entries follow, not whether the current one is valid. With two
  // entries the first call gives TRUE and the second FALSE, yet the second entry is then current
  // and must still be handled. Further calls stay on it.
  if (index_ + 1 >= static_cast<int>(entries_.size())) return FALSE;
  ++index_;
  return index_ + 1 < static_cast<int>(entries_.size()) ? TRUE : FALSE;
}

void CFileFind::Close() {
  entries_.clear();
  root_.Empty();
  index_ = -1;
}

const CFileFind::Entry* CFileFind::Current() const {
  // Null before the first FindNextFile and after Close; the getters then answer with an empty
  // string, 0 or FALSE.
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(index_)];
}

CString CFileFind::GetFileName() const {
  const Entry* e = Current();
  return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* e = Current();
  return e ? CString(PathUtil::Join(root_.GetString(), e->name.GetString()).c_str()) : CString();
}

CString CFileFind::GetFileTitle() const {
  const Entry* e = Current();
  if (e == nullptr) return {};
  const int dot = e->name.ReverseFind(L'.');
  // "a.tar.gz" gives "a.tar"; a name whose only dot comes first, such as ".profile", is kept
  // whole.
  return dot > 0 ? e->name.Left(dot) : e->name;
}

CString CFileFind::GetRoot() const { return root_; }

ULONGLONG CFileFind::GetLength() const {
  const Entry* e = Current();
  return e ? e->length : 0;
}

BOOL CFileFind::IsDots() const {
  const Entry* e = Current();
  return e && (e->name == L"." || e->name == L"..");
}

BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
BOOL CFileFind::IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

BOOL CFileFind::MatchesMask(DWORD mask) const {
  const Entry* e = Current();
  // One common bit is enough when the mask has several.
  return e && (e->attributes & mask) != 0;
}
