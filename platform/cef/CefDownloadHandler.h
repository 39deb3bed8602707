// Download callbacks, on the UI thread.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefBrowser;

class CefDownloadItem : public virtual CefBaseRefCounted {
 public:
  virtual bool IsValid() = 0;
  virtual bool IsInProgress() = 0;
  virtual bool IsComplete() = 0;
  virtual bool IsCanceled() = 0;
  // Failed for another reason than a cancel (network, disk).
  virtual bool IsInterrupted() = 0;
  virtual std::int64_t GetReceivedBytes() = 0;
  virtual std::int64_t GetTotalBytes() = 0;
  virtual int GetPercentComplete() = 0;
  virtual CefString GetFullPath() = 0;
  virtual std::uint32_t GetId() = 0;
  virtual CefString GetURL() = 0;
  virtual CefString GetSuggestedFileName() = 0;
};

class CefBeforeDownloadCallback : public virtual CefBaseRefCounted {
 public:
  // An empty path keeps the suggested name in the documents folder; showDialog lets the user
  // choose (or cancel) first. Once.
  virtual void Continue(const CefString& downloadPath, bool showDialog) = 0;
};

class CefDownloadItemCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Cancel() = 0;
};

class CefDownloadHandler : public virtual CefBaseRefCounted {
 public:
  // The download waits until the callback continues; a download whose callback is never
  // continued is cancelled.
  virtual void OnBeforeDownload(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> downloadItem,
                                const CefString& suggestedName, CefRefPtr<CefBeforeDownloadCallback> callback) = 0;
  // Progress, completion, cancel and failure.
  virtual void OnDownloadUpdated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> downloadItem,
                                 CefRefPtr<CefDownloadItemCallback> callback) {
    (void)browser, (void)downloadItem, (void)callback;
  }
};
