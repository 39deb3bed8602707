/*
 * Hosts a windowless browser in a Win32 child window. Window messages reach the object through the
 * window's user data and go on to the browser host; the engine's paints come back through OnPaint,
 * which uploads them, draws and swaps. The GL surface is created at the first paint or render, and
 * its context is current only for the length of each use. The engine counts in logical pixels
 * while the window and the renderer use device pixels, so points and sizes are converted where
 * they cross. Browser and window can each go first, so hwnd_, browser_ and gl_ are tested before
 * use.
 */
#include "shell/browser/OsrWindowWin.h"

#include <cstdlib>
#include <mutex>

#include "app/Log.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefTask.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/libloaderapi.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/UtilWin.h"

namespace client {

namespace {

constexpr wchar_t kClassName[] = L"Client_OsrWindow";

// Right and bottom edges are outside, so an empty rectangle contains no point.
bool InRect(const CefRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// Swaps red and blue and drops the top byte: 0xFF112233 becomes 0x00332211.
COLORREF ToColorRef(cef_color_t color) {
  return static_cast<COLORREF>(((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16));
}

}  // namespace

void ClickCounter::CancelIfStale(int x, int y, double timeMs, bool resetOnCancel) {
  // Half of the 4-pixel box is allowed to each side: 2 pixels away still counts, 3 does not.
  // Exactly 500 ms also still counts.
  cancelled_ = std::abs(x_ - x) > kDoubleClickWidth / 2 || std::abs(y_ - y) > kDoubleClickHeight / 2 ||
               timeMs - time_ > kDoubleClickTimeMs;
  if (cancelled_ && resetOnCancel) {
    count_ = 0;
    x_ = y_ = 0;
    time_ = 0;
  }
}

int ClickCounter::Down(int x, int y, int button, double timeMs) {
  CancelIfStale(x, y, timeMs, false);
  // The position stays that of the first click while the time follows the latest. A third click
  // may thus come 900 ms after the first, but must lie within 2 pixels of it.
  if (!cancelled_ && button == button_) {
    ++count_;
  } else {
    count_ = 1;
    x_ = x;
    y_ = y;
  }
  time_ = timeMs;
  button_ = button;
  return count_;
}

// The scale factor is read once here and stays fixed for the object's life.
OsrWindowWin::OsrWindowWin(Delegate* delegate, const OsrRendererSettings& settings)
    : delegate_(delegate), renderer_(settings), deviceScaleFactor_(ScreenScaleFactor()) {}

OsrWindowWin::~OsrWindowWin() { DestroyNativeWindow(); }

void OsrWindowWin::CreateBrowser(HWND parentHwnd, const RECT& rect, CefRefPtr<CefClient> handler,
                                 const CefBrowserSettings& settings, void* requestContext, const std::string& startupUrl) {
  // The window must exist first, since its handle goes into the window info. browser_ stays null
  // until OnAfterCreated stores it.
  CreateNativeWindow(parentHwnd, rect);
  CefWindowInfo windowInfo;
  windowInfo.SetAsWindowless(hwnd_, renderer_.Transparent());
  CefBrowserHost::CreateBrowser(windowInfo, handler, startupUrl, settings, requestContext);
}

// Serves a browser that existed before its window: OnAfterCreated posts no Show without a window,
// so it is done here.
void OsrWindowWin::ShowPopup(HWND parentHwnd, int x, int y, size_t width, size_t height) {
  CreateNativeWindow(parentHwnd, RECT{x, y, x + static_cast<int>(width), y + static_cast<int>(height)});
  if (browser_) browser_->GetHost()->WasResized();
  Show();
}

void OsrWindowWin::Show() {
  if (!browser_) return;
  if (hwnd_ && !IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOW);
  // The engine hears of visibility only when it changes; the focus event goes out on each call.
  if (hidden_) {
    browser_->GetHost()->WasHidden(false);
    hidden_ = false;
  }
  browser_->GetHost()->SendFocusEvent(true);
}

// Only the engine is told; the native window's own visibility is not touched here.
void OsrWindowWin::Hide() {
  if (!browser_) return;
  browser_->GetHost()->SendFocusEvent(false);
  if (!hidden_) {
    browser_->GetHost()->WasHidden(true);
    hidden_ = true;
  }
}

void OsrWindowWin::SetBounds(int x, int y, size_t width, size_t height) {
  // SWP_NOZORDER makes the null insert-after handle ignored. The new size comes back through
  // WM_SIZE to OnSize.
  if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, static_cast<int>(width), static_cast<int>(height), SWP_NOZORDER);
}

void OsrWindowWin::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

void OsrWindowWin::CreateNativeWindow(HWND parent, const RECT& rect) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  static std::once_flag registered;
  // The class is registered once per process, so the background colour of the first window's
  // renderer fills the brush for all later windows too.
  std::call_once(registered, [&] {
    WNDCLASSEXW wc = {};
    wc.lpfnWndProc = OsrWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(ToColorRef(renderer_.BackgroundColor()));
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  });
  hwnd_ = CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER,
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                          instance, nullptr);
  if (!hwnd_) {
    WriteLog(L"Check failed: hwnd_.", 1);
    std::abort();
  }
  // WM_SIZE sent during creation finds no user data and never reaches OnSize, so the requested
  // size is stored here until a later WM_SIZE replaces it.
  clientRect_ = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  StoreWindowUserData(hwnd_, this);
  if (delegate_) delegate_->OnOsrNativeWindowCreated(hwnd_);
}

