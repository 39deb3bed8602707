#include "shell/browser/DialogTest.h"

#include "app/Log.h"
#include "shell/browser/TestRunner.h"

namespace client::dialog_test {

namespace {

struct DialogKind {
  const char* request;
  int mode;
  const char* title;
};

constexpr DialogKind kDialogs[] = {
    {"DialogTest.FileOpen", FILE_DIALOG_OPEN, "My Open Dialog"},
    {"DialogTest.FileOpenMultiple", FILE_DIALOG_OPEN_MULTIPLE, "My Open Multiple Dialog"},
    {"DialogTest.FileOpenFolder", FILE_DIALOG_OPEN_FOLDER, "My Open Folder Dialog"},
    {"DialogTest.FileSave", FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG, "My Save Dialog"},
};

constexpr int kUnknownRequest = -1;

bool IsFolderMode(int mode) { return (mode & FILE_DIALOG_TYPE_MASK) == FILE_DIALOG_OPEN_FOLDER; }

}  // namespace

bool Handler::OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t, const CefString& request,
                      bool, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  if (!frame || !test_runner::IsTestPage(frame->GetURL().ToString(), "dialogs")) return false;
  if (!state_) state_ = new DialogState();
  const DialogKind* kind = nullptr;
  for (const DialogKind& k : kDialogs)
    if (request.ToString() == k.request) kind = &k;
  // Taken, so it is answered: a query no handler answers would wait for ever.
  if (!kind) {
    callback->Failure(kUnknownRequest, "Unknown dialog request");
    return true;
  }
  state_->mode = kind->mode;
  std::vector<CefString> filters;
  if (!IsFolderMode(kind->mode))
    filters = {"text/*", ".log", ".patch", "Document Files|.doc;.odt", "Image Files|.png;.jpg;.gif", "PDF Files|.pdf"};
  state_->pending = true;
  browser->GetHost()->RunFileDialog(static_cast<cef_file_dialog_mode_t>(kind->mode), kind->title, state_->lastFile,
                                    filters, state_->selectedFilter, new DialogCallback(callback, state_));
  return true;
}

void DialogCallback::OnFileDialogDismissed(int selectedAcceptFilter, const std::vector<CefString>& filePaths) {
  if (!filePaths.empty()) {
    if (!IsFolderMode(state_->mode)) state_->selectedFilter = selectedAcceptFilter;
    state_->lastFile = filePaths.front().ToString();
    if (IsFolderMode(state_->mode) && (state_->lastFile.empty() || state_->lastFile.back() != '/'))
      state_->lastFile += '/';
  }
  std::string answer;
  for (size_t i = 0; i < filePaths.size(); ++i) answer += (i ? "|" : "") + filePaths[i].ToString();
  callback_->Success(answer);
  callback_ = nullptr;
  state_->pending = false;
  state_ = nullptr;
}

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers) { handlers.insert(new Handler()); }

}  // namespace client::dialog_test
