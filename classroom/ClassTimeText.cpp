#include "classroom/ClassTimeText.h"

#include <cstdio>
#include <cstdlib>

namespace {

template <typename... Args>
std::wstring Format(const wchar_t* format, Args... args) {
  wchar_t text[64];
  std::swprintf(text, sizeof text / sizeof text[0], format, args...);
  return text;
}

}  // namespace

std::wstring FormatClassTime(int v, int courseLength) {
  // Integer division truncates toward zero; the begun forms show absolute values.
  if (v < 0 && static_cast<long long>(v) < -static_cast<long long>(courseLength)) return L"已过期";
  if (v < -3600) return Format(L"已上课%d小时%d分钟", std::abs(v / 3600), std::abs((v % 3600) / 60));
  if (v < 0) return Format(L"已上课%d分钟", std::abs(v / 60));
  if (v > 86400) return Format(L"距离开课还有%d天%d时", v / 86400, (v % 86400) / 3600);
  if (v > 3600) return Format(L"距离开课%d小时%d分钟", v / 3600, (v % 3600) / 60);
  return Format(L"距离开课%d分钟", v / 60);
}

std::wstring FormatClassMinutes(int classSeconds) { return Format(L"已上课%d分钟", classSeconds / 60); }
