// Focus, activation and capture; screens; keyboard state and hot keys; cursors and message boxes.
// The model keeps the state; the backend, when installed, makes it real.
#include "platform/win32/DesktopBackend.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/WindowState.h"
#include "platform/win32/WindowTable.h"
#include "platform/win32/errhandlingapi.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>

namespace {

std::atomic<HCURSOR> g_cursor{nullptr};
// The position last given to SetCursorPos, used by GetCursorPos when no backend supplies one.
std::atomic<LONG> g_cursorX{0};
std::atomic<LONG> g_cursorY{0};

// A message-only window has no backend side. A null hwnd does get the backend, so that
// SetFocus(nullptr) and SetCapture(nullptr) are reported too.
WindowBackend* BackendFor(HWND hwnd) { return hwnd && IsMessageOnlyWindow(hwnd) ? nullptr : GetWindowBackend(); }

// True for a live window that is not the caller's own. SetFocus and SetActiveWindow then run
// themselves again on the owner's thread and hand back that result. Null and dead handles give
// false and are left to the callers' own checks.
bool Marshal(HWND hwnd) { return hwnd && IsWindow(hwnd) && !IsOwnWindow(hwnd); }

}  // namespace

void SetBackendKeyState(int virtualKey, bool down, bool toggled) { WindowState::SetKey(virtualKey, down, toggled); }

// ---- Focus, activation, capture -------------------------------------------------------------

HWND SetFocus(HWND hwnd) {
  if (Marshal(hwnd))
    return reinterpret_cast<HWND>(RunOnOwnerThread(hwnd, [=] { return reinterpret_cast<LRESULT>(SetFocus(hwnd)); }));
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const HWND previous = WindowState::Focus();
  // Setting the same focus again sends no messages and does not reach the backend.
  if (previous == hwnd) return previous;
  if (hwnd) {
    // The root is activated before the focus is stored, so its activation messages come ahead of
    // WM_KILLFOCUS and WM_SETFOCUS. If a handler of those messages sets a focus of its own, the
    // store below replaces it.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (root && root != WindowState::Active()) SetActiveWindow(root);
  }
  // The state changes before the messages go out, so a handler that calls GetFocus already sees
  // the new window.
  WindowState::SetFocusWindow(hwnd);
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  if (WindowBackend* b = BackendFor(hwnd)) b->FocusChanged(hwnd);
  return previous;
}

HWND GetFocus() { return WindowState::Focus(); }

HWND SetActiveWindow(HWND hwnd) {
  if (Marshal(hwnd))
    return reinterpret_cast<HWND>(
        RunOnOwnerThread(hwnd, [=] { return reinterpret_cast<LRESULT>(SetActiveWindow(hwnd)); }));
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  // Active() names hwnd from here on, so a handler that calls SetActiveWindow(hwnd) again returns
  // at the next check instead of starting a second round.
  const HWND previous = WindowState::SetActiveWindowHandle(hwnd);
  if (previous == hwnd) return previous;
  // Deactivating with null leaves the foreground window as it was.
  if (hwnd) WindowState::SetForeground(hwnd);
  if (previous && IsWindow(previous)) {
    // The old window hears of the change before the new one, and each WM_ACTIVATE carries the
    // other window in lParam. The backend is told last.
    SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd) {
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    if (WindowBackend* b = BackendFor(hwnd)) b->Activated(hwnd);
  }
  return previous;
}

HWND GetActiveWindow() { return WindowState::Active(); }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  // A child's handle activates its top-level window. TRUE means that the handle was valid, even if
  // that window was active already.
  SetActiveWindow(GetAncestor(hwnd, GA_ROOT));
  return TRUE;
}

HWND GetForegroundWindow() { return WindowState::Foreground(); }

HWND SetCapture(HWND hwnd) {
  // The swap comes first, so the loser's WM_CAPTURECHANGED handler finds the new owner in
  // GetCapture. A window that takes the capture again gets no message, but the backend is still
  // called.
  const HWND previous = WindowState::SetCaptureWindow(hwnd);
  if (previous && previous != hwnd && IsWindow(previous))
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  if (WindowBackend* b = BackendFor(hwnd)) b->CaptureChanged(hwnd);
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = WindowState::SetCaptureWindow(nullptr);
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  if (WindowBackend* b = GetWindowBackend()) b->CaptureChanged(nullptr);
  return TRUE;
}

HWND GetCapture() { return WindowState::Capture(); }

// ---- Screens ---------------------------------------------------------------------------------