// The surface goes before its window. Clearing the user data first keeps WM_DESTROY from reaching
// this object, so the CloseBrowser branch there runs only when something else, such as the parent,
// destroys the window.
void OsrWindowWin::DestroyNativeWindow() {
  DisableGl();
  if (hwnd_) {
    StoreWindowUserData(hwnd_, nullptr);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
}

// Does nothing once a surface exists. A failure leaves gl_ null, so the next paint tries again.
// The context is released at the end, and callers make it current themselves.
void OsrWindowWin::EnableGl() {
  if (gl_ || !hwnd_) return;
  gl_ = CreateGlSurface(hwnd_);
  if (!gl_ || !gl_->MakeCurrent()) {
    gl_.reset();
    return;
  }
  renderer_.Initialize();
  gl_->ReleaseCurrent();
}

void OsrWindowWin::DisableGl() {
  if (!gl_) return;
  if (gl_->MakeCurrent()) {
    // Cleanup needs the current context, so it comes before the surface is dropped.
    renderer_.Cleanup();
    gl_->ReleaseCurrent();
  }
  gl_.reset();
}

void OsrWindowWin::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  browser_ = browser;
  if (hwnd_) {
    // The task's reference keeps this object alive until Show has run; Show itself copes with a
    // browser that has closed meanwhile.
    CefRefPtr<OsrWindowWin> self(this);
    CefPostTask(TID_UI, CefCreateClosureTask([self] { self->Show(); }));
  }
}

void OsrWindowWin::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  // The cast requires that the client given to CreateBrowser is a ClientHandlerOsr.
  if (CefRefPtr<CefClient> client = browser ? browser->GetHost()->GetClient() : nullptr)
    static_cast<ClientHandlerOsr*>(client.get())->ReleaseOsrDelegate();
  browser_ = nullptr;
  DestroyNativeWindow();
}

bool OsrWindowWin::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  rect = CefRect(0, 0, ToLogicalPixels(clientRect_.right - clientRect_.left, deviceScaleFactor_),
                 ToLogicalPixels(clientRect_.bottom - clientRect_.top, deviceScaleFactor_));
  return true;
}

bool OsrWindowWin::GetScreenPoint(CefRefPtr<CefBrowser>, int viewX, int viewY, int& screenX, int& screenY) {
  // False tells the engine that there is no answer, as the window is gone.
  if (!hwnd_ || !IsWindow(hwnd_)) return false;
  POINT point{ToDevicePixels(viewX, deviceScaleFactor_), ToDevicePixels(viewY, deviceScaleFactor_)};
  ClientToScreen(hwnd_, &point);
  screenX = point.x;
  screenY = point.y;
  return true;
}

