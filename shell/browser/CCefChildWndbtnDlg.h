// The 22 x 22 button window that puts the browser host into full screen and back. A double click
// on a video view asks for the same through WM_CLASS_VIDEO_ENLARGE / WM_CLASS_VIDEO_SHRINK.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class CCefChildWndbtnDlg : public ClassPopupWnd {
 public:
  struct SavedRect {
    int left = 0;  // screen coordinates
    int top = 0;
    int width = 0;  // client size
    int height = 0;
  };

  void SetTargets(HWND host, HWND videoView) {
    m_host = host;
    m_videoView = videoView;
  }
  void EnterFullScreen();
  void LeaveFullScreen();
  // The enlarge button shows while the host is not full screen.
  bool IsFullScreen() const { return m_fullScreen; }

  SavedRect m_savedHost;
  SavedRect m_savedClassroom;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CEFCHILDWNDBTN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"MaxMinWndBtn.xml"; }
  void InitWindow() override;
  void Notify(TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  static SavedRect ClientRectOnScreen(HWND window);

  CControlUI* m_maxButton = nullptr;  // "btnCefMaxSize", picture "fdqp.png"
  CControlUI* m_minButton = nullptr;  // "btnCefMinSize", picture "sxqp.png"
  HWND m_host = nullptr;
  HWND m_videoView = nullptr;
  bool m_fullScreen = false;
};