namespace {

// The shift by one keeps null free for "no monitor"; GetMonitorInfoW undoes it. A handle is just a
// position in the current list, so it can mean another screen once the list changes.
HMONITOR MonitorHandle(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// The shared area in pixels; rectangles that merely touch give 0. For 0...100 by 0...100 against
// 90...190 by 95...195 it is 10 * 5 = 50.
LONG Overlap(const RECT& a, const RECT& b) {
  const LONG w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const LONG h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Horizontal plus vertical steps to the nearest pixel of r, 0 inside. right and bottom lie outside
// the rectangle, hence the + 1: with right = 1920, x = 1920 is 1 away.
LONG Distance(const RECT& r, POINT p) {
  const LONG dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  const LONG dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx + dy;
}

// The largest overlap wins, and on a tie the earlier monitor, since the comparison is strict.
// flags matter only when nothing overlaps: they choose null, the first monitor or, for other
// values, the one nearest to the rectangle's centre.
HMONITOR MonitorForRect(const RECT& rect, DWORD flags) {
  const auto monitors = WindowState::Monitors();
  size_t best = 0;
  LONG bestArea = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const LONG area = Overlap(monitors[i].rcMonitor, rect);
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  if (bestArea > 0) return MonitorHandle(best);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(0);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  LONG bestDistance = INT32_MAX;
  for (size_t i = 0; i < monitors.size(); ++i)
    if (LONG d = Distance(monitors[i].rcMonitor, centre); d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  return MonitorHandle(best);
}

}  // namespace

int GetSystemMetrics(int index) {
  const auto monitors = WindowState::Monitors();
  // front() needs at least one monitor in the list, and the first one is taken as the primary, as
  // with MonitorHandle(0).
  const RECT& primary = monitors.front().rcMonitor;
  // Grows to the box around all screens. With 1920x1080 at (0, 0) and 1280x1024 at (-1280, 0),
  // left is -1280, the virtual width 3200 and the height 1080.
  RECT all = primary;
  for (const auto& m : monitors) {
    all.left = std::min(all.left, m.rcMonitor.left);
    all.top = std::min(all.top, m.rcMonitor.top);
    all.right = std::max(all.right, m.rcMonitor.right);
    all.bottom = std::max(all.bottom, m.rcMonitor.bottom);
  }
  constexpr int kCaption = 23;
  switch (index) {
    case SM_CXSCREEN: return primary.right - primary.left;
    case SM_CYSCREEN: return primary.bottom - primary.top;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYCAPTION: return kCaption;
    case SM_XVIRTUALSCREEN: return all.left;
    case SM_YVIRTUALSCREEN: return all.top;
    case SM_CXVIRTUALSCREEN: return all.right - all.left;
    case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
    case SM_CMONITORS: return static_cast<int>(monitors.size());
    case SM_CXFULLSCREEN: return monitors.front().rcWork.right - monitors.front().rcWork.left;
    // The work area less the caption: 1040 rows of work area leave 1017.
    case SM_CYFULLSCREEN: return monitors.front().rcWork.bottom - monitors.front().rcWork.top - kCaption;
    default: return 0;
  }
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorHandle(0);
  // An empty rectangle overlaps nothing, so its top left corner is looked up as a point instead.
  if (r.right <= r.left || r.bottom <= r.top) return MonitorFromPoint(POINT{r.left, r.top}, flags);
  return MonitorForRect(r, flags);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  // One pixel is the smallest area Overlap can count. The point (1920, 0) thus misses a screen
  // that spans 0...1920 and hits one that starts at 1920.
  return MonitorForRect(RECT{point.x, point.y, point.x + 1, point.y + 1}, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  return rect ? MonitorForRect(*rect, flags) : nullptr;
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  const auto monitors = WindowState::Monitors();
  const auto index = reinterpret_cast<std::uintptr_t>(monitor);
  // Index 0 is the null handle; one beyond the list can come from a time with more monitors.
  if (!info || index == 0 || index > monitors.size()) return FALSE;
  // The assignment overwrites the whole structure, so the caller's cbSize is put aside and
  // restored.
  const DWORD size = info->cbSize;
  *info = monitors[index - 1];
  info->cbSize = size;
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  const auto monitors = WindowState::Monitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    // proc gets a pointer to this local copy, valid during the call. It holds the monitor's full
    // rectangle even when clip covers just a part.
    RECT r = monitors[i].rcMonitor;
    if (clip && !Overlap(r, *clip)) continue;
    if (!proc(MonitorHandle(i), dc, &r, lParam)) break;
  }
  return TRUE;
}

// ---- Pointer -----------------------------------------------------------------------------------

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  if (WindowBackend* b = GetWindowBackend(); b && b->GetCursorPos(point)) return TRUE;
  *point = POINT{g_cursorX.load(), g_cursorY.load()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  g_cursorX.store(x);
  g_cursorY.store(y);
  if (WindowBackend* b = GetWindowBackend()) b->SetCursorPos(x, y);
  return TRUE;
}

namespace {

// The deepest visible window under a screen point, topmost first, on the model.
HWND ModelWindowFromPoint(POINT point) {
  // The lock stays for the whole walk, because the Window pointers and child lists are read
  // straight from the table.
  auto& table = WindowTable::Instance();
  std::lock_guard lock(table.Mutex());
  // The lambda receives itself as self in order to recurse. origin is the parent's screen
  // position, to which the child's rect is added: a child at (10, 10) in a window at (100, 100) is
  // tested from (110, 110). A hidden or minimized window is skipped together with its children,
  // and the first hit ends the search among its siblings.
  auto hit = [&](const std::vector<HWND>& candidates, POINT origin, auto&& self) -> HWND {
    for (HWND h : candidates) {
      Window* w = table.FindLocked(h);
      if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
      const RECT r{origin.x + w->rect.left, origin.y + w->rect.top, origin.x + w->rect.right,
                   origin.y + w->rect.bottom};
      if (point.x < r.left || point.x >= r.right || point.y < r.top || point.y >= r.bottom) continue;
      HWND inner = self(w->children, POINT{r.left, r.top}, self);
      return inner ? inner : h;
    }
    return nullptr;
  };
  return hit(table.TopLevelLocked(), POINT{}, hit);
}

}  // namespace

HWND WindowFromPoint(POINT point) {
  if (WindowBackend* b = GetWindowBackend())
    if (HWND h = b->WindowFromPoint(point)) return h;
  return ModelWindowFromPoint(point);
}

// The backend posts WM_MOUSELEAVE/WM_MOUSEHOVER itself; the request always succeeds.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) { return tme && IsWindow(tme->hwndTrack) ? TRUE : FALSE; }

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  // Cursors are known by integer id alone; a name given as a string yields null.
  if (!IS_INTRESOURCE(name)) return nullptr;
  // The handle is the id with bit 16 set, so no resource is loaded: 0x7F00 becomes 0x17F00.
  return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x10000u | reinterpret_cast<std::uintptr_t>(name)));
}

