// The child window of the classroom window that holds the page browser, on the role's login page
// from the start, and the video view (a hidden child until the class). It stands where the browser
// host goes: the classroom window places it (below the caption) and it fits the browser into its
// client area. Without a display it has no browser.
#pragma once

#include <string>

#include "media/av/VideoViewDlg.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/dui/CWindowWnd.h"

class PageBrowserChild : public CWindowWnd {
 public:
  // The style the classroom window creates it with (hidden until WinMain shows it).
  static constexpr DWORD kStyle = 0xC2000000;

  PageBrowserChild() = default;
  ~PageBrowserChild() override = default;

  // The role's page base URL (student 3, else teacher) + "/main/toLogin".
  static std::wstring LoginPageUrl(int role);

  CVideoViewDlg& VideoView() { return m_videoView; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CEFCHILD_WINDOW"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The first size makes the browser; later ones fit it.
  void FitBrowser();

  CVideoViewDlg m_videoView;
  CefRefPtr<CefBrowser> m_browser;
};
