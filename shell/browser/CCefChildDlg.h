// The browser host: the child window over the classroom window's content area that holds the
// page browser, the video view, its two button windows and the two classroom overlays, and lays
// them out on every WM_MOVE. Main thread.
#pragma once

#include "dialogs/ClassBeforeOverDlg.h"
#include "dialogs/ClassPopupWnd.h"
#include "dialogs/ClassWaitScreenShareDlg.h"
#include "media/av/VideoViewDlg.h"
#include "shell/browser/CCefChildWndbtnDlg.h"
#include "shell/browser/CCefChildbtnDlg.h"
#include "shell/browser/HostLayout.h"

class CCefChildDlg : public ClassPopupWnd {
 public:
  // The style the classroom window creates it with (hidden until shown).
  static constexpr DWORD kStyle = 0xC2000000;

  CCefChildDlg() = default;
  ~CCefChildDlg() override = default;

  CVideoViewDlg& VideoView() { return m_videoView; }

  CVideoViewDlg m_videoView;
  CCefChildbtnDlg m_pipButtons;
  CCefChildWndbtnDlg m_fullScreenButtons;
  // Set by InitWindow, and again by the classroom window when it switches to the classroom view
  // and when the class begins: the next relayout fits the browser to the host.
  bool m_firstLayoutPending = false;
  ClassBeforeOverDlg m_beforeOverDlg;
  ClassWaitScreenShareDlg m_waitScreenShareDlg;
  CVerticalLayoutUI* m_cefWnd = nullptr;  // "cefWnd"; owned by the paint manager

  // The relayout of WM_MOVE.
  void Relayout();
  // The video's rectangle now, in client coordinates.
  client::host_layout::Rect VideoRect();
  // The enlarge button goes with the video: shown in class while the video view is.
  void ShowVideoButtons();

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CEFCHILD_WINDOW"; }
  CDuiString GetSkinFile() override { return L"CefChild.xml"; }
  void InitWindow() override;
  void Notify(TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  client::host_layout::VideoAspect m_aspect;
};
