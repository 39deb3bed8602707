#include "app/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <atomic>
#include <memory>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "platform/win32/profileapi.h"

namespace {

constexpr const char* kFormContentType = "Content-Type:application/x-www-form-urlencoded";
constexpr const char* kUserAgent =
    "User-Agent:Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_0) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/45.0.2454.101 Safari/537.36";

struct CurlDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;

struct ReplySink {
  std::string bytes;
  std::size_t limit = std::string::npos;
  const std::atomic<bool>* abort = nullptr;  // checked while the transfer runs
};

int CheckAbort(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* sink = static_cast<ReplySink*>(target);
  return sink->abort && sink->abort->load() ? 1 : 0;
}

// A reply beyond the limit is no reply: logged once, and the request fails.
bool RefuseOversizedReply(CURLcode rc, const ReplySink& sink, const std::string& url) {
  if (rc != CURLE_WRITE_ERROR || sink.bytes.size() < sink.limit) return false;
  const std::wstring line = L"HttpPost: reply of " + std::wstring(url.begin(), url.end()) + L" exceeds " +
                            std::to_wstring(sink.limit) + L" bytes, refused";
  WriteLog(line.c_str(), 1);
  return true;
}

size_t CollectReply(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<ReplySink*>(target);
  size_t n = size * count;
  size_t room = sink->limit - sink->bytes.size();
  if (n > room) {
    // Keep what fits and end the transfer: the rest is never looked at.
    sink->bytes.append(data, room);
    return CURL_WRITEFUNC_ERROR;
  }
  sink->bytes.append(data, n);
  return n;
}

// Settings shared by every back-office request: TLS verified, bounded in time, no signals
// (the requests run on worker threads).
void SetCommonOptions(CURL* h, const std::string& url, ReplySink* sink) {
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, CHttpClient::kConnectTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, CHttpClient::kTotalTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectReply);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, sink);
  if (sink->abort) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, sink);
  }
}

void ApplyCallerTimeout(CURL* h, long timeoutSeconds) {
  if (timeoutSeconds <= 0) return;
  curl_easy_setopt(h, CURLOPT_TIMEOUT, timeoutSeconds);
  if (timeoutSeconds < CHttpClient::kConnectTimeoutSeconds) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
}

}  // namespace

CString CHttpClient::HttpPost(CString url, CString body) {
  std::string reply = PostForm(CStringToAnsi(url), CStringToAnsi(body));
  CString text;
  Utf8ToCString(reply.c_str(), text);
  return text;
}

CString CHttpClient::PublicIpPageUrl() {
  const std::wstring ini = GetExeDirectory() + L"config/config.ini";
  // The whole value, however long: a buffer that came back full is doubled and read again.
  std::wstring url(710, L'\0');
  for (;;) {
    const DWORD n = GetPrivateProfileStringW(L"Config", L"PublicIpUrl", L"", url.data(),
                                             static_cast<DWORD>(url.size()), ini.c_str());
    if (n + 1 < url.size()) {
      url.resize(n);
      return CString(url.c_str());
    }
    url.assign(url.size() * 2, L'\0');
  }
}

CString CHttpClient::GetPublicIp() { return GetPublicIp(PublicIpPageUrl()); }

CString CHttpClient::GetPublicIp(CString pageUrl) {
  return CString(FetchPublicIp(CStringToAnsi(pageUrl)).c_str());
}

std::string CHttpClient::PostForm(const std::string& url, const std::string& body) {
  return PostForm(url, body, kTotalTimeoutSeconds);
}

std::string CHttpClient::PostForm(const std::string& url, const std::string& body, long timeoutSeconds) {
  CurlHandle h(curl_easy_init());
  if (!h) return {};
  ReplySink sink;
  sink.limit = kPostReplyLimit;
  SetCommonOptions(h.get(), url, &sink);
  ApplyCallerTimeout(h.get(), timeoutSeconds);

  HeaderList headers(curl_slist_append(nullptr, kFormContentType));
  headers.reset(curl_slist_append(headers.release(), kUserAgent));
  // The back office has never seen "Expect: 100-continue"; send the body at once.
  headers.reset(curl_slist_append(headers.release(), "Expect:"));
  curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h.get(), CURLOPT_POST, 1L);
  curl_easy_setopt(h.get(), CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(h.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));

  const CURLcode rc = curl_easy_perform(h.get());
  if (RefuseOversizedReply(rc, sink, url) || rc != CURLE_OK) return {};
  return std::move(sink.bytes);
}

std::string CHttpClient::FetchPublicIp(const std::string& pageUrl, const std::atomic<bool>* abort) {
  if (pageUrl.empty()) return {};
  CurlHandle h(curl_easy_init());
  if (!h) return {};
  ReplySink sink;
  sink.limit = kPublicIpPageLimit;
  sink.abort = abort;
  SetCommonOptions(h.get(), pageUrl, &sink);
  HeaderList headers(curl_slist_append(nullptr, kUserAgent));
  curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());

  CURLcode rc = curl_easy_perform(h.get());
  // A page cut at the limit is still searched; any other failure gives nothing.
  if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && sink.bytes.size() == kPublicIpPageLimit)) return {};
  return ParsePublicIp(sink.bytes);
}

std::string CHttpClient::ParsePublicIp(std::string_view page) {
  std::size_t open = page.find('[');
  if (open == std::string_view::npos) return {};
  // The first "]" of the page; one before the "[" means the page holds no address.
  std::size_t close = page.find(']');
  if (close == std::string_view::npos || close < open) return {};
  std::string candidate(page.substr(open + 1, close - open - 1));
  // Only a dotted IPv4 address goes into the dump file name.
  in_addr parsed{};
  if (candidate.empty() || candidate.size() > 15 || inet_pton(AF_INET, candidate.c_str(), &parsed) != 1) return {};
  return candidate;
}