// The view is reported as the whole screen, at the same scale factor that the conversions here
// use.
bool OsrWindowWin::GetScreenInfo(CefRefPtr<CefBrowser> browser, CefScreenInfo& screenInfo) {
  if (!hwnd_ || !IsWindow(hwnd_)) return false;
  CefRect view;
  GetViewRect(browser, view);
  screenInfo.device_scale_factor = deviceScaleFactor_;
  screenInfo.rect = view;
  screenInfo.available_rect = view;
  return true;
}

void OsrWindowWin::OnPopupShow(CefRefPtr<CefBrowser> browser, bool show) {
  if (!show) {
    // The rectangles are cleared before the repaint is asked for, because a view paint requests
    // the popup again while its rectangle is not empty.
    renderer_.ClearPopupRects();
    if (browser) browser->GetHost()->Invalidate(PET_VIEW);
  }
  renderer_.OnPopupShow(show);
}

void OsrWindowWin::OnPopupSize(CefRefPtr<CefBrowser>, const CefRect& rect) {
  renderer_.OnPopupSize(CefRect(ToDevicePixels(rect.x, deviceScaleFactor_), ToDevicePixels(rect.y, deviceScaleFactor_),
                                ToDevicePixels(rect.width, deviceScaleFactor_),
                                ToDevicePixels(rect.height, deviceScaleFactor_)));
}

void OsrWindowWin::OnPaint(CefRefPtr<CefBrowser> browser, cef_paint_element_type_t type,
                           const CefRenderHandler::RectList& dirtyRects, const void* buffer, int width, int height) {
  // A nested call from the Invalidate below: the context is already current, so it only uploads.
  // Drawing, swapping and releasing are left to the outer call.
  if (paintingPopup_) {
    renderer_.OnPaint(type, dirtyRects, buffer, width, height);
    return;
  }
  EnableGl();
  if (!gl_ || !gl_->MakeCurrent()) return;
  renderer_.OnPaint(type, dirtyRects, buffer, width, height);
  if (type == PET_VIEW && renderer_.PopupRect().width > 0 && renderer_.PopupRect().height > 0) {
    // The flag covers only a popup paint delivered inside this Invalidate call. Without it the
    // nested paint would release the context that the outer one still needs.
    paintingPopup_ = true;
    if (browser) browser->GetHost()->Invalidate(PET_POPUP);
    paintingPopup_ = false;
  }
  renderer_.Render();
  gl_->SwapBuffers();
  gl_->ReleaseCurrent();
}

// Joins requests: moves at 0, 10 and 20 ms lead to one render, about 33 ms after the first. The
// task's reference keeps the object alive until then.
void OsrWindowWin::Invalidate() {
  if (renderTaskPending_) return;
  renderTaskPending_ = true;
  CefRefPtr<OsrWindowWin> self(this);
  CefPostDelayedTask(TID_UI, CefCreateClosureTask([self] { self->Render(); }), kRenderDelayMs);
}

void OsrWindowWin::Render() {
  // Cleared before any early return, or no later render could ever be queued.
  renderTaskPending_ = false;
  // The window may be gone by the time the delayed render comes.
  if (!hwnd_) return;
  EnableGl();
  if (!gl_ || !gl_->MakeCurrent()) return;
  renderer_.Render();
  gl_->SwapBuffers();
  gl_->ReleaseCurrent();
}

bool OsrWindowWin::IsOverPopup(int x, int y) const { return InRect(renderer_.PopupRect(), x, y); }

// With a popup asked for at y = -30 and fitted to y = 0, the point (50, 10) becomes (50, -20).
// Points outside the fitted popup stay as they are.
POINT OsrWindowWin::PopupOffsetPoint(const OsrRenderer& renderer, int x, int y) {
  if (InRect(renderer.PopupRect(), x, y)) {
    x += renderer.OriginalPopupRect().x - renderer.PopupRect().x;
    y += renderer.OriginalPopupRect().y - renderer.PopupRect().y;
  }
  return POINT{x, y};
}