// Reverses LoadCursorW: 0x17F00 gives 0x7F00. Handles with any other upper part, null among them,
// give 0.
WORD ResourceIdOfHandle(HICON handle) {
  const auto v = reinterpret_cast<std::uintptr_t>(handle);
  return (v >> 16) == 1 ? static_cast<WORD>(v & 0xFFFF) : 0;
}

// The shape shows at once (a mouse handler's SetCursor holds until the next WM_SETCURSOR).
HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = g_cursor.exchange(cursor);
  // A null cursor is stored, but the shape on screen stays as it is.
  if (DesktopBackend* desktop = GetDesktopBackend(); desktop && cursor) desktop->SetPointerShape(cursor);
  return old;
}
HCURSOR GetCursor() { return g_cursor.load(); }

// ---- Keyboard -------------------------------------------------------------------------------------

SHORT GetKeyState(int virtualKey) { return WindowState::KeyState(virtualKey); }
// Reads the same model state as GetKeyState, so it is as recent as the last SetKey.
SHORT GetAsyncKeyState(int virtualKey) { return WindowState::KeyState(virtualKey); }

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The model's entry is made first and taken back if the backend refuses, so a failed call leaves
  // no hot key behind. A null hwnd is accepted.
  if (!WindowState::AddHotKey(hwnd, id, modifiers, virtualKey)) {
    SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
    return FALSE;
  }
  if (WindowBackend* b = GetWindowBackend(); b && !b->RegisterHotKey(hwnd, id, modifiers, virtualKey)) {
    WindowState::RemoveHotKey(hwnd, id);
    SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
    return FALSE;
  }
  return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
  // The model decides whether the hot key exists; the backend is not asked about one it does not
  // know.
  if (!WindowState::RemoveHotKey(hwnd, id)) {
    SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
    return FALSE;
  }
  if (WindowBackend* b = GetWindowBackend()) b->UnregisterHotKey(hwnd, id);
  return TRUE;
}

// ---- Message boxes -------------------------------------------------------------------------------

// Without a display the text goes to stderr and the box's default (first) button is the answer.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::wstring t = text ? text : L"";
  const std::wstring c = caption ? caption : L"";
  if (WindowBackend* b = GetWindowBackend())
    if (int r = b->MessageBox(owner, t, c, type)) return r;
  std::fprintf(stderr, "[%s] %s\n", Utf8::FromWide(c).c_str(), Utf8::FromWide(t).c_str());
  // The mask drops the icon and default-button flags: 0x24 leaves 4, which is MB_YESNO.
  return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}
