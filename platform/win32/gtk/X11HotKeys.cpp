/*
 * Implements system-wide hot keys as passive key grabs on the X root window. Register stores a
 * grab under its window and id once the server has accepted it, HandleEvent matches raw key events
 * against the stored grabs and posts WM_HOTKEY, and the other methods release grabs. Without an
 * X11 display, registration fails and releasing does nothing.
 */
#include "platform/win32/gtk/X11HotKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "platform/win32/gtk/VirtualKeyMap.h"
#include "platform/win32/winuser.h"

namespace {

// Null when GDK runs on another backend, such as Wayland, where the Xlib calls would have no
// connection to use.
Display* XDisplay() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

// Caps Lock and Num Lock must not stop a hot key: each grab is made for every combination of them.
constexpr unsigned int kLockMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// MOD_NOREPEAT has no X counterpart and is left out; HandleEvent applies it from the saved
// modifiers.
unsigned int XMask(UINT modifiers) {
  unsigned int mask = 0;
  if (modifiers & MOD_SHIFT) mask |= ShiftMask;
  if (modifiers & MOD_CONTROL) mask |= ControlMask;
  if (modifiers & MOD_ALT) mask |= Mod1Mask;
  if (modifiers & MOD_WIN) mask |= Mod4Mask;
  return mask;
}

}  // namespace

X11HotKeys::X11HotKeys() {
  // Held keys then repeat as presses only, so a release always means the key went up.
  if (Display* dpy = XDisplay()) XkbSetDetectableAutoRepeat(dpy, True, nullptr);
}

X11HotKeys::~X11HotKeys() {
  for (const auto& [key, grab] : grabs_) Ungrab(grab);
}

bool X11HotKeys::Register(HWND hwnd, int id, UINT modifiers, UINT vk) {
  Display* dpy = XDisplay();
  const unsigned int keysym = VirtualKeyMap::ToKeysym(static_cast<int>(vk));
  if (!dpy || !keysym) return false;
  const unsigned int keycode = XKeysymToKeycode(dpy, keysym);
  if (!keycode) return false;
  // The old grab must go while its keycode and mask are still stored; overwriting the entry would
  // lose them.
  Unregister(hwnd, id);
  Grab grab;
  grab.keycode = keycode;
  grab.mask = XMask(modifiers);
  grab.modifiers = modifiers;
  grab.vk = vk;
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (unsigned int lock : kLockMasks)
    XGrabKey(dpy, static_cast<int>(keycode), grab.mask | lock, DefaultRootWindow(dpy), False, GrabModeAsync,
             GrabModeAsync);
  // X reports errors asynchronously; the round trip brings in any failure of the grabs before the
  // trap is read.
  XSync(dpy, False);
  if (gdk_x11_display_error_trap_pop(display) != 0) {
    // Some of the lock combinations may have been granted before one failed, so all are released.
    Ungrab(grab);  // BadAccess: someone else has it
    return false;
  }
  grabs_[{hwnd, id}] = grab;
  return true;
}

void X11HotKeys::Unregister(HWND hwnd, int id) {
  auto it = grabs_.find({hwnd, id});
  if (it == grabs_.end()) return;
  Ungrab(it->second);
  grabs_.erase(it);
}

void X11HotKeys::ForgetWindow(HWND hwnd) {
  for (auto it = grabs_.begin(); it != grabs_.end();) {
    if (it->first.first == hwnd) {
      Ungrab(it->second);
      // erase returns the next entry, so the iterator advances by itself only when nothing was
      // removed.
      it = grabs_.erase(it);
    } else {
      ++it;
    }
  }
}

void X11HotKeys::Ungrab(const Grab& grab) {
  Display* dpy = XDisplay();
  if (!dpy) return;
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (unsigned int lock : kLockMasks)
    XUngrabKey(dpy, static_cast<int>(grab.keycode), grab.mask | lock, DefaultRootWindow(dpy));
  XSync(dpy, False);
  gdk_x11_display_error_trap_pop_ignored(display);
}

bool X11HotKeys::HandleEvent(const XEvent& event) {
  if (event.type != KeyPress && event.type != KeyRelease) return false;
  // Drops the lock bits: Ctrl+K with Num Lock on arrives as ControlMask | Mod2Mask and must equal
  // a stored ControlMask.
  const unsigned int state = event.xkey.state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
  bool ours = false;
  for (auto& [key, grab] : grabs_) {
    if (grab.keycode != event.xkey.keycode || grab.mask != state) continue;
    ours = true;
    if (event.type == KeyRelease) {
      grab.down = false;
      continue;
    }
    // A press while the key is already marked down is auto-repeat; it posts again unless
    // MOD_NOREPEAT was asked for.
    const bool repeat = grab.down;
    grab.down = true;
    if (repeat && (grab.modifiers & MOD_NOREPEAT)) continue;
    // The low word of lParam holds the modifiers, the high word the key: Ctrl+Shift+K gives
    // 0x004B0006.
    PostMessageW(key.first, WM_HOTKEY, static_cast<WPARAM>(key.second),
                 MAKELPARAM(static_cast<WORD>(grab.modifiers & ~MOD_NOREPEAT), static_cast<WORD>(grab.vk)));
  }
  // Also true for releases and suppressed repeats, which belong to a hot key though they post
  // nothing.
  return ours;
}
