#include "app/net/CurlDownloader.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <strings.h>
#include <type_traits>

#include "platform/win32/winuser.h"

static_assert(std::is_same_v<curl_off_t, std::int64_t>, "the progress callback's counts are curl_off_t");

namespace {

constexpr const char* kUserAgent =
    "User-Agent:Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_0) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/45.0.2454.101 Safari/537.36";

bool IsHttps(const char* url) { return strncasecmp(url, "https://", 8) == 0; }

// Unbuffered: each chunk curl hands over is one write, not a run of 4 KB stdio writes.
std::FILE* OpenPartFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

}  // namespace

struct CurlDownloader::Attempt {
  CurlDownloader* owner = nullptr;
  CURL* handle = nullptr;
  const std::string* partPath = nullptr;
  std::FILE* file = nullptr;
  bool writeFailed = false;
};

CurlDownloader::CurlDownloader() { curl_global_init(CURL_GLOBAL_ALL); }

CurlDownloader::~CurlDownloader() { curl_global_cleanup(); }

void CurlDownloader::SetProgressTarget(HWND window, UINT message) {
  progressMessage_ = message;
  progressWindow_ = window;
}

void CurlDownloader::SetCompletionTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(targetMutex_);
  doneWindow_ = window;
  doneMessage_ = message;
  doneWParam_ = wParam;
  doneLParam_ = lParam;
}

void CurlDownloader::SetFailureTarget(HWND window, UINT message) {
  std::lock_guard lock(targetMutex_);
  failWindow_ = window;
  failMessage_ = message;
}

bool CurlDownloader::ReportFailure() {
  if (abort_) return false;
  HWND window;
  UINT message;
  {
    std::lock_guard lock(targetMutex_);
    window = failWindow_;
    message = failMessage_;
  }
  if (window) SendMessageW(window, message, static_cast<WPARAM>(lastResult_), static_cast<LPARAM>(lastStatus_));
  return false;
}

void CurlDownloader::SetFinishedAction(std::function<void()> action) {
  std::lock_guard lock(targetMutex_);
  finished_ = std::move(action);
}

void CurlDownloader::Abort() {
  {
    std::lock_guard lock(abortMutex_);
    abort_ = true;
  }
  abortSignal_.notify_all();
}

void CurlDownloader::ResetAbort() { abort_ = false; }

int CurlDownloader::Percent(std::int64_t total, std::int64_t now) {
  if (total <= 0) return -1;
  if (now < 0) now = 0;
  if (now >= total) return 100;
  // now < total, so now * 100 overflows only for totals above 2^56 bytes.
  return static_cast<int>(now * 100 / total);
}

int CurlDownloader::NextProgress(std::int64_t total, std::int64_t now) {
  int percent = Percent(total, now);
  if (percent < 0) return -1;
  totalKnown_ = true;
  // 100 means the file is in place; the updater quits on it.
  if (percent > 99) percent = 99;
  if (percent <= lastPercent_) return -1;
  lastPercent_ = percent;
  return percent;
}

void CurlDownloader::SendProgress(int percent) {
  HWND window = progressWindow_;
  if (window) SendMessageW(window, progressMessage_, static_cast<WPARAM>(percent), 0);
}

size_t CurlDownloader::WriteDownloadData(char* data, size_t size, size_t count, void* target) {
  auto* attempt = static_cast<Attempt*>(target);
  size_t n = size * count;
  if (attempt->owner->abort_) return CURL_WRITEFUNC_ERROR;
  long status = 0;
  curl_easy_getinfo(attempt->handle, CURLINFO_RESPONSE_CODE, &status);
  // An error page is not the file: read it away without writing.
  if (status < 200 || status > 299) return n;
  if (!attempt->file) {
    attempt->file = OpenPartFile(*attempt->partPath);
    if (!attempt->file) {
      attempt->writeFailed = true;
      return CURL_WRITEFUNC_ERROR;
    }
  }
  if (std::fwrite(data, 1, n, attempt->file) != n) {
    attempt->writeFailed = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return n;
}

int CurlDownloader::OnDownloadProgress(void* clientData, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t,
                                       std::int64_t) {
  auto* attempt = static_cast<Attempt*>(clientData);
  CurlDownloader* self = attempt->owner;
  if (self->abort_) return 1;
  if (self->OverSizeCap(dlTotal, dlNow)) return 1;
  // Redirect and error bodies carry no progress of the file.
  long status = 0;
  curl_easy_getinfo(attempt->handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return 0;
  int percent = self->NextProgress(dlTotal, dlNow);
  if (percent > 0) self->SendProgress(percent);
  return 0;
}

bool CurlDownloader::RunAttempt(void* handle, const std::string& partPath, const std::string& path) {
  CURL* h = static_cast<CURL*>(handle);
  Attempt attempt;
  attempt.owner = this;
  attempt.handle = h;
  attempt.partPath = &partPath;
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &attempt);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &attempt);
  lastPercent_ = 0;
  totalKnown_ = false;

  CURLcode rc = curl_easy_perform(h);
  lastResult_ = rc;
  lastStatus_ = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &lastStatus_);

  bool ok = rc == CURLE_OK && lastStatus_ >= 200 && lastStatus_ <= 299;
  if (attempt.file) {
    if (std::fclose(attempt.file) != 0) ok = false;
    attempt.file = nullptr;
  } else if (ok) {
    // An empty body is an empty file.
    std::FILE* f = std::fopen(partPath.c_str(), "wb");
    if (!f || std::fclose(f) != 0) ok = false;
  }
  if (ok && std::rename(partPath.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) std::remove(partPath.c_str());
  return ok;
}

