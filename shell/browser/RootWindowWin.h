// A top-level frame window that shows one browser (a child window, or drawn off-screen), with a
// strip of Back, Forward, Reload, Stop and a URL field when asked, a menu, a find dialog and the
// page's draggable regions. The frame and its procedures run on the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/win32/FindText.h"
#include "platform/win32/WindowRegion.h"
#include "shell/browser/BrowserWindow.h"
#include "shell/browser/RootWindow.h"

namespace client {

class RootWindowWin : public RootWindow, public BrowserWindow::Delegate {
 public:
  static constexpr int kButtonWidth = 72;    // logical pixels
  static constexpr int kUrlBarHeight = 24;   // logical pixels
  static constexpr int kFontHeight = 14;     // logical pixels
  static constexpr int kMaxUrlLength = 255;
  static constexpr int kBackId = 200, kForwardId = 201, kReloadId = 202, kStopId = 203;
  static constexpr int kAboutId = 104, kExitId = 105, kFindId = 32501;
  static constexpr UINT kTitleId = 103, kClassNameId = 109, kMenuId = 109, kAboutDialogId = 103;

  RootWindowWin();
  ~RootWindowWin() override;

  // RootWindow
  void Init(RootWindow::Delegate* delegate, bool withControls, bool withOsr, const CefRect& bounds,
            const CefBrowserSettings& settings, const std::string& url) override;
  void InitForPopup(RootWindow::Delegate* delegate, bool withControls, bool withOsr, const CefPopupFeatures& popupFeatures,
                    CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client, CefBrowserSettings& settings) override;
  void Show(ShowMode mode) override;
  void Hide() override;
  void SetBounds(int x, int y, size_t width, size_t height) override;
  void Close(bool force) override;
  void SetScaleFactor(float scaleFactor) override;
  float ScaleFactor() const override;
  CefRefPtr<CefBrowser> GetBrowser() const override;
  HWND GetWindowHandle() const override { return hwnd_; }

  // BrowserWindow::Delegate
  void OnBrowserReady(CefRefPtr<CefBrowser> browser) override;
  void OnBrowserWindowGone() override;
  void OnAddressChanged(const std::string& url) override;
  void OnTitleChanged(const std::string& title) override;
  void OnFullscreenChanged(bool fullscreen) override;
  void OnLoadingChanged(bool isLoading, bool canGoBack, bool canGoForward) override;
  void OnDragRegionsChanged(const std::vector<CefDraggableRegion>& regions) override;

  // The frame's rectangle for a wanted client area (the start rectangle): grown by the frame's
  // borders and menu, and by the URL bar with controls. Empty start: nothing to compute (false).
  static bool FrameRectFor(const RECT& start, bool withControls, RECT& frame);
  // The start rectangle of a popup from what the page asked for.
  static RECT PopupStartRect(const CefPopupFeatures& features);
  // The URL in the edit field's first line, at most kMaxUrlLength characters.
  static std::wstring EditLine(HWND edit);

  // For tests: the state behind the window.
  HRGN DraggableRegion() const { return draggableRegion_; }
  HWND FindDialog() const { return findHwnd_; }
  HWND EditControl() const { return editHwnd_; }
  HWND ButtonControl(int id) const;
  // A find dialog's event, as the dialog sends it.
  void OnFindEvent();
  void OnCommand(UINT id, bool& handled);

 private:
  void CreateBrowserWindow(const std::string& startupUrl);
  void CreateRootWindow(const CefBrowserSettings& settings);
  void OnSize(bool minimized);
  void OnFocus();
  bool OnClose();
  void OnFind();
  void OnAbout();
  void OnDestroyed();
  void NotifyDestroyedIfDone();
  void LoadUrlFromEdit();

  static LRESULT CALLBACK RootWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FindWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  RootWindow::Delegate* delegate_ = nullptr;
  bool withControls_ = false;
  bool withOsr_ = false;
  bool isPopup_ = false;
  RECT startRect_{};
  std::unique_ptr<BrowserWindow> browserWindow_;
  bool initialized_ = false;
  HWND hwnd_ = nullptr;
  HRGN draggableRegion_ = nullptr;
  HFONT font_ = nullptr;
  HWND backHwnd_ = nullptr, forwardHwnd_ = nullptr, reloadHwnd_ = nullptr, stopHwnd_ = nullptr, editHwnd_ = nullptr;
  WNDPROC editWndProcOld_ = nullptr;
  HWND findHwnd_ = nullptr;
  UINT findMessageId_ = 0;
  WNDPROC findWndProcOld_ = nullptr;
  FINDREPLACEW findState_{};
  wchar_t findBuffer_[80] = {};
  std::wstring findWhatLast_;
  bool findNext_ = false;
  bool findMatchCaseLast_ = false;
  bool windowDestroyed_ = false;
  bool browserDestroyed_ = false;
  bool goneReported_ = false;
};

}  // namespace client
