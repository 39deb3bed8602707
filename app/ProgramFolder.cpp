#include "app/ProgramFolder.h"

#include <vector>

#include "app/FileHelpers.h"
#include "platform/win32/fileapi.h"

namespace {

// The program's path, however long it is.
std::wstring ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

CString GetProgramFolder() {
  const std::wstring path = ModulePath();
  const size_t last = path.find_last_of(L"/\\");
  if (last == std::wstring::npos || last == 0) return {};
  return CString(path.c_str(), static_cast<int>(last + 1));
}

CString GetResFolder() {
  const CString folder = GetProgramFolder();
  if (folder.IsEmpty()) return {};
  return folder + L"res/";
}

std::wstring GetExeDirectory() {
  static const std::wstring directory = GetDirectoryPart(ModulePath().c_str());
  return directory;
}