bool CurlDownloader::IsWorthRetrying(int curlResult, long status) {
  if (curlResult != CURLE_OK) return true;  // the link failed: another attempt may pass
  // The server answered: a refusal of the request itself does not change on the next try.
  if (status >= 400 && status <= 499) return status == 408 || status == 429;
  return true;
}

bool CurlDownloader::PauseBeforeRetry() {
  std::unique_lock lock(abortMutex_);
  return !abortSignal_.wait_for(lock, std::chrono::milliseconds(kRetryPauseMs), [this] { return abort_.load(); });
}

void CurlDownloader::ApplyLimits(void* handle) const {
  CURL* h = static_cast<CURL*>(handle);
  // Without this the first URL could name any scheme libcurl knows (file, ftp, smb, ...).
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_TIMEOUT, limits_.timeoutSeconds > 0 ? limits_.timeoutSeconds : kTransferTimeoutSeconds);
  if (limits_.maxBytes > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
}

bool CurlDownloader::OverSizeCap(std::int64_t total, std::int64_t now) const {
  // The announced length is checked by libcurl; a body without one is cut here.
  return limits_.maxBytes > 0 && (now > limits_.maxBytes || total > limits_.maxBytes);
}

bool CurlDownloader::Download(const char* url, const char* path) {
  lastResult_ = -1;
  lastStatus_ = 0;
  attempts_ = 0;
  if (!url || !path || !*path) return ReportFailure();

  struct HandleCloser {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
  };
  std::unique_ptr<CURL, HandleCloser> h(curl_easy_init());
  if (!h) return ReportFailure();
  struct ListFreer {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
  };
  std::unique_ptr<curl_slist, ListFreer> headers(curl_slist_append(nullptr, kUserAgent));

  curl_easy_setopt(h.get(), CURLOPT_URL, url);
  curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, &CurlDownloader::WriteDownloadData);
  curl_easy_setopt(h.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h.get(), CURLOPT_XFERINFOFUNCTION, &CurlDownloader::OnDownloadProgress);
  curl_easy_setopt(h.get(), CURLOPT_BUFFERSIZE, 256L * 1024L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFileForTesting_.empty()) curl_easy_setopt(h.get(), CURLOPT_CAINFO, caFileForTesting_.c_str());
  curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, kMaxRedirects);
  // A download that started on https never continues in the clear.
  curl_easy_setopt(h.get(), CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? "https" : "http,https");
  ApplyLimits(h.get());

  const std::string finalPath = path;
  const std::string partPath = finalPath + ".part";
  bool ok = false;
  const int maxAttempts = limits_.maxAttempts < 1 ? 1 : limits_.maxAttempts;
  while (attempts_ < maxAttempts && !abort_) {
    ++attempts_;
    ok = RunAttempt(h.get(), partPath, finalPath);
    // A refused scheme stays refused, and so does a refused request: no further attempt.
    if (ok || abort_ || attempts_ == maxAttempts || lastResult_ == CURLE_UNSUPPORTED_PROTOCOL ||
        !IsWorthRetrying(lastResult_, lastStatus_))
      break;
    if (!PauseBeforeRetry()) break;
  }
  if (!ok) return ReportFailure();

  if (totalKnown_) SendProgress(100);
  HWND doneWindow;
  UINT doneMessage;
  WPARAM doneWParam;
  LPARAM doneLParam;
  std::function<void()> finished;
  {
    std::lock_guard lock(targetMutex_);
    doneWindow = doneWindow_;
    doneMessage = doneMessage_;
    doneWParam = doneWParam_;
    doneLParam = doneLParam_;
    finished = finished_;
  }
  if (doneWindow) SendMessageW(doneWindow, doneMessage, doneWParam, doneLParam);
  if (finished) finished();
  return true;
}
