/*
 * Drives one WebKit download by its signals. Start connects them, the destination signal asks the
 * client's handler for a path, which comes back through Continue, and later signals record the
 * outcome and report it through Update. The state goes from waiting to running once a destination
 * is set, and ends as complete, canceled or failed. The job is the download item and both
 * callbacks at once, so the handler gets the same object in each role.
 */
#include "platform/cef/CefDownloadJob.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/win32/synchapi.h"

namespace {
std::uint32_t g_nextDownloadId = 1;
}

void CefDownloadJob::Start(WebKitDownload* download) {
  auto* job = new CefDownloadJob(download);
  job->AddRef();  // released when the download ends
  // The signals carry the job as a raw pointer, so the reference taken above must last as long as
  // the connections do.
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), job);
  g_signal_connect(download, "received-data", G_CALLBACK(OnReceivedData), job);
  g_signal_connect(download, "finished", G_CALLBACK(OnFinished), job);
  g_signal_connect(download, "failed", G_CALLBACK(OnFailed), job);
}

std::string CefDownloadJob::SafeFileName(const std::string& suggested) {
  std::string name = suggested;
  // Backslashes count as separators too, so "a\b.txt" and "a/b.txt" both give "b.txt".
  for (char& c : name)
    if (c == '\\') c = '/';
  std::string::size_type slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::string clean;
  // Read as unsigned, the UTF-8 bytes from 0x80 up pass this test; as negative signed values they
  // would be dropped.
  for (unsigned char c : name)
    if (c >= 0x20 && c != 0x7F) clean += static_cast<char>(c);
  // A suggestion that ends in a slash, such as "dir/", leaves nothing after the cut and gets the
  // fallback name.
  if (clean.empty() || clean == "." || clean == "..") return "download";
  return clean;
}

CefDownloadJob::CefDownloadJob(WebKitDownload* download)
    : download_(WEBKIT_DOWNLOAD(g_object_ref(download))), id_(g_nextDownloadId++) {
  if (CefContext* context = CefContext::Get()) {
    if (WebKitWebView* view = webkit_download_get_web_view(download)) browser_ = context->BrowserForView(view);
  }
  if (WebKitURIRequest* request = webkit_download_get_request(download)) {
    const char* uri = webkit_uri_request_get_uri(request);
    url_ = uri ? uri : "";
  }
}

CefDownloadJob::~CefDownloadJob() { g_object_unref(download_); }

std::int64_t CefDownloadJob::GetReceivedBytes() {
  return static_cast<std::int64_t>(webkit_download_get_received_data_length(download_));
}

std::int64_t CefDownloadJob::GetTotalBytes() {
  WebKitURIResponse* response = webkit_download_get_response(download_);
  return response ? static_cast<std::int64_t>(webkit_uri_response_get_content_length(response)) : 0;
}

// -1 stands for an unknown size: no response yet, or one without a content length. The cast
// truncates, so a progress of 0.427 gives 42.
int CefDownloadJob::GetPercentComplete() {
  if (state_ == State::Complete) return 100;
  return GetTotalBytes() > 0 ? static_cast<int>(webkit_download_get_estimated_progress(download_) * 100.0) : -1;
}

std::string CefDownloadJob::AskForPath(const std::string& proposed) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new("保存", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gchar* folder = g_path_get_dirname(proposed.c_str());
  gchar* name = g_path_get_basename(proposed.c_str());
  gtk_file_chooser_set_current_folder(chooser, folder);
  gtk_file_chooser_set_current_name(chooser, name);
  g_free(folder);
  g_free(name);
  std::string chosen;
  // gtk_dialog_run blocks in a nested main loop, so other events and signals can be dispatched
  // before it returns.
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
      chosen = file;
      g_free(file);
    }
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

void CefDownloadJob::Continue(const CefString& downloadPath, bool showDialog) {
  if (decided_ || state_ != State::Waiting) return;
  // Set before the dialog opens, so that a second Continue arriving through its nested loop
  // returns at the check above.
  decided_ = true;
  std::string path = downloadPath.ToString();
  if (path.empty()) {
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    path = std::string(documents ? documents : g_get_home_dir()) + "/" + suggested_;
  }
  if (showDialog) path = AskForPath(path);
  // Only the dialog can leave the path empty, since an empty argument was already replaced by a
  // default.
  if (path.empty()) {
    OutputDebugStringA("[cef] download cancelled in the save dialog\n");
    webkit_download_cancel(download_);
    return;
  }
  path_ = path;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  // GLib makes file URIs from absolute paths only; a relative one gives null and ends the
  // download.
  if (!uri) {
    webkit_download_cancel(download_);
    return;
  }
  webkit_download_set_allow_overwrite(download_, showDialog);  // the dialog asked already
  webkit_download_set_destination(download_, uri);
  g_free(uri);
  state_ = State::Running;
}

void CefDownloadJob::Cancel() {
  // The state is not changed here: OnFailed sets it when WebKit reports the cancel. A download
  // that has already ended is left alone.
  if (state_ == State::Waiting || state_ == State::Running) webkit_download_cancel(download_);
}

void CefDownloadJob::Update() {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefClient> client = browser_ ? browser_->Client() : nullptr;
  if (CefRefPtr<CefDownloadHandler> handler = client ? client->GetDownloadHandler() : nullptr)
    handler->OnDownloadUpdated(browser_.get(), this, this);
}

gboolean CefDownloadJob::OnDecideDestination(WebKitDownload*, gchar* suggested, gpointer data) {
  CefEngineWorkScope engineWork;
  auto* job = static_cast<CefDownloadJob*>(data);
  job->suggested_ = SafeFileName(suggested ? suggested : "");
  CefRefPtr<CefClient> client = job->browser_ ? job->browser_->Client() : nullptr;
  CefRefPtr<CefDownloadHandler> handler = client ? client->GetDownloadHandler() : nullptr;
  if (handler) handler->OnBeforeDownload(job->browser_.get(), job, job->suggested_, job);
  // The decision must be made before OnBeforeDownload returns: a later Continue finds decided_
  // true and does nothing. A download with no browser, client or handler ends here as well.
  if (!job->decided_) {
    OutputDebugStringA("[cef] download without a destination cancelled\n");
    job->decided_ = true;
    webkit_download_cancel(job->download_);
  }
  // TRUE stops the signal, so WebKit's default handler does not choose a destination.
  return TRUE;
}

void CefDownloadJob::OnReceivedData(WebKitDownload*, guint64, gpointer data) {
  static_cast<CefDownloadJob*>(data)->Update();
}

void CefDownloadJob::OnFinished(WebKitDownload*, gpointer data) {
  auto* job = static_cast<CefDownloadJob*>(data);
  // "failed" comes before "finished" for a cancel or an error; only a clean end completes.
  if (job->state_ == State::Running || job->state_ == State::Waiting) {
    job->state_ = job->decided_ && !job->path_.empty() ? State::Complete : State::Canceled;
    job->Update();
  }
  // Disconnecting must come before Release, which may delete the job and leave the connections
  // with a dangling pointer.
  g_signal_handlers_disconnect_by_data(job->download_, job);
  job->Release();
}

void CefDownloadJob::OnFailed(WebKitDownload*, GError* error, gpointer data) {
  auto* job = static_cast<CefDownloadJob*>(data);
  const bool cancelled = error && error->domain == WEBKIT_DOWNLOAD_ERROR && error->code == WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER;
  // Setting an end state here makes the later OnFinished skip its own Update, so the handler hears
  // of the end once. The reference is left for OnFinished to drop.
  job->state_ = cancelled ? State::Canceled : State::Failed;
  job->Update();
}
