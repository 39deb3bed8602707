#include "app/Config.h"

#include "app/Globals.h"
#include "app/ProgramFolder.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/profileapi.h"
#include "veko/BuildConfig.h"

#include <vector>

namespace {

constexpr const wchar_t* kSection = L"Config";

// The whole value, however long (a fixed buffer would cut long URLs).
std::wstring ReadText(const std::wstring& file, const wchar_t* key, const wchar_t* defaultValue) {
  std::vector<wchar_t> buffer(1024);
  for (;;) {
    DWORD n = GetPrivateProfileStringW(kSection, key, defaultValue, buffer.data(),
                                       static_cast<DWORD>(buffer.size()), file.c_str());
    if (n + 1 < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

void ReadConfigFile(const std::wstring& iniPath) {
  g_onlineType = static_cast<int>(GetPrivateProfileIntW(kSection, L"OnlineType", 0, iniPath.c_str()));
  g_studentUrl = ReadText(iniPath, L"StudentUrl", VEKO_DEFAULT_STUDENT_URL);
  g_teacherUrl = ReadText(iniPath, L"TeacherUrl", VEKO_DEFAULT_TEACHER_URL);
  g_updateUrl = ReadText(iniPath, L"UpdateUrl", VEKO_DEFAULT_UPDATE_URL);
  g_sendStateUrl = ReadText(iniPath, L"SendStateUrl", VEKO_DEFAULT_SEND_STATE_URL);
  // Unlike the static defaults: the class-state report's own URL, and account type "15".
  g_sendClassStateUrl = ReadText(iniPath, L"SendClassStateUrl", VEKO_DEFAULT_CLASS_STATE_URL);
  g_accountType = ReadText(iniPath, L"AccountType", L"15");
  g_appId = ReadText(iniPath, L"AppId", VEKO_DEFAULT_APP_ID);
}

void ReadConfigIni() {
  ReadConfigFile(PathUtil::Join(GetProgramFolder().GetString(), L"config\\config.ini"));
}
