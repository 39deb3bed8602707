// Visibility, geometry, z-order, enabled state and painting of the window model. Changes run on the
// owner thread (calls from other threads are marshalled there) and are mirrored to the backend.
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/WindowState.h"
#include "platform/win32/WindowTable.h"
#include "platform/win32/errhandlingapi.h"

#include <algorithm>

namespace {

WindowTable& Table() { return WindowTable::Instance(); }

WindowBackend* BackendFor(const Window& w) { return w.messageOnly ? nullptr : GetWindowBackend(); }

// Screen position of the client origin of w (client area = window area in the model).
POINT ClientOriginLocked(const Window* w) {
  POINT p{};
  while (w) {
    p.x += w->rect.left;
    p.y += w->rect.top;
    w = w->parent ? Table().FindLocked(w->parent) : nullptr;
  }
  return p;
}

bool Marshal(HWND hwnd) { return IsWindow(hwnd) && !IsOwnWindow(hwnd); }

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Moves hwnd in its sibling list as insertAfter says; returns whether anything changed.
void PlaceLocked(Window& w, HWND insertAfter) {
  auto* siblings = Table().SiblingsLocked(w);
  if (insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
  if (!siblings) return;
  std::erase(*siblings, w.handle);
  auto isTopmost = [](HWND h) {
    Window* s = Table().FindLocked(h);
    return s && (s->exStyle & WS_EX_TOPMOST);
  };
  auto firstNonTopmost = std::find_if_not(siblings->begin(), siblings->end(), isTopmost);
  if (insertAfter == HWND_TOPMOST || (insertAfter == HWND_TOP && (w.exStyle & WS_EX_TOPMOST))) {
    siblings->insert(siblings->begin(), w.handle);
  } else if (insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) {
    siblings->insert(firstNonTopmost, w.handle);
  } else if (insertAfter == HWND_BOTTOM) {
    siblings->push_back(w.handle);
  } else {
    auto it = std::find(siblings->begin(), siblings->end(), insertAfter);
    siblings->insert(it == siblings->end() ? firstNonTopmost : it + 1, w.handle);
  }
}

}  // namespace

// ---- Visibility ---------------------------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  if (Marshal(hwnd)) return static_cast<BOOL>(RunOnOwnerThread(hwnd, [=] { return ShowWindow(hwnd, cmdShow); }));
  auto w = Table().Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool wasVisible, wasMin, wasMax, topLevel;
  RECT oldRect;
  {
    std::lock_guard lock(Table().Mutex());
    wasVisible = (w->style & WS_VISIBLE) != 0;
    wasMin = (w->style & WS_MINIMIZE) != 0;
    wasMax = (w->style & WS_MAXIMIZE) != 0;
    topLevel = !w->parent;
    oldRect = w->rect;
  }
  bool visible = true, minimized = wasMin, maximized = wasMax;
  switch (cmdShow) {
    case SW_HIDE: visible = false; break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: minimized = true; break;
    case SW_SHOWMAXIMIZED: minimized = false; maximized = true; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: minimized = maximized = false; break;
    default: break;  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE keep the state
  }
  if (visible != wasVisible) SendMessageW(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  RECT newRect = oldRect;
  {
    std::lock_guard lock(Table().Mutex());
    if (!Table().FindLocked(hwnd)) return wasVisible;
    if (!wasMin && !wasMax && (minimized || maximized)) w->restoreRect = w->rect;
    if (maximized && !wasMax && topLevel) w->rect = WindowState::PrimaryWorkArea();
    if (!minimized && !maximized && (wasMin || wasMax)) w->rect = w->restoreRect;
    w->style = (w->style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE)) | (visible ? WS_VISIBLE : 0) |
               (minimized ? WS_MINIMIZE : 0) | (maximized ? WS_MAXIMIZE : 0);
    newRect = w->rect;
  }
  WindowBackend* b = BackendFor(*w);
  if (b) {
    b->ShownChanged(hwnd, visible, cmdShow);
    if (!SameRect(oldRect, newRect)) b->GeometryChanged(hwnd, newRect);
  }
  if (minimized != wasMin || maximized != wasMax || !SameRect(oldRect, newRect)) {
    const WPARAM kind = minimized ? SIZE_MINIMIZED : maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    if (oldRect.left != newRect.left || oldRect.top != newRect.top)
      SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(newRect.left), static_cast<WORD>(newRect.top)));
    SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(Width(newRect)), static_cast<WORD>(Height(newRect))));
  }
  const bool activates = visible && topLevel && !minimized && cmdShow != SW_SHOWNA &&
                         cmdShow != SW_SHOWNOACTIVATE && !wasVisible;
  if (activates) SetActiveWindow(hwnd);
  if (!visible && WindowState::Active() == hwnd) WindowState::SetActiveWindowHandle(nullptr);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return FALSE;
  for (; w; w = w->parent ? Table().FindLocked(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE; }
BOOL IsZoomed(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (Marshal(hwnd)) return static_cast<BOOL>(RunOnOwnerThread(hwnd, [=] { return EnableWindow(hwnd, enable); }));
  auto w = Table().Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled;
  {
    std::lock_guard lock(Table().Mutex());
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (WindowBackend* b = BackendFor(*w)) b->EnabledChanged(hwnd, enable != FALSE);
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// ---- Position and size ---------------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (Marshal(hwnd))
    return static_cast<BOOL>(RunOnOwnerThread(hwnd, [=] { return SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags); }));
  auto w = Table().Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WINDOWPOS wp;
  wp.hwnd = hwnd;
  wp.hwndInsertAfter = insertAfter;
  wp.x = x;
  wp.y = y;
  wp.cx = cx;
  wp.cy = cy;
  wp.flags = flags;
  RECT old;
  {
    std::lock_guard lock(Table().Mutex());
    old = w->rect;
  }
  if (flags & SWP_NOMOVE) {
    wp.x = old.left;
    wp.y = old.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = Width(old);
    wp.cy = Height(old);
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  const bool show = (wp.flags & SWP_SHOWWINDOW) != 0, hide = (wp.flags & SWP_HIDEWINDOW) != 0;
  const bool zorder = !(wp.flags & SWP_NOZORDER);
  RECT now;
  bool visibilityChanged = false;
  {
    std::lock_guard lock(Table().Mutex());
    if (!Table().FindLocked(hwnd)) return FALSE;
    w->rect = RECT{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
    now = w->rect;
    if (zorder) PlaceLocked(*w, wp.hwndInsertAfter);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (show) w->style |= WS_VISIBLE;
    if (hide) w->style &= ~WS_VISIBLE;
    visibilityChanged = wasVisible != ((w->style & WS_VISIBLE) != 0);
  }
  if (old.left == now.left && old.top == now.top) wp.flags |= SWP_NOMOVE;
  if (Width(old) == Width(now) && Height(old) == Height(now)) wp.flags |= SWP_NOSIZE;
  if (WindowBackend* b = BackendFor(*w)) {
    if (!SameRect(old, now)) b->GeometryChanged(hwnd, now);
    if (zorder) b->ZOrderChanged(hwnd, wp.hwndInsertAfter);
    if (visibilityChanged) b->ShownChanged(hwnd, show, show ? SW_SHOWNA : SW_HIDE);
  }
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  POINT origin = ClientOriginLocked(w);
  *rect = RECT{origin.x, origin.y, origin.x + Width(w->rect), origin.y + Height(w->rect)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = RECT{0, 0, Width(w->rect), Height(w->rect)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return FALSE;
  const POINT o = ClientOriginLocked(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return FALSE;
  const POINT o = ClientOriginLocked(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT offset{};
  {
    std::lock_guard lock(Table().Mutex());
    Window* a = from ? Table().FindLocked(from) : nullptr;
    Window* b = to ? Table().FindLocked(to) : nullptr;
    if ((from && !a) || (to && !b)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    const POINT oa = a ? ClientOriginLocked(a) : POINT{};
    const POINT ob = b ? ClientOriginLocked(b) : POINT{};
    offset = POINT{oa.x - ob.x, oa.y - ob.y};
  }
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += offset.x;
    points[i].y += offset.y;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<int>(MAKELPARAM(static_cast<WORD>(offset.x), static_cast<WORD>(offset.y)));
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  if (Marshal(hwnd))
    return static_cast<BOOL>(RunOnOwnerThread(hwnd, [=] { return SetLayeredWindowAttributes(hwnd, key, alpha, flags); }));
  auto w = Table().Find(hwnd);
  if (!w) return FALSE;
  if (WindowBackend* b = BackendFor(*w)) b->LayeredChanged(hwnd, key, alpha, flags);
  return TRUE;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
  if (Marshal(hwnd)) return static_cast<BOOL>(RunOnOwnerThread(hwnd, [=] { return FlashWindow(hwnd, invert); }));
  auto w = Table().Find(hwnd);
  if (!w) return FALSE;
  if (WindowBackend* b = BackendFor(*w)) b->Flash(hwnd, invert != FALSE);
  return FALSE;  // "was not active before": the model has no caption state
}

// ---- Painting -------------------------------------------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
  if (!hwnd) return FALSE;  // the whole desktop: nothing of ours to repaint
  if (Marshal(hwnd)) {
    // Asynchronous, as on Windows: the owner repaints when it gets round to it.
    RECT copy = rect ? *rect : RECT{};
    const bool whole = rect == nullptr;
    auto message = std::make_shared<SentMessage>();
    message->hwnd = hwnd;
    message->call = [hwnd, copy, whole] { return InvalidateRect(hwnd, whole ? nullptr : &copy, TRUE); };
    std::shared_ptr<ThreadQueue> queue;
    {
      std::lock_guard lock(Table().Mutex());
      if (Window* w = Table().FindLocked(hwnd)) queue = w->queue.lock();
    }
    return queue && queue->Enqueue(message) ? TRUE : FALSE;
  }
  auto w = Table().Find(hwnd);
  if (!w) return FALSE;
  if (WindowBackend* b = BackendFor(*w); b && b->Invalidate(hwnd, rect)) return TRUE;
  {
    std::lock_guard lock(Table().Mutex());
    const RECT whole{0, 0, Width(w->rect), Height(w->rect)};
    const RECT add = rect ? *rect : whole;
    if (w->invalid) {
      w->updateRect.left = std::min(w->updateRect.left, add.left);
      w->updateRect.top = std::min(w->updateRect.top, add.top);
      w->updateRect.right = std::max(w->updateRect.right, add.right);
      w->updateRect.bottom = std::max(w->updateRect.bottom, add.bottom);
    } else {
      w->updateRect = add;
      w->invalid = true;
    }
  }
  if (auto q = w->queue.lock()) q->RequestPaint(hwnd);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  auto w = Table().Find(hwnd);
  if (!w) return FALSE;
  {
    std::lock_guard lock(Table().Mutex());
    w->invalid = false;
    w->updateRect = RECT{};
  }
  if (auto q = w->queue.lock()) q->PaintDone(hwnd);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  auto w = Table().Find(hwnd);
  if (!w) return FALSE;
  bool invalid;
  {
    std::lock_guard lock(Table().Mutex());
    invalid = w->invalid;
  }
  if (invalid) SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  auto w = Table().Find(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  {
    std::lock_guard lock(Table().Mutex());
    ps->rcPaint = w->invalid ? w->updateRect : RECT{0, 0, Width(w->rect), Height(w->rect)};
    ps->fErase = TRUE;
  }
  ValidateRect(hwnd, nullptr);
  WindowBackend* b = BackendFor(*w);
  ps->hdc = b ? b->GetDC(hwnd) : nullptr;
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  auto w = Table().Find(hwnd);
  if (!w || !ps) return FALSE;
  if (ps->hdc)
    if (WindowBackend* b = BackendFor(*w)) b->ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  WindowBackend* b = GetWindowBackend();
  return b && hwnd && !IsMessageOnlyWindow(hwnd) ? b->GetDC(hwnd) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!dc) return 0;
  if (WindowBackend* b = GetWindowBackend()) b->ReleaseDC(hwnd, dc);
  return 1;
}
