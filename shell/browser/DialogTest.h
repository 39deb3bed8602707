// The dialog test: the test page "http://tests/dialogs" opens the browser's file dialogs through
// queries and gets the chosen paths back, joined by "|". The next dialog starts at the last file
// and filter chosen. UI thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefMessageRouter.h"

namespace client::dialog_test {

// Shared by the handler and its open dialogs.
class DialogState : public CefBaseRefCounted {
 public:
  int mode = FILE_DIALOG_OPEN;
  int selectedFilter = 0;
  std::string lastFile;
  bool pending = false;

 private:
  IMPLEMENT_REFCOUNTING(DialogState);
};

class Handler : public CefMessageRouterBrowserSide::Handler {
 public:
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId, const CefString& request,
               bool persistent, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;

 private:
  CefRefPtr<DialogState> state_;
};

class DialogCallback : public CefRunFileDialogCallback {
 public:
  DialogCallback(CefRefPtr<CefMessageRouterBrowserSide::Callback> callback, CefRefPtr<DialogState> state)
      : callback_(callback), state_(state) {}
  void OnFileDialogDismissed(int selectedAcceptFilter, const std::vector<CefString>& filePaths) override;

 private:
  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback_;
  CefRefPtr<DialogState> state_;
  IMPLEMENT_REFCOUNTING(DialogCallback);
};

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers);

}  // namespace client::dialog_test
