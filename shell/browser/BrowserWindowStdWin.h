// The windowed browser window: the browser is a child window of the given parent.
#pragma once

#include "shell/browser/BrowserWindow.h"

namespace client {

class BrowserWindowStdWin : public BrowserWindow {
 public:
  // WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE
  static constexpr DWORD kChildStyle = 0x56010000;

  BrowserWindowStdWin(Delegate* delegate, const std::string& startupUrl);

  void CreateBrowser(HWND parent, const RECT& rect, const CefBrowserSettings& settings, void* requestContext) override;
  void PreparePopup(HWND temporaryParent, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                    CefBrowserSettings& settings) override;
  void PlacePopup(HWND parent, int x, int y, int width, int height) override;
  void Show() override;
  void Hide() override;
  void SetBounds(int x, int y, int width, int height) override;
  void SetFocus(bool focus) override;
  HWND GetWindowHandle() const override;
};

}  // namespace client
