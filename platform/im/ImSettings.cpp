#include "platform/im/ImSettings.h"

#include <cwchar>

#include "platform/win32/ProgramPath.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"

namespace veko::im {
namespace {

// The key's value when it lies in [low, high], else `fallback`.
long long ReadInt(const std::wstring& file, const wchar_t* key, long long fallback, long long low, long long high) {
  wchar_t text[32] = {};
  GetPrivateProfileStringW(L"Config", key, L"", text, 32, file.c_str());
  if (!text[0]) return fallback;
  wchar_t* end = nullptr;
  const long long value = std::wcstoll(text, &end, 10);
  if (end == text || *end != L'\0' || value < low || value > high) return fallback;
  return value;
}

}  // namespace

std::string ImSettings::ProgramFolder() { return ProgramPath::ProgramFolder(); }

ImSettings ImSettings::Load() { return LoadFile(ProgramFolder() + "config/config.ini"); }

ImSettings ImSettings::LoadFile(const std::string& ini_path) {
  ImSettings s;
  const std::wstring file = Utf8::ToWide(ini_path);
  wchar_t host[256] = {};
  GetPrivateProfileStringW(L"Config", L"ImHost", L"", host, 256, file.c_str());
  if (host[0]) s.host = Utf8::FromWide(host);
  s.port = static_cast<int>(ReadInt(file, L"ImPort", s.port, 1, 65535));
  s.keep_alive_seconds = static_cast<int>(ReadInt(file, L"ImKeepAliveSeconds", s.keep_alive_seconds, 5, 600));

  ImLimits& l = s.limits;
  using std::chrono::seconds;
  l.history_messages = static_cast<std::size_t>(ReadInt(file, L"ImHistoryMessages", 2000, 0, 1000000));
  l.history_age = seconds(ReadInt(file, L"ImHistorySeconds", 600, 0, 86400));
  l.history_bytes = static_cast<std::size_t>(ReadInt(file, L"ImHistoryMegabytes", 64, 0, 4096)) << 20;
  l.reorder_messages = static_cast<std::size_t>(ReadInt(file, L"ImReorderMessages", 5000, 1, 1000000));
  l.repair_timeout = seconds(ReadInt(file, L"ImRepairSeconds", 10, 1, 3600));
  l.picture_bytes_per_sender =
      static_cast<std::uint64_t>(ReadInt(file, L"ImPictureSenderMegabytes", 256, 0, 1 << 20)) << 20;
  l.picture_bytes_total = static_cast<std::uint64_t>(ReadInt(file, L"ImPictureCacheMegabytes", 1024, 0, 1 << 20)) << 20;
  l.picture_max_age = std::chrono::hours(24 * ReadInt(file, L"ImPictureCacheDays", 3, 1, 3650));
  return s;
}

}  // namespace veko::im
