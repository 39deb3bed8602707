// One WebKit download as the engine's download item, offered to the client's download handler:
// where it goes (the handler decides, optionally through a save dialog), its progress and its end.
// UI thread.
#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefDownloadHandler.h"

class CefDownloadJob : public CefDownloadItem, public CefBeforeDownloadCallback, public CefDownloadItemCallback {
 public:
  static void Start(WebKitDownload* download);
  // A name the page or server suggested, cut to a plain file name ("download" when nothing is left).
  static std::string SafeFileName(const std::string& suggested);

  bool IsValid() override { return download_ != nullptr; }
  bool IsInProgress() override { return state_ == State::Running; }
  bool IsComplete() override { return state_ == State::Complete; }
  bool IsCanceled() override { return state_ == State::Canceled; }
  bool IsInterrupted() override { return state_ == State::Failed; }
  std::int64_t GetReceivedBytes() override;
  std::int64_t GetTotalBytes() override;
  int GetPercentComplete() override;
  CefString GetFullPath() override { return path_; }
  std::uint32_t GetId() override { return id_; }
  CefString GetURL() override { return url_; }
  CefString GetSuggestedFileName() override { return suggested_; }

  void Continue(const CefString& downloadPath, bool showDialog) override;
  void Cancel() override;

 private:
  enum class State { Waiting, Running, Complete, Canceled, Failed };

  explicit CefDownloadJob(WebKitDownload* download);
  ~CefDownloadJob() override;
  void Update();
  // A save dialog over the page's window; empty when the user cancels.
  static std::string AskForPath(const std::string& proposed);

  static gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer self);
  static void OnReceivedData(WebKitDownload* download, guint64 length, gpointer self);
  static void OnFinished(WebKitDownload* download, gpointer self);
  static void OnFailed(WebKitDownload* download, GError* error, gpointer self);

  WebKitDownload* download_;
  CefRefPtr<CefBrowserImpl> browser_;
  State state_ = State::Waiting;
  bool decided_ = false;
  std::uint32_t id_;
  std::string url_;
  std::string suggested_;
  std::string path_;
  IMPLEMENT_REFCOUNTING(CefDownloadJob);
};
