/*
 * Creates browsers and carries out the window, dialog, search, print and input calls made on a
 * browser's host. Calls that act on the view hand a closure to CefBrowserImpl::RunOnUi, which runs
 * it on the UI thread and skips it once the browser has closed. Those closures copy their
 * arguments, since they may run after the caller has returned. A file dialog or PDF print
 * therefore reports through its callback, not a return value. Input events go to the
 * CefOffscreenView of a windowless browser and do nothing for one with a window.
 */
#include "platform/cef/CefBrowserHostImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefOffscreenView.h"
#include "platform/cef/CefWindowBackend.h"
#include "platform/win32/synchapi.h"

// True means only that the request was accepted. The result of Create is dropped, so a failure
// there, such as a parent window without a container, is not reported to the caller.
bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                                   const CefBrowserSettings& settings, void*) {
  // Before CefInitialize (or after CefShutdown) no browser can come of it, from any thread.
  if (!CefContext::Get()) {
    OutputDebugStringA("[cef] CreateBrowser before the engine started refused\n");
    return false;
  }
  std::string target = url.ToString();
  auto create = [windowInfo, client, target, settings] { CefBrowserImpl::Create(windowInfo, client, target, settings); };
  if (CefCurrentlyOn(TID_UI)) create();
  else CefPostTask(TID_UI, CefCreateClosureTask(create));
  return true;
}

// The browser has to be returned, so the work cannot be posted: a call from another thread gets
// null, as does one where Create fails.
CefRefPtr<CefBrowser> CefBrowserHost::CreateBrowserSync(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                                        const CefString& url, const CefBrowserSettings& settings, void*) {
  if (!CefCurrentlyOn(TID_UI)) return nullptr;
  return CefBrowserImpl::Create(windowInfo, client, url.ToString(), settings).get();
}

// False on any thread but the UI thread, even for a real browser window.
bool CefIsBrowserWindow(HWND window) {
  CefContext* context = CefContext::Get();
  return window && context && CefCurrentlyOn(TID_UI) && context->BrowserForWindow(window);
}

void CefBrowserHostImpl::WasResized() {
  browser_->RunOnUi([](CefBrowserImpl& b) { b.ApplyBounds(); });
}

// With a window, only the GTK view is shown or hidden; the window itself is left alone.
void CefBrowserHostImpl::WasHidden(bool hidden) {
  browser_->RunOnUi([hidden](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SetHidden(hidden);
    else gtk_widget_set_visible(GTK_WIDGET(b.View()), !hidden);
  });
}

// Only taking focus is acted on; giving it up leaves GTK's focus where it is.
void CefBrowserHostImpl::SetFocus(bool focus) {
  if (!focus) return;
  browser_->RunOnUi([](CefBrowserImpl& b) { gtk_widget_grab_focus(GTK_WIDGET(b.View())); });
}

void CefBrowserHostImpl::CloseBrowser(bool) {
  browser_->RunOnUi([](CefBrowserImpl& b) { b.CloseNow(); });
}

// The engine's zoom level is logarithmic: each step is a factor of 1.2.
double CefBrowserHostImpl::GetZoomLevel() {
  // The level has to be returned at once, so it cannot wait for a posted task. The 0.0 given here
  // is also the level of an unzoomed page.
  if (!CefCurrentlyOn(TID_UI) || browser_->IsClosed()) return 0.0;
  // The logarithm to base 1.2 undoes SetZoomLevel: a factor of 1.0 gives level 0 and 1.44 gives
  // level 2.
  return std::log(webkit_web_view_get_zoom_level(browser_->View())) / std::log(1.2);
}

void CefBrowserHostImpl::SetZoomLevel(double zoomLevel) {
  browser_->RunOnUi([zoomLevel](CefBrowserImpl& b) {
    // Level 2 gives a factor of 1.44 and level -1 about 0.83, so negative levels still yield a
    // positive factor.
    webkit_web_view_set_zoom_level(b.View(), std::pow(1.2, zoomLevel));
  });
}

// ---- File dialogs -----------------------------------------------------------------------------

