// System-wide hot keys: a passive key grab on the root window per registration. A grabbed key
// press posts WM_HOTKEY to the registering window; the X server's auto-repeat repeats it while the
// key is held (MOD_NOREPEAT drops the repeats). Main (GTK) thread only.
#pragma once

#include <map>
#include <utility>

#include "platform/win32/wintypes.h"

union _XEvent;

class X11HotKeys {
 public:
  X11HotKeys();
  ~X11HotKeys();
  X11HotKeys(const X11HotKeys&) = delete;
  X11HotKeys& operator=(const X11HotKeys&) = delete;

  // False when another client holds the grab or the key has no keycode.
  bool Register(HWND hwnd, int id, UINT modifiers, UINT vk);
  void Unregister(HWND hwnd, int id);
  void ForgetWindow(HWND hwnd);
  // True when the event was one of our grabbed keys (a WM_HOTKEY has been posted).
  bool HandleEvent(const _XEvent& event);

 private:
  struct Grab {
    unsigned int keycode = 0;
    unsigned int mask = 0;
    UINT modifiers = 0;
    UINT vk = 0;
    bool down = false;
  };
  void Ungrab(const Grab& grab);

  std::map<std::pair<HWND, int>, Grab> grabs_;
};
