#include "app/main/ClientStartup.h"

#include <cwchar>
#include <ctime>

#include "app/ComRegistration.h"
#include "app/FileHelpers.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/fileapi.h"

namespace {

constexpr int kTeacher = 1;

void LogLine(const wchar_t* text) { WriteLog(text, 1); }

}  // namespace

std::wstring LocalDate(const wchar_t* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t text[32] = {};
  std::wcsftime(text, sizeof text / sizeof text[0], format, &local);
  return text;
}

void RegisterComComponents(int startRole) {
  if (RegisterComDll((GetExeDirectory() + L"ImageOleCtrl.dll").c_str()) == 0) {
    // Read before the log line: writing the log may change it.
    const DWORD error = GetLastError();
    LogLine(L"ImageOle.DLL COM组件注册失败，应用程序无法完成初始化操作！");
    LogLine(std::to_wstring(static_cast<int>(error)).c_str());
    if (RegisterComDll((GetExeDirectory() + L"ImageOleCtrlEx.dll").c_str()) != 0)
      LogLine(L"ImageOleEx.DLL COM组件注册成功！");
  }
  if (startRole == kTeacher) {
    const int recorder = RegisterComDll(L"screen-capture-recorder.dll");
    const int sniffer = RegisterComDll(L"audio_sniffer.dll");
    if (recorder == 0 || sniffer == 0)
      LogLine(L"screen-capture-recorder.dll COM组件注册失败，应用程序无法完成初始化操作！");
  }
}

void CreateLogFolders() {
  // The logger writes under the program folder, so the folders are made there too, never in
  // the working directory.
  const std::wstring logFolder = GetExeDirectory() + L"log";
  if (!DirectoryExists(logFolder.c_str())) CreateDirectoryW(logFolder.c_str(), nullptr);
  const std::wstring dayFolder = logFolder + L"/" + LocalDate(L"%Y%m%d");
  if (!DirectoryExists(dayFolder.c_str())) CreateDirectoryW(dayFolder.c_str(), nullptr);
}
