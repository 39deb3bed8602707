/*
 * Holds the default reaction to messages that a window procedure does not handle itself. Some get
 * a fixed answer, others lead to further messages: SC_CLOSE sends WM_CLOSE, which destroys the
 * window, and WM_WINDOWPOSCHANGED is split into WM_MOVE and WM_SIZE. A procedure that keeps
 * WM_WINDOWPOSCHANGED to itself therefore does not get those two from here. Icons live in the
 * Window record and are read and changed under the table's mutex.
 */
#include "platform/win32/Window.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/WindowTable.h"
#include "platform/win32/winuser.h"

#include <mutex>

namespace {

WPARAM SizeKind(HWND hwnd) {
  if (IsIconic(hwnd)) return SIZE_MINIMIZED;
  if (IsZoomed(hwnd)) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// WM_SETICON gives back the icon it replaces; WM_GETICON's ICON_SMALL2 falls back to the big one.
LRESULT IconMessage(HWND hwnd, UINT msg, WPARAM kind, LPARAM lParam) {
  HICON previous = nullptr;
  HICON big = nullptr;
  HICON small = nullptr;
  bool messageOnly = false;
  {
    auto& table = WindowTable::Instance();
    std::lock_guard lock(table.Mutex());
    Window* w = table.FindLocked(hwnd);
    if (!w) return 0;
    if (msg == WM_GETICON) {
      if (kind == ICON_BIG) return reinterpret_cast<LRESULT>(w->bigIcon);
      if (kind == ICON_SMALL2 && !w->smallIcon) return reinterpret_cast<LRESULT>(w->bigIcon);
      return reinterpret_cast<LRESULT>(w->smallIcon);
    }
    // ICON_SMALL2 can be asked for but not set: such a request changes nothing and returns 0.
    if (kind != ICON_BIG && kind != ICON_SMALL) return 0;
    HICON& slot = kind == ICON_BIG ? w->bigIcon : w->smallIcon;
    previous = slot;
    slot = reinterpret_cast<HICON>(lParam);
    big = w->bigIcon;
    small = w->smallIcon;
    messageOnly = w->messageOnly;
  }
  // Runs after the lock's scope has ended, on the values copied inside it, so a backend that looks
  // up a window does not meet a mutex this thread still holds.
  if (!messageOnly)
    if (WindowBackend* b = GetWindowBackend()) b->IconChanged(hwnd, big, small);
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
    case WM_NCACTIVATE:
      return TRUE;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 still counts as SC_CLOSE (0xF060).
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!wp) return 0;
      if (!(wp->flags & SWP_NOMOVE)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        POINT origin{r.left, r.top};
        // With a parent the position is relative to its client area: a window at (130, 70) on
        // screen, in a parent whose client area starts at (100, 50), reports (30, 20).
        if (HWND parent = GetAncestor(hwnd, GA_PARENT)) ScreenToClient(parent, &origin);
        // Each coordinate keeps its low 16 bits, so -5 travels as 0xFFFB and the receiver must
        // read it as signed.
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
      }
      if (!(wp->flags & SWP_NOSIZE)) {
        RECT c{};
        GetClientRect(hwnd, &c);
        SendMessageW(hwnd, WM_SIZE, SizeKind(hwnd), MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty BeginPaint/EndPaint pair validates the update region; without it WM_PAINT would
      // keep coming back.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return DefaultTextMessage(hwnd, msg, wParam, lParam);
    case WM_SETICON:
    case WM_GETICON:
      return IconMessage(hwnd, msg, wParam, lParam);
    default:
      return 0;
  }
}
