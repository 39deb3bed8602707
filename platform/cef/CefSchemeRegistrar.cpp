#include "platform/cef/CefSchemeRegistrar.h"

#include <algorithm>
#include <cctype>

bool CefSchemeRegistrar::AddCustomScheme(const CefString& schemeName, bool isStandard, bool isLocal,
                                         bool isDisplayIsolated) {
  std::string name = schemeName.ToString();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.empty()) return false;
  for (const auto& s : schemes_)
    if (s.name == name) return false;
  schemes_.push_back({name, isStandard, isLocal, isDisplayIsolated});
  return true;
}
