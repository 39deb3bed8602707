// The browser's window side: creation, geometry, focus, closing, zoom, find, printing, file
// dialogs, and the input and painting of windowless browsers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefKeyboardHandler.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRenderHandler.h"
#include "platform/cef/CefString.h"
#include "platform/cef/CefWindowInfo.h"

class CefBrowser;
class CefClient;

// UI thread: the window is the child window of a live browser.
bool CefIsBrowserWindow(HWND window);

// File dialog modes; the flags may be or-ed onto the mode.
enum cef_file_dialog_mode_t : int {
  FILE_DIALOG_OPEN = 0,
  FILE_DIALOG_OPEN_MULTIPLE = 1,
  FILE_DIALOG_OPEN_FOLDER = 2,
  FILE_DIALOG_SAVE = 3,
  FILE_DIALOG_TYPE_MASK = 0xFF,
  FILE_DIALOG_OVERWRITEPROMPT_FLAG = 0x01000000,
  FILE_DIALOG_HIDEREADONLY_FLAG = 0x02000000,
};

class CefRunFileDialogCallback : public virtual CefBaseRefCounted {
 public:
  // UI thread. No paths when the user cancelled.
  virtual void OnFileDialogDismissed(int selectedAcceptFilter, const std::vector<CefString>& filePaths) = 0;
};

struct CefPdfPrintSettings {
  int header_footer_enabled = 0;
  CefString header_footer_title;
  CefString header_footer_url;
  int landscape = 0;
  int backgrounds_enabled = 0;
  int page_width = 0;   // micrometres; 0 with page_height 0: A4
  int page_height = 0;
  int margin_top = 0, margin_right = 0, margin_bottom = 0, margin_left = 0;
};

class CefPdfPrintCallback : public virtual CefBaseRefCounted {
 public:
  // UI thread.
  virtual void OnPdfPrintFinished(const CefString& path, bool ok) = 0;
};

enum cef_mouse_button_type_t { MBT_LEFT = 0, MBT_MIDDLE, MBT_RIGHT };

struct CefMouseEvent {
  int x = 0;
  int y = 0;
  std::uint32_t modifiers = 0;  // cef_event_flags_t
};

class CefBrowserHost : public virtual CefBaseRefCounted {
 public:
  // Asynchronous: the browser is announced to the client's life-span handler. Any thread; false
  // when the engine is not running.
  static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                            const CefBrowserSettings& settings, void* requestContext);
  // Main thread only; null when the engine is not initialised.
  static CefRefPtr<CefBrowser> CreateBrowserSync(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                                 const CefString& url, const CefBrowserSettings& settings,
                                                 void* requestContext);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefClient> GetClient() = 0;
  // The browser's own child window (a windowless browser: the parent it was made for); the view
  // of a windowed browser follows its position, size and visibility.
  virtual HWND GetWindowHandle() = 0;
  virtual HWND GetOpenerWindowHandle() = 0;
  virtual void WasResized() = 0;
  virtual void WasHidden(bool hidden) = 0;
  // The host window starts moving; WebKit's popups (select lists) follow their view by themselves.
  virtual void NotifyMoveOrResizeStarted() {}
  virtual void SetFocus(bool focus) = 0;
  virtual void CloseBrowser(bool forceClose) = 0;
  virtual double GetZoomLevel() = 0;
  virtual void SetZoomLevel(double zoomLevel) = 0;

  // Any thread; the callback comes on the UI thread. The filters are MIME types ("text/*"),
  // extensions (".log") or named lists ("Image Files|.png;.jpg").
  virtual void RunFileDialog(cef_file_dialog_mode_t mode, const CefString& title, const CefString& defaultFilePath,
                             const std::vector<CefString>& acceptFilters, int selectedAcceptFilter,
                             CefRefPtr<CefRunFileDialogCallback> callback) {
    (void)mode, (void)title, (void)defaultFilePath, (void)acceptFilters, (void)selectedAcceptFilter;
    if (callback) callback->OnFileDialogDismissed(0, {});
  }
  // findNext: continue the search of the same text; identifier is not used.
  virtual void Find(int identifier, const CefString& searchText, bool forward, bool matchCase, bool findNext) {
    (void)identifier, (void)searchText, (void)forward, (void)matchCase, (void)findNext;
  }
  virtual void StopFinding(bool clearSelection) { (void)clearSelection; }
  // The print dialog for the page.
  virtual void Print() {}
  virtual void PrintToPDF(const CefString& path, const CefPdfPrintSettings& settings,
                          CefRefPtr<CefPdfPrintCallback> callback) {
    (void)settings;
    if (callback) callback->OnPdfPrintFinished(path, false);
  }

  // Windowless browsers.
  virtual bool IsWindowRenderingDisabled() { return false; }
  virtual int GetWindowlessFrameRate() { return 0; }
  // 1 to 60 frames a second.
  virtual void SetWindowlessFrameRate(int frameRate) { (void)frameRate; }
  virtual void Invalidate(cef_paint_element_type_t type) { (void)type; }
  virtual void NotifyScreenInfoChanged() {}
  virtual void SendKeyEvent(const CefKeyEvent& event) { (void)event; }
  virtual void SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                                   int clickCount) {
    (void)event, (void)type, (void)mouseUp, (void)clickCount;
  }
  virtual void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) { (void)event, (void)mouseLeave; }
  virtual void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) {
    (void)event, (void)deltaX, (void)deltaY;
  }
  virtual void SendFocusEvent(bool setFocus) { (void)setFocus; }
  virtual void SendCaptureLostEvent() {}
};
