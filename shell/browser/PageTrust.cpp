/*
 * Decides whether an address lies below one of the configured base URLs or inside the local web
 * folder. The constructor reduces both to comparable form; Trusts sends file addresses to
 * TrustsFile and compares others by scheme, host, port and path. Both split the address with Parse
 * and decode its path before resolving dot segments. Whatever cannot be parsed or decoded, or
 * carries user info, is refused.
 */
#include "shell/browser/PageTrust.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace client::binding_test {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

int DefaultPort(const std::string& scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return -1;
}

// Percent-decoding; false for a malformed escape or a decoded NUL.
bool Unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Both digits must be there: "%4" fails, "%41" gives "A".
    if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(in[i + 2])))
      return false;
    const char byte = static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
    if (byte == '\0') return false;
    out += byte;
    i += 2;
  }
  return true;
}

// Below base at a segment boundary: "/student" covers "/student" and "/student/…", not "/students".
bool PathBelow(const std::string& path, const std::string& base) {
  std::string b = base;
  while (!b.empty() && b.back() == '/') b.pop_back();
  // A base of "/" is empty once its slashes are stripped, and covers every path.
  if (b.empty()) return true;
  if (path.compare(0, b.size(), b) != 0) return false;
  return path.size() == b.size() || path[b.size()] == '/';
}

// Resolves links and dot segments as far as the path exists. An error gives an empty string, which
// TrustsFile refuses both as folder and as page.
std::string Canonical(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::string() : canonical.lexically_normal().string();
}

}  // namespace

PageTrust::PageTrust(std::vector<std::string> baseUrls, std::string webFolder) {
  for (const std::string& url : baseUrls) {
    Origin origin;
    bool userInfo = false;
    if (Parse(url, origin, userInfo) && !userInfo && DefaultPort(origin.scheme) > 0) bases_.push_back(origin);
  }
  webFolder_ = Canonical(webFolder);
  while (webFolder_.size() > 1 && webFolder_.back() == '/') webFolder_.pop_back();
}

bool PageTrust::Parse(const std::string& url, Origin& origin, bool& hasUserInfo) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0) return false;
  origin.scheme = Lower(url.substr(0, schemeEnd));
  const size_t authorityStart = schemeEnd + 3;
  const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos ? std::string::npos
                                                                                       : authorityEnd - authorityStart);
  hasUserInfo = authority.find('@') != std::string::npos;
  std::string hostPort = hasUserInfo ? authority.substr(authority.rfind('@') + 1) : authority;
  std::string portText;
  // A bracketed IPv6 host contains colons itself, so the port is looked for after the bracket:
  // "[::1]:8080" gives "[::1]" and 8080.
  if (!hostPort.empty() && hostPort[0] == '[') {
    const size_t close = hostPort.find(']');
    if (close == std::string::npos) return false;
    origin.host = Lower(hostPort.substr(0, close + 1));
    if (close + 1 < hostPort.size()) {
      if (hostPort[close + 1] != ':') return false;
      portText = hostPort.substr(close + 2);
    }
  } else {
    const size_t colon = hostPort.find(':');
    origin.host = Lower(hostPort.substr(0, colon));
    if (colon != std::string::npos) portText = hostPort.substr(colon + 1);
  }
  if (origin.host.empty() && origin.scheme != "file") return false;
  if (!portText.empty()) {
    // Five digits at most keep stoi from overflowing.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), ::isdigit)) return false;
    origin.port = std::stoi(portText);
  } else {
    origin.port = DefaultPort(origin.scheme);
  }
  if (authorityEnd == std::string::npos) {
    origin.path = "/";
  } else {
    const size_t pathEnd = url.find_first_of("?#", authorityEnd);
    origin.path = url.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
    if (origin.path.empty()) origin.path = "/";
  }
  return true;
}

bool PageTrust::TrustsFile(const std::string& url) const {
  Origin origin;
  bool userInfo = false;
  if (webFolder_.empty() || !Parse(url, origin, userInfo) || userInfo) return false;
  if (!origin.host.empty() && origin.host != "localhost") return false;
  std::string path;
  if (!Unescape(origin.path, path)) return false;
  const std::string canonical = Canonical(path);
  // The page must lie below the folder; the folder itself does not count.
  return !canonical.empty() && PathBelow(canonical, webFolder_) && canonical != webFolder_;
}

bool PageTrust::Trusts(const std::string& url) const {
  if (Lower(url.substr(0, 7)) == "file://") return TrustsFile(url);
  Origin origin;
  bool userInfo = false;
  if (!Parse(url, origin, userInfo) || userInfo) return false;
  // Decoding comes first so that escaped dots are resolved too: "/student/%2e%2e/admin" becomes
  // "/admin", which is not below "/student".
  std::string path;
  if (!Unescape(origin.path, path)) return false;
  // Dot segments in a page address never leave the base path.
  path = std::filesystem::path(path).lexically_normal().generic_string();
  // One base must match in all four parts; with no bases the answer is false.
  return std::any_of(bases_.begin(), bases_.end(), [&](const Origin& base) {
    return base.scheme == origin.scheme && base.host == origin.host && base.port == origin.port &&
           PathBelow(path, base.path);
  });
}

}  // namespace client::binding_test
