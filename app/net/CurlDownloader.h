// Downloads one URL to a file with libcurl: up to five attempts (a 4xx answer other than 408 and 429
// ends them at once), progress and completion sent to
// window handles that the owner gives (the client's update dialog, the updater's window).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/win32/wintypes.h"

class CurlDownloader {
 public:
  CurlDownloader();
  ~CurlDownloader();
  CurlDownloader(const CurlDownloader&) = delete;
  CurlDownloader& operator=(const CurlDownloader&) = delete;

  // True when the file is complete at path. It is written as path + ".part" and renamed on success;
  // the partial file is removed on failure. Blocks the calling thread.
  bool Download(const char* url, const char* path);

  // wParam = whole percent, lParam = 0; nothing is sent while the window is null.
  void SetProgressTarget(HWND window, UINT message);
  // Sent once after a download has succeeded.
  void SetCompletionTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Sent once after a download has failed for good (wParam = the last libcurl result, lParam = the
  // last HTTP status); not after Abort. Null: failures stay silent.
  void SetFailureTarget(HWND window, UINT message);
  // Run on the worker after that message has been handled (the client marks the lesson's download
  // finished there).
  void SetFinishedAction(std::function<void()> action);

  // Ends a running transfer and the attempts left; holds until ResetAbort.
  void Abort();
  void ResetAbort();

  // Bounds of one Download. The defaults suit the updater; downloads of URLs that other members
  // chose (chat pictures, head pictures) take fewer attempts, a short time-out and a size cap.
  struct Limits {
    int maxAttempts = kMaxAttempts;
    long timeoutSeconds = kTransferTimeoutSeconds;
    std::int64_t maxBytes = 0;  // 0: no cap
  };
  void SetLimits(const Limits& limits) { limits_ = limits; }
  const Limits& GetLimits() const { return limits_; }

  // Tests trust their own certificate in place of the system's authorities.
  void SetCaFileForTesting(std::string pemFile) { caFileForTesting_ = std::move(pemFile); }

  int LastResult() const { return lastResult_; }
  long LastStatus() const { return lastStatus_; }
  int Attempts() const { return attempts_; }

  // Whole percent of now in total, computed in 64 bits; -1 while the total is unknown.
  static int Percent(std::int64_t total, std::int64_t now);
  // The percent to send for this progress report, or -1 when nothing is sent (not rising, unknown
  // total). While the file is not yet in place, 100 is held back as 99.
  int NextProgress(std::int64_t total, std::int64_t now);

  // False for an answer that another attempt would only repeat (4xx but 408 and 429).
  static bool IsWorthRetrying(int curlResult, long status);

  static constexpr int kMaxAttempts = 5;
  static constexpr int kRetryPauseMs = 500;
  static constexpr long kTransferTimeoutSeconds = 600;
  static constexpr long kMaxRedirects = 5;

 private:
  struct Attempt;
  static size_t WriteDownloadData(char* data, size_t size, size_t count, void* target);
  static int OnDownloadProgress(void* clientData, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t,
                                std::int64_t);
  bool RunAttempt(void* handle, const std::string& partPath, const std::string& path);
  void SendProgress(int percent);
  bool PauseBeforeRetry();
  // Only http and https, first URL and redirects alike; the time-out and size cap of limits_.
  void ApplyLimits(void* handle) const;
  bool OverSizeCap(std::int64_t total, std::int64_t now) const;
  bool ReportFailure();

  int lastResult_ = -1;
  long lastStatus_ = 0;
  int attempts_ = 0;
  int lastPercent_ = 0;
  bool totalKnown_ = false;
  std::string caFileForTesting_;
  Limits limits_;

  std::atomic<HWND> progressWindow_{nullptr};
  std::atomic<UINT> progressMessage_{0};
  std::mutex targetMutex_;
  HWND doneWindow_ = nullptr;
  UINT doneMessage_ = 0;
  WPARAM doneWParam_ = 0;
  LPARAM doneLParam_ = 0;
  HWND failWindow_ = nullptr;
  UINT failMessage_ = 0;
  std::function<void()> finished_;  // under targetMutex_

  std::atomic<bool> abort_{false};
  std::mutex abortMutex_;
  std::condition_variable abortSignal_;
};
