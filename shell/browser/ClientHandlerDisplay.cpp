// ClientHandler: display, menus, downloads, drag and keyboard.
#include <sys/stat.h>

#include <cstdio>

#include "app/Log.h"
#include "platform/cef/CefFrame.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/ClientHandler.h"
#include "shell/browser/ClientHandlerRules.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/TestRunner.h"

namespace client {

void ClientHandler::OnBeforeContextMenu(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams>,
                                        CefRefPtr<CefMenuModel> model) {
  model->Clear();
}

void ClientHandler::OnAddressChange(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, const CefString& url) {
  if (frame && frame->IsMain()) NotifyAddress(url.ToString());
}

void ClientHandler::OnTitleChange(CefRefPtr<CefBrowser>, const CefString& title) { NotifyTitle(title.ToString()); }

void ClientHandler::OnFullscreenModeChange(CefRefPtr<CefBrowser>, bool fullscreen) { NotifyFullscreen(fullscreen); }

bool ClientHandler::OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message, const CefString& source,
                                     int line) {
  if (console_log_full_ || console_log_file_.empty()) return false;
  const std::string record = handler_rules::ConsoleRecord(message.ToString(), source.ToString(), line);
  // The page writes as much as it likes; the file stops growing at its cap.
  struct stat info {};
  const std::uint64_t size = ::stat(console_log_file_.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (size + record.size() > handler_rules::kMaxConsoleLogBytes) {
    console_log_full_ = true;
    WriteLog(L"The console log is full; further page messages are not written", 1);
    return false;
  }
  std::FILE* file = std::fopen(console_log_file_.c_str(), "a");
  if (!file) return false;
  std::fwrite(record.data(), 1, record.size(), file);
  std::fclose(file);
  OutputDebugStringW(CefString(record).ToWString().c_str());
  if (console_log_started_) {
    test_runner::NotifyPage(browser, "Console messages written to \"" + console_log_file_ + "\"");
    console_log_started_ = false;
  }
  return false;
}

void ClientHandler::OnBeforeDownload(CefRefPtr<CefBrowser>, CefRefPtr<CefDownloadItem> downloadItem,
                                     const CefString& suggestedName, CefRefPtr<CefBeforeDownloadCallback> callback) {
  if (active_downloads_.insert(downloadItem->GetId()).second) ++g_downloadInProgress;
  MainContext* context = MainContext::Get();
  const std::string path = context ? context->DownloadFilePath(suggestedName.ToString()) : std::string();
  callback->Continue(path, true);
}

void ClientHandler::OnDownloadUpdated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> downloadItem,
                                      CefRefPtr<CefDownloadItemCallback>) {
  const bool ended = downloadItem->IsComplete() || downloadItem->IsCanceled() || downloadItem->IsInterrupted();
  if (ended && active_downloads_.erase(downloadItem->GetId())) --g_downloadInProgress;
  if (downloadItem->IsComplete())
    test_runner::NotifyPage(browser, "File \"" + downloadItem->GetFullPath().ToString() + "\" downloaded successfully.");
}

bool ClientHandler::OnDragEnter(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>, cef_drag_operations_mask_t mask) {
  return handler_rules::RefusesDrag(mask);
}

void ClientHandler::OnDraggableRegionsChanged(CefRefPtr<CefBrowser>, const std::vector<CefDraggableRegion>& regions) {
  NotifyDraggableRegions(regions);
}

// No page may learn where the user is.
bool ClientHandler::OnRequestGeolocationPermission(CefRefPtr<CefBrowser>, const CefString&, int,
                                                   CefRefPtr<CefGeolocationCallback> callback) {
  callback->Continue(false);
  return true;
}

bool ClientHandler::OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle, bool*) {
  if (!handler_rules::SwallowsKey(event)) return false;
  if (event.windows_key_code == 32 && event.type == KEYEVENT_RAWKEYDOWN)
    test_runner::NotifyPage(browser, "You pressed the space bar!");
  return true;
}

}  // namespace client
