#include "app/OldFileCleanup.h"

#include <string>

#include "app/CalendarDate.h"
#include "app/FileHelpers.h"
#include "app/ProgramFolder.h"
#include "platform/win32/FileFind.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/fileapi.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int Number(const std::wstring& text, size_t first, size_t count) {
  int value = 0;
  for (size_t i = first; i < first + count; ++i) value = value * 10 + (text[i] - L'0');
  return value;
}

// "YYYYMMDD", digits only.
CalendarDate ParseCompactDate(const std::wstring& text) {
  if (text.size() != 8) return {};
  for (wchar_t c : text)
    if (!IsDigit(c)) return {};
  return CalendarDate(Number(text, 0, 4), Number(text, 4, 2), Number(text, 6, 2));
}

// "YYYY-MM-DD".
CalendarDate ParseDashedDate(const std::wstring& text) {
  if (text.size() != 10 || text[4] != L'-' || text[7] != L'-') return {};
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!IsDigit(text[i])) return {};
  return CalendarDate(Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2));
}

// Removes every sub-folder of folder whose name parses to a date before limit. A link is removed as
// a link; its target is never entered.
template <typename Parse>
void RemoveDatedFoldersBefore(const std::wstring& folder, const CalendarDate& limit, Parse parse) {
  if (!limit.IsValid()) return;
  CFileFind finder;
  BOOL more = finder.FindFile(PathUtil::Join(folder, L"*.*").c_str());
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots() || !finder.IsDirectory()) continue;
    const CalendarDate date = parse(std::wstring(finder.GetFileName().GetString()));
    if (!limit.IsAfter(date)) continue;
    const CString path = finder.GetFilePath();
    if (finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) {
      DeleteFileW(path);
      continue;
    }
    DeleteFolderContents(path);
    RemoveDirectoryW(path);
  }
}

}  // namespace

int DeleteConfigFoldersBefore(LPCWSTR date) {
  if (date == nullptr) return 1;
  RemoveDatedFoldersBefore(PathUtil::Join(GetExeDirectory(), L"config"), ParseDashedDate(date), ParseDashedDate);
  return 1;
}

int DeleteOldLogFolders(LPCWSTR today) {
  if (today == nullptr) return 1;
  const CalendarDate cutoff = ParseCompactDate(today).SubtractDays(7);
  RemoveDatedFoldersBefore(PathUtil::Join(GetExeDirectory(), L"log"), cutoff, ParseCompactDate);
  return 1;
}