FileDialogRequest CefBrowserHostImpl::FileDialogRequestFor(cef_file_dialog_mode_t mode, const CefString& title,
                                                           const CefString& defaultFilePath,
                                                           const std::vector<CefString>& acceptFilters,
                                                           int selectedAcceptFilter) {
  FileDialogRequest request;
  // The mode holds the dialog type in its masked bits and option flags outside them, so the flags
  // must be masked off before comparing. An unknown type opens a single file.
  switch (mode & FILE_DIALOG_TYPE_MASK) {
    case FILE_DIALOG_OPEN_MULTIPLE: request.mode = FileDialogRequest::Mode::OpenMultiple; break;
    case FILE_DIALOG_OPEN_FOLDER: request.mode = FileDialogRequest::Mode::OpenFolder; break;
    case FILE_DIALOG_SAVE: request.mode = FileDialogRequest::Mode::Save; break;
    default: request.mode = FileDialogRequest::Mode::Open; break;
  }
  request.overwritePrompt = (mode & FILE_DIALOG_OVERWRITEPROMPT_FLAG) != 0;
  request.title = title.ToWString();
  request.defaultPath = defaultFilePath.ToWString();
  request.selectedFilter = selectedAcceptFilter;
  // "text/*" is a MIME type, ".log" an extension, "Name|.a;.b" a named list of extensions.
  for (const CefString& accept : acceptFilters) {
    const std::wstring text = accept.ToWString();
    FileDialogFilter filter;
    std::wstring list = text;
    const auto bar = text.find(L'|');
    if (bar != std::wstring::npos) {
      filter.description = text.substr(0, bar);
      list = text.substr(bar + 1);
    }
    std::wstring described;
    // Splits at semicolons. When none is left, find gives npos and min turns it into the list's
    // length, so the last item runs to the end. For ".a;.b" the items span 0 to 2 and 3 to 5;
    // start then becomes 6, past the size of 5, and the loop ends.
    for (size_t start = 0; start <= list.size();) {
      const size_t end = std::min(list.find(L';', start), list.size());
      const std::wstring item = list.substr(start, end - start);
      start = end + 1;
      // An empty list or a doubled semicolon gives empty items, which would otherwise be added as
      // MIME types.
      if (item.empty()) continue;
      if (item[0] == L'.') filter.patterns.push_back(L"*" + item);
      else filter.mimeTypes.push_back(item);
      described += (described.empty() ? L"" : L";") + (item[0] == L'.' ? L"*" + item : item);
    }
    // Without a name before a bar the items themselves become the description: ".log" gets
    // "*.log".
    if (filter.description.empty()) filter.description = described;
    // Added even if it has no patterns or types, so filter n still belongs to acceptFilters[n].
    request.filters.push_back(filter);
  }
  return request;
}

// Shown later from the main loop, never inside the engine callback that asks for it.
void CefBrowserHostImpl::RunFileDialog(cef_file_dialog_mode_t mode, const CefString& title,
                                       const CefString& defaultFilePath, const std::vector<CefString>& acceptFilters,
                                       int selectedAcceptFilter, CefRefPtr<CefRunFileDialogCallback> callback) {
  // Built before posting, because the parameters are references that may not outlive this call.
  FileDialogRequest request = FileDialogRequestFor(mode, title, defaultFilePath, acceptFilters, selectedAcceptFilter);
  request.owner = browser_->ParentHandle();
  // The task holds the browser rather than this host, which may be gone when the task runs.
  CefRefPtr<CefBrowserImpl> browser = browser_;
  CefPostTask(TID_UI, CefCreateClosureTask([browser, request, callback] {
    FileDialogResult result;
    // The browser may have closed while the task waited; that counts as -1, like a dialog that
    // cannot be shown. Only an answer of 1 passes on paths. Otherwise the callback still hears the
    // end, with an empty list and filter index 0.
    const int answer = browser->IsClosed() ? -1 : CefWindowBackend::Get()->RunFileDialog(request, result);
    if (answer < 0) OutputDebugStringA("[cef] RunFileDialog: no dialog can be shown here\n");
    std::vector<CefString> paths;
    if (answer == 1)
      for (const std::wstring& path : result.paths) paths.emplace_back(path);
    CefEngineWorkScope engineWork;
    if (callback) callback->OnFileDialogDismissed(answer == 1 ? result.filterIndex : 0, paths);
  }));
}

// ---- Find ---------------------------------------------------------------------------------------

void CefBrowserHostImpl::Find(int, const CefString& searchText, bool forward, bool matchCase, bool findNext) {
  const std::string text = searchText.ToString();
  browser_->RunOnUi([text, forward, matchCase, findNext](CefBrowserImpl& b) {
    WebKitFindController* find = webkit_web_view_get_find_controller(b.View());
    const char* current = webkit_find_controller_get_search_text(find);
    guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (!matchCase) options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (!forward) options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    // The running search goes on only if text, case and direction all match. A forward search
    // followed by findNext with forward false differs in the BACKWARDS bit, so it starts a new
    // search.
    const bool same = current && text == current && webkit_find_controller_get_options(find) == options;
    if (findNext && same) {
      if (forward) webkit_find_controller_search_next(find);
      else webkit_find_controller_search_previous(find);
      return;
    }
    // G_MAXUINT puts no practical limit on the number of matches.
    webkit_find_controller_search(find, text.c_str(), options, G_MAXUINT);
  });
}

void CefBrowserHostImpl::StopFinding(bool) {
  browser_->RunOnUi([](CefBrowserImpl& b) { webkit_find_controller_search_finish(webkit_web_view_get_find_controller(b.View())); });
}

// ---- Printing -----------------------------------------------------------------------------------

void CefBrowserHostImpl::Print() {
  browser_->RunOnUi([](CefBrowserImpl& b) {
    WebKitPrintOperation* operation = webkit_print_operation_new(b.View());
    // GTK returns the topmost ancestor even when that is not a window, hence the type test. With
    // null the dialog simply has no parent.
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(b.View()));
    webkit_print_operation_run_dialog(operation, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    g_object_unref(operation);
  });
}

