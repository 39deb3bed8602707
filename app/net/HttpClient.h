// Blocking back-office requests: a form POST whose reply comes back as text, and the public-address look-up.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/win32/CString.h"

class CHttpClient {
 public:
  CHttpClient() = default;
  virtual ~CHttpClient() = default;

  // The body goes out in the ANSI code page; the reply is decoded as UTF-8 (up to a zero byte).
  CString HttpPost(CString url, CString body);
  // The address from the page named by PublicIpUrl in config\config.ini [Config]; "" when unset.
  CString GetPublicIp();
  CString GetPublicIp(CString pageUrl);
  // The PublicIpUrl setting; "" means no lookup.
  static CString PublicIpPageUrl();

  // Narrow forms: the body goes out as given, the reply comes back as its raw bytes.
  // An empty result means the request could not be made; an HTTP error page is returned like any reply.
  // A reply above kPostReplyLimit is refused (empty, one log line).
  static std::string PostForm(const std::string& url, const std::string& body);
  // The same, bounded by the caller's time-out for the whole request, connection included.
  static std::string PostForm(const std::string& url, const std::string& body, long timeoutSeconds);
  // The dotted IPv4 address the page shows between square brackets, or "". A set abort flag ends
  // the transfer at curl's next progress call.
  static std::string FetchPublicIp(const std::string& pageUrl, const std::atomic<bool>* abort = nullptr);
  static std::string ParsePublicIp(std::string_view page);

  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kTotalTimeoutSeconds = 30;
  static constexpr std::size_t kPublicIpPageLimit = 64 * 1024;
  static constexpr std::size_t kPostReplyLimit = 4u << 20;
};
