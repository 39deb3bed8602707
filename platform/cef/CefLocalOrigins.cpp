#include "platform/cef/CefLocalOrigins.h"

#include <algorithm>
#include <mutex>

#include "platform/cef/CefContext.h"

namespace {

std::mutex g_lock;
std::vector<std::string>& Registered() {
  static std::vector<std::string> origins;
  return origins;
}

std::string SchemeOf(const std::string& url) {
  const auto colon = url.find("://");
  return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

}  // namespace

void CefRegisterLocalOrigin(const CefString& originIn) {
  std::string origin = originIn.ToString();
  if (SchemeOf(origin).empty()) return;
  if (origin.back() != '/') origin += '/';
  {
    std::lock_guard<std::mutex> guard(g_lock);
    auto& origins = Registered();
    if (std::find(origins.begin(), origins.end(), origin) != origins.end()) return;
    origins.push_back(origin);
  }
  CefContext::RegisterPrivateSchemesAnyTime();
}

namespace cef_local {

std::vector<std::string> Origins() {
  std::lock_guard<std::mutex> guard(g_lock);
  return Registered();
}

bool IsLocalUrl(const std::string& url) {
  std::lock_guard<std::mutex> guard(g_lock);
  for (const std::string& origin : Registered())
    if (url.compare(0, origin.size(), origin) == 0) return true;
  return false;
}

std::string ToPrivateUrl(const std::string& url) { return kPrivateSchemePrefix + url; }

std::string FromPrivateUrl(const std::string& url) {
  const std::string prefix = kPrivateSchemePrefix;
  if (url.compare(0, prefix.size(), prefix) != 0) return std::string();
  const std::string local = url.substr(prefix.size());
  return IsLocalUrl(local) ? local : std::string();
}

std::vector<std::string> PrivateSchemes() {
  std::vector<std::string> schemes;
  for (const std::string& origin : Origins()) {
    const std::string scheme = kPrivateSchemePrefix + SchemeOf(origin);
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) schemes.push_back(scheme);
  }
  return schemes;
}

}  // namespace cef_local