void OsrWindowWin::OnMouseEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  CefRefPtr<CefBrowserHost> host = browser_ ? browser_->GetHost() : nullptr;
  // The cast to short keeps the sign: with the mouse captured, a point left of or above the window
  // is negative, and 0xFFF6 must read as -10.
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  // The popup shift is in device pixels, so it is applied before the conversion to logical ones.
  auto eventAt = [&](int px, int py) {
    const POINT p = PopupOffsetPoint(renderer_, px, py);
    CefMouseEvent event;
    event.x = ToLogicalPixels(p.x, deviceScaleFactor_);
    event.y = ToLogicalPixels(p.y, deviceScaleFactor_);
    event.modifiers = static_cast<std::uint32_t>(MouseEventFlags(wParam));
    return event;
  };
  const double now = static_cast<double>(GetMessageTime());
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Capture keeps moves and the release coming when the mouse is dragged out of the window.
      SetCapture(hwnd_);
      ::SetFocus(hwnd_);
      // Shift with a button turns the picture instead; neither the press nor its release reaches
      // the browser or the click counter.
      if (wParam & MK_SHIFT) {
        lastMousePos_ = currentMousePos_ = POINT{x, y};
        mouseRotation_ = true;
        return;
      }
      const cef_mouse_button_type_t button =
          message == WM_LBUTTONDOWN ? MBT_LEFT : message == WM_RBUTTONDOWN ? MBT_RIGHT : MBT_MIDDLE;
      const int count = clicks_.Down(x, y, button, now);
      if (host) {
        lastMouseDownOnView_ = !IsOverPopup(x, y);
        host->SendMouseClickEvent(eventAt(x, y), button, false, count);
      }
      return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // ReleaseCapture sends WM_CAPTURECHANGED at once. mouseRotation_ must still be set then, so
      // that the end of a rotation is not reported to the browser as lost capture.
      if (GetCapture() == hwnd_) ReleaseCapture();
      if (mouseRotation_) {
        mouseRotation_ = false;
        renderer_.SetSpin(0, 0);
        Invalidate();
        return;
      }
      if (!host) return;
      const bool popupMoved =
          renderer_.OriginalPopupRect().x != renderer_.PopupRect().x || renderer_.OriginalPopupRect().y != renderer_.PopupRect().y;
      // A press on the view can open a popup that fitting puts under the cursor. Its release is
      // dropped, or it would act on the popup.
      if (lastMouseDownOnView_ && IsOverPopup(x, y) && popupMoved) return;
      const cef_mouse_button_type_t button =
          message == WM_LBUTTONUP ? MBT_LEFT : message == WM_RBUTTONUP ? MBT_RIGHT : MBT_MIDDLE;
      // A drag of more than 2 pixels has reset the counter, so its release carries a count of 0.
      host->SendMouseClickEvent(eventAt(x, y), button, true, clicks_.Count());
      return;
    }
    case WM_MOUSEMOVE: {
      clicks_.CancelIfStale(x, y, now, true);
      if (mouseRotation_) {
        currentMousePos_ = POINT{x, y};
        renderer_.IncrementSpin(static_cast<float>(currentMousePos_.x - lastMousePos_.x),
                                static_cast<float>(currentMousePos_.y - lastMousePos_.y));
        // Each step adds only the distance since the last move: (100, 100) to (107, 95) adds 7 and
        // -5.
        lastMousePos_ = currentMousePos_;
        Invalidate();
        return;
      }
      // Windows reports a leave once per request, so tracking is asked for again at the first move
      // after each leave.
      if (!mouseTracking_) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd_;
        TrackMouseEvent(&tme);
        mouseTracking_ = true;
      }
      if (host) host->SendMouseMoveEvent(eventAt(x, y), false);
      return;
    }
    case WM_MOUSELEAVE: {
      clicks_.CancelIfStale(x, y, now, true);
      mouseTracking_ = false;
      if (!host) return;
      // WM_MOUSELEAVE carries no position, so the cursor is asked for it.
      POINT cursor;
      GetCursorPos(&cursor);
      ScreenToClient(hwnd_, &cursor);
      host->SendMouseMoveEvent(eventAt(cursor.x, cursor.y), true);
      return;
    }
    case WM_MOUSEWHEEL: {
      if (!host) return;
      // Wheel messages carry screen coordinates and go to the focused window, so a wheel turned
      // over another window is ignored.
      POINT screen{x, y};
      if (WindowFromPoint(screen) != hwnd_) return;
      ScreenToClient(hwnd_, &screen);
      // Signed: a notch towards the user is -120. With Shift it scrolls sideways.
      const int delta = static_cast<short>(HIWORD(wParam));
      if (wParam & MK_SHIFT)
        host->SendMouseWheelEvent(eventAt(screen.x, screen.y), delta, 0);
      else
        host->SendMouseWheelEvent(eventAt(screen.x, screen.y), 0, delta);
      return;
    }
    default:
      return;
  }
}

