#include "platform/im/ImSettings.h"

#include "platform/win32/ProgramPath.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"

namespace veko::im {

std::string ImSettings::ProgramFolder() { return ProgramPath::ProgramFolder(); }

ImSettings ImSettings::Load() { return LoadFile(ProgramFolder() + "config/config.ini"); }

ImSettings ImSettings::LoadFile(const std::string& ini_path) {
  ImSettings settings;
  const std::wstring file = Utf8::ToWide(ini_path);
  wchar_t host[256] = {};
  GetPrivateProfileStringW(L"Config", L"ImHost", L"", host, 256, file.c_str());
  if (host[0]) settings.host = Utf8::FromWide(host);
  const int port = static_cast<int>(GetPrivateProfileIntW(L"Config", L"ImPort", settings.port, file.c_str()));
  if (port > 0 && port < 65536) settings.port = port;
  return settings;
}

}  // namespace veko::im
