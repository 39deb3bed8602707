// LoadLibraryExW: the plain load with the Windows-era signature; no file handle, no other flags.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/errhandlingapi.h"
#include "platform/win32/fileapi.h"
#include "platform/win32/libloaderapi.h"

TEST(LoadLibraryExW, LoadsByFullPathAndRefusesWhatItCannotDo) {
  wchar_t folder[4096];
  const DWORD n = GetModuleFileNameW(nullptr, folder, 4096);
  ASSERT_GT(n, 0u);
  std::wstring path(folder, n);
  path = path.substr(0, path.rfind(L'/') + 1) + L"VekoTestComServer.dll";

  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "DllRegisterServer"), nullptr);
  FreeLibrary(module);

  EXPECT_EQ(nullptr, LoadLibraryExW((path + L".missing").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  EXPECT_EQ(126u, GetLastError());
  int file = 0;
  EXPECT_EQ(nullptr, LoadLibraryExW(path.c_str(), &file, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(nullptr, LoadLibraryExW(path.c_str(), nullptr, 0x00000002));  // as a data file
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}
