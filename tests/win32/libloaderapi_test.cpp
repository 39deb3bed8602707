/*
 * Checks how Windows module names become paths of shared libraries, then loads one such library,
 * looks up an entry in it and frees it. The expected paths are built from the running program's
 * own folder, so the test library has to lie beside the test program.
 */
#include "platform/win32/libloaderapi.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/PathUtil.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/fileapi.h"

namespace {

// The closing slash stays so that a file name can be appended: "/x/bin/prog" gives "/x/bin/".
std::string ProgramFolder() {
  char path[4096];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string text(path, n);
  return text.substr(0, text.rfind('/') + 1);
}

TEST(ModuleNames, MapToSharedLibrariesBesideTheProgram) {
  const std::string folder = ProgramFolder();
  struct Case {
    const wchar_t* name;
    std::string expected;
  } cases[] = {
      {L"ImageOleCtrl.dll", folder + "ImageOleCtrl.so"},
      {L"ImageOleCtrl.DLL", folder + "ImageOleCtrl.so"},
      {L"Riched20", folder + "Riched20.so"},
      {L"plugins\\OBS.dll", folder + "plugins/OBS.so"},
      {L"C:\\Program Files\\Veko\\qavsdk.dll", folder + "qavsdk.so"},
      {L"/opt/veko/audio_sniffer.dll", "/opt/veko/audio_sniffer.so"},
      {L"/opt/veko/libx.so", "/opt/veko/libx.so"},
  };
  // A relative folder such as plugins is kept below the program folder, a drive path keeps only
  // its file name, and an absolute Unix path stays where it is.
  for (const Case& c : cases) EXPECT_EQ(ModuleNameToLibraryPath(c.name), c.expected);
  EXPECT_EQ(ModuleNameToLibraryPath(nullptr), "");
}

TEST(ModuleNames, LoadLooksUpAndFreesAModule) {
  HMODULE module = LoadLibraryW(L"VekoTestComServer.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "DllRegisterServer"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"VekoTestComServer.dll"), module);
  wchar_t path[4096];
  const DWORD n = GetModuleFileNameW(module, path, 4096);
  EXPECT_EQ(std::wstring(path, n), PathUtil::FromNative(ProgramFolder() + "VekoTestComServer.so"));
  EXPECT_TRUE(FreeLibrary(module));

  EXPECT_EQ(LoadLibraryW(L"NoSuchModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), 126u);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "DllRegisterServer"), nullptr);
  // A null name asks for the program itself, so it succeeds where LoadLibraryW with null fails.
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
}

}  // namespace