namespace {

// State of one PDF print, shared by the two signal handlers. It lives on the heap because printing
// can end after PrintToPDF has returned; the "finished" handler owns and deletes it.
struct PdfJob {
  CefRefPtr<CefPdfPrintCallback> callback;
  std::string path;
  // Set by "failed", which WebKit emits before "finished", where it is read.
  bool failed = false;
};

}  // namespace

// GTK's file printer writes the PDF; a page header or footer is not something it can add.
void CefBrowserHostImpl::PrintToPDF(const CefString& path, const CefPdfPrintSettings& settings,
                                    CefRefPtr<CefPdfPrintCallback> callback) {
  const std::string file = path.ToString();
  browser_->RunOnUi([file, settings, callback](CefBrowserImpl& b) {
    // A relative path fails here, as a file URI needs an absolute one. The callback is told at
    // once, since no print operation exists to report it later.
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri) {
      CefEngineWorkScope engineWork;
      if (callback) callback->OnPdfPrintFinished(file, false);
      return;
    }
    GtkPrintSettings* printSettings = gtk_print_settings_new();
    gtk_print_settings_set_printer(printSettings, "Print to File");
    gtk_print_settings_set(printSettings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set(printSettings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    g_free(uri);
    GtkPageSetup* page = gtk_page_setup_new();
    // Sizes are in thousandths of a millimetre: 210000 by 297000 becomes 210 by 297 mm. If either
    // is zero or negative, GTK's default paper stays.
    if (settings.page_width > 0 && settings.page_height > 0) {
      GtkPaperSize* size = gtk_paper_size_new_custom("custom", "custom", settings.page_width / 1000.0,
                                                     settings.page_height / 1000.0, GTK_UNIT_MM);
      gtk_page_setup_set_paper_size(page, size);
      gtk_paper_size_free(size);
    }
    gtk_page_setup_set_orientation(page, settings.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
    WebKitPrintOperation* operation = webkit_print_operation_new(b.View());
    webkit_print_operation_set_print_settings(operation, printSettings);
    webkit_print_operation_set_page_setup(operation, page);
    // The operation keeps its own references to both objects, so the local ones can go.
    g_object_unref(printSettings);
    g_object_unref(page);
    auto* job = new PdfJob{callback, file};
    g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError*, gpointer data) {
                       static_cast<PdfJob*>(data)->failed = true;
                     }),
                     job);
    g_signal_connect(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer data) {
                       // The unique_ptr frees the job after the callback has used it. The unref
                       // below gives up the reference from webkit_print_operation_new, which kept
                       // the operation alive while it printed.
                       std::unique_ptr<PdfJob> done(static_cast<PdfJob*>(data));
                       CefEngineWorkScope engineWork;
                       if (done->callback) done->callback->OnPdfPrintFinished(done->path, !done->failed);
                       g_object_unref(op);
                     }),
                     job);
    // Does not wait for the print to end, so both handlers must be connected by now.
    webkit_print_operation_print(operation);
  });
}

// ---- Windowless browsers ---------------------------------------------------------------------

bool CefBrowserHostImpl::IsWindowRenderingDisabled() { return browser_->Offscreen() != nullptr; }

// A browser with its own window has no offscreen view and reports 0.
int CefBrowserHostImpl::GetWindowlessFrameRate() {
  return browser_->Offscreen() ? browser_->Offscreen()->FrameRate() : 0;
}

void CefBrowserHostImpl::SetWindowlessFrameRate(int frameRate) {
  browser_->RunOnUi([frameRate](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SetFrameRate(frameRate);
  });
}

void CefBrowserHostImpl::Invalidate(cef_paint_element_type_t type) {
  if (type != PET_VIEW) return;  // WebKit's popups are not painted apart
  browser_->RunOnUi([](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->Invalidate();
  });
}

// Takes the path of a resize: ApplyBounds calls Resize on an offscreen view, or reads the window's
// bounds again.
void CefBrowserHostImpl::NotifyScreenInfoChanged() { WasResized(); }

void CefBrowserHostImpl::SendKeyEvent(const CefKeyEvent& event) {
  browser_->RunOnUi([event](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SendKey(event);
  });
}

void CefBrowserHostImpl::SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                                             int clickCount) {
  browser_->RunOnUi([=](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SendMouseClick(event, type, mouseUp, clickCount);
  });
}

void CefBrowserHostImpl::SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) {
  browser_->RunOnUi([=](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SendMouseMove(event, mouseLeave);
  });
}

void CefBrowserHostImpl::SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) {
  browser_->RunOnUi([=](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SendMouseWheel(event, deltaX, deltaY);
  });
}

// Unlike SetFocus, this passes on the loss of focus as well as the gain, but only to an offscreen
// view.
void CefBrowserHostImpl::SendFocusEvent(bool setFocus) {
  browser_->RunOnUi([setFocus](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SendFocus(setFocus);
  });
}

void CefBrowserHostImpl::SendCaptureLostEvent() {
  browser_->RunOnUi([](CefBrowserImpl& b) {
    if (b.Offscreen()) b.Offscreen()->SendCaptureLost();
  });
}
