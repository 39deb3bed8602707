// The transparent frame over the shared screen region: only its red band is drawn and takes input
// (the window's shape), the rest of the region stays visible and clickable. Moving or sizing the
// frame moves the shared region: the share is closed at once and opened again on the new region
// 500 ms after the last move. It owns g_shareRect from the moment the share runs.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassScreenShareDlg : public ClassPopupWnd {
 public:
  static constexpr UINT_PTR kReopenTimer = 1;  // 500 ms after the last move
  static constexpr int kShareFps = 10;

  // A screen share runs; set by the share start, read by the browser host's relayout.
  bool m_sharing = false;

  // Where the frame opens and closes the screen video: the video view's AV wrapper, or a test's
  // stand-in. Results as the wrapper's (0 done).
  class ShareDevice {
   public:
    virtual ~ShareDevice() = default;
    virtual int Open(const RECT& area, int fps) = 0;
    virtual int Close() = 0;
  };
  void SetShareDeviceForTesting(ShareDevice* device) { m_testDevice = device; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSSCREEN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassScreenShareDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

 private:
  RECT Monitor() const;
  RECT WindowOnScreen() const;
  void OnFrameMoved();
  void Reopen();
  void ShapeToBand();
  int OpenShare(const RECT& area);
  int CloseShare();

  RECT m_lastOpened{};           // the region last handed to the AV wrapper
  bool m_closedByMove = false;   // a move closed the share; the timer opens it again
  POINT m_pressPoint{};
  ShareDevice* m_testDevice = nullptr;
};
