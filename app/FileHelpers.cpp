#include "app/FileHelpers.h"

#include "platform/win32/FileFind.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/fileapi.h"

std::wstring GetDirectoryPart(LPCWSTR path) {
  if (path == nullptr || *path == 0) return {};
  std::wstring text = PathUtil::ToSlashes(path);
  const size_t last = text.rfind(L'/');
  if (last != std::wstring::npos) text.resize(last + 1);
  return text;
}

std::wstring GetFileExtension(LPCWSTR path) {
  if (path == nullptr || *path == 0) return {};
  const std::wstring text(path);
  const size_t separator = text.find_last_of(L"/\\");
  const size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
  const size_t dot = text.rfind(L'.');
  if (dot == std::wstring::npos || dot < nameStart) return {};
  return text.substr(dot + 1);
}

bool FileExists(LPCWSTR path) {
  return path != nullptr && *path != 0 && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool DirectoryExists(LPCWSTR path) {
  if (path == nullptr || *path == 0) return false;
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int DeleteFolderContents(LPCWSTR folder) {
  if (folder == nullptr || *folder == 0) return 1;
  const DWORD attributes = GetFileAttributesW(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return 1;
  CFileFind finder;
  BOOL more = finder.FindFile(PathUtil::Join(folder, L"*.*").c_str());
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots()) continue;
    const CString path = finder.GetFilePath();
    // Removes a file, or a link as a link; fails harmlessly for a real folder.
    DeleteFileW(path);
    if (finder.IsDirectory() && !finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) RemoveDirectoryW(path);
  }
  return 1;
}

int DeleteLogFiles(LPCWSTR folder) {
  if (folder == nullptr || *folder == 0) return 1;
  CFileFind finder;
  BOOL more = finder.FindFile(PathUtil::Join(folder, L"*.log").c_str());
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots() || (finder.IsDirectory() && !finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT))) continue;
    DeleteFileW(finder.GetFilePath());
  }
  return 1;
}
