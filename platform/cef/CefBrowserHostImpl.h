// The window side of a browser.
#pragma once

#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefBrowserImpl.h"
#include "platform/win32/FileDialog.h"

// A thin host over a shared CefBrowserImpl. It has no state besides that reference, so
// CefBrowserImpl::GetHost can make a new one on each call and every host of a browser acts alike.
class CefBrowserHostImpl : public CefBrowserHost {
 public:
  // The browser must not be null, because the methods use it unchecked.
  explicit CefBrowserHostImpl(CefRefPtr<CefBrowserImpl> browser) : browser_(browser) {}

  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  // Null once the browser has closed, because Close lets go of the client.
  CefRefPtr<CefClient> GetClient() override { return browser_->Client(); }
  // A windowless browser has no window of its own: the window it paints for stands in.
  HWND GetWindowHandle() override {
    return browser_->Offscreen() ? browser_->ParentHandle() : browser_->WindowHandle();
  }
  HWND GetOpenerWindowHandle() override { return nullptr; }
  void WasResized() override;
  void WasHidden(bool hidden) override;
  void SetFocus(bool focus) override;
  void CloseBrowser(bool forceClose) override;
  double GetZoomLevel() override;
  void SetZoomLevel(double zoomLevel) override;
  // Returns before the dialog is shown; the answer reaches the callback on the UI thread.
  void RunFileDialog(cef_file_dialog_mode_t mode, const CefString& title, const CefString& defaultFilePath,
                     const std::vector<CefString>& acceptFilters, int selectedAcceptFilter,
                     CefRefPtr<CefRunFileDialogCallback> callback) override;
  void Find(int identifier, const CefString& searchText, bool forward, bool matchCase, bool findNext) override;
  void StopFinding(bool clearSelection) override;
  void Print() override;
  // The callback's flag tells whether the print succeeded, and it may come after this has
  // returned.
  void PrintToPDF(const CefString& path, const CefPdfPrintSettings& settings,
                  CefRefPtr<CefPdfPrintCallback> callback) override;

  bool IsWindowRenderingDisabled() override;
  int GetWindowlessFrameRate() override;
  void SetWindowlessFrameRate(int frameRate) override;
  void Invalidate(cef_paint_element_type_t type) override;
  void NotifyScreenInfoChanged() override;
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                           int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;
  void SendCaptureLostEvent() override;

  // The dialog request for the engine's mode and filters (tests look at it).
  static FileDialogRequest FileDialogRequestFor(cef_file_dialog_mode_t mode, const CefString& title,
                                                const CefString& defaultFilePath,
                                                const std::vector<CefString>& acceptFilters, int selectedAcceptFilter);

 private:
  // Keeps the browser object in memory even after it has closed. Calls made then are still valid,
  // but RunOnUi drops their work.
  CefRefPtr<CefBrowserImpl> browser_;
  IMPLEMENT_REFCOUNTING(CefBrowserHostImpl);
};
