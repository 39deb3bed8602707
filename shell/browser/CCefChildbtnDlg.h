// The 22 x 22 button window over the video that switches it between small and large.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class CCefChildbtnDlg : public ClassPopupWnd {
 public:
  // True at start: the video starts small at the bottom right.
  bool m_smallVideo = true;
  // The browser host and the video view it tells.
  void SetTargets(HWND host, HWND videoView) {
    m_host = host;
    m_videoView = videoView;
  }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CEFCHILDBTN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"MaxMinBtn.xml"; }
  void InitWindow() override;
  void Notify(TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  CControlUI* m_maxButton = nullptr;  // "btnCefMaxSize"; owned by the paint manager
  CControlUI* m_minButton = nullptr;  // "btnCefMinSize"
  HWND m_host = nullptr;
  HWND m_videoView = nullptr;
};