void OsrWindowWin::OnKeyEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!browser_) return;
  CefKeyEvent event;
  event.windows_key_code = static_cast<int>(wParam);
  event.native_key_code = static_cast<int>(lParam);
  event.is_system_key = message == WM_SYSCHAR || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
    event.type = KEYEVENT_RAWKEYDOWN;
  else if (message == WM_KEYUP || message == WM_SYSKEYUP)
    event.type = KEYEVENT_KEYUP;
  else
    event.type = KEYEVENT_CHAR;
  // wParam is a virtual key code for key downs and ups, but the character itself for WM_CHAR: the
  // A key gives 0x41, then 0x61 for "a".
  if (event.type == KEYEVENT_CHAR) event.character = static_cast<char16_t>(wParam);
  event.modifiers = static_cast<std::uint32_t>(KeyEventFlags(wParam, lParam));
  browser_->GetHost()->SendKeyEvent(event);
}

void OsrWindowWin::OnSize() {
  // The rectangle is refreshed first because WasResized makes the engine ask GetViewRect for the
  // new size.
  GetClientRect(hwnd_, &clientRect_);
  if (gl_) gl_->Resize(clientRect_.right, clientRect_.bottom);
  if (browser_) browser_->GetHost()->WasResized();
}

// Without user data, before creation ends or after teardown, messages get default handling. Those
// handled with a break go on to DefWindowProcW as well.
LRESULT CALLBACK OsrWindowWin::OsrWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = GetUserDataPtr<OsrWindowWin*>(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_MOUSEWHEEL:
      self->OnMouseEvent(message, wParam, lParam);
      break;
    case WM_SIZE:
      self->OnSize();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (self->browser_) self->browser_->GetHost()->SendFocusEvent(message == WM_SETFOCUS);
      break;
    case WM_CAPTURECHANGED:
      if (!self->mouseRotation_ && self->browser_) self->browser_->GetHost()->SendCaptureLostEvent();
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      self->OnKeyEvent(message, wParam, lParam);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint mark the area as drawn, or WM_PAINT would keep coming. The pixels
      // arrive through OnPaint.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      if (self->browser_) self->browser_->GetHost()->Invalidate(PET_VIEW);
      return 0;
    }
    case WM_ERASEBKGND:
      // Once there is a browser, erasing would flash the background between frames.
      if (self->browser_) return 0;
      break;
    case WM_DESTROY:
      // The GL surface goes while its window is still there; a windowless browser does not end
      // with its window by itself.
      self->DisableGl();
      if (self->browser_) self->browser_->GetHost()->CloseBrowser(true);
      break;
    case WM_NCDESTROY:
      // The last message of the window: the handle is forgotten so that a render still queued
      // finds none.
      StoreWindowUserData(hwnd, nullptr);
      self->hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace client
