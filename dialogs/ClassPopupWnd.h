// The common frame of the classroom's DirectUI popups: the skin comes from the program's skin
// archive (zip resource 101), Esc never closes a popup, and the bodies that several popups share:
// the no-close and no-close-raise message handling and the blocking show/dismiss pattern against
// the classroom window. Popups are members of their owner: the window is hidden and shown again,
// never destroyed before its owner, and the object is never deleted by its window.
#pragma once

#include "platform/dui/UIlib.h"

class ClassPopupWnd : public WindowImplBase {
 public:
  // Owner = the classroom window, no title, WS_POPUP, default position, hidden; the skin sets the size.
  HWND CreatePopup(HWND owner);

  // The blocking pattern: shown with the classroom window disabled, so the popup is the client's
  // only active window; every button ends with Dismiss.
  void ShowBlocking();
  void Dismiss();

 protected:
  CDuiString GetSkinFolder() override;
  UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
  LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(101); }
  // Esc is taken (the popup stays open); Enter and every other key go on to the controls.
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;

  // For HandleMessage overrides: the system close request (Alt+F4, the window manager's close)
  // does nothing; everything else goes to the base.
  LRESULT NoCloseHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // As NoCloseHandleMessage, and a click brings the classroom window forward behind the popup.
  LRESULT NoCloseRaiseHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);

  // The classroom window: the top of the owner chain (the owner of a popup, the owner of the
  // top-level window of a child overlay); null for a popup without owner.
  HWND MainWindow() const;
};
