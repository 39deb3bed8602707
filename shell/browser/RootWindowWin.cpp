#include "shell/browser/RootWindowWin.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "app/Log.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/Controls.h"
#include "platform/win32/DialogBox.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/Menu.h"
#include "platform/win32/RegionOps.h"
#include "platform/win32/StringTable.h"
#include "platform/win32/WindowPlacement.h"
#include "platform/win32/WindowProperties.h"
#include "platform/win32/libloaderapi.h"
#include "shell/browser/BrowserWindowOsrWin.h"
#include "shell/browser/BrowserWindowStdWin.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/TempWindowWin.h"
#include "shell/browser/TestRunner.h"
#include "shell/browser/UtilWin.h"
#include "shell/browser/WindowTest.h"

namespace client {

namespace {

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr wchar_t kParentWndProc[] = L"CefParentWndProc";
constexpr wchar_t kDraggableRegion[] = L"CefDraggableRegion";

[[noreturn]] void CheckFailed(const wchar_t* what) {
  WriteLog((std::wstring(L"Check failed: ") + what + L".").c_str(), 1);
  std::abort();
}

// The frame's menu, title, class name and About box. The menu items carry the ids the command
// handler takes (Find and the test commands), bound by their labels.
void AddResources() {
  static std::once_flag once;
  std::call_once(once, [] {
    StringTable::Add(RootWindowWin::kTitleId, L"vekoshell");
    StringTable::Add(RootWindowWin::kClassNameId, L"VEKOSHELL");
    using Item = MenuResources::Item;
    auto item = [](const wchar_t* text, UINT id) { return Item{text, id, {}, false}; };
    Item separator;
    separator.separator = true;
    MenuResources::Add(
        RootWindowWin::kMenuId,
        {Item{L"&File", 0, {item(L"&Find...", RootWindowWin::kFindId), separator, item(L"E&xit", RootWindowWin::kExitId)}, false},
         Item{L"&Help", 0, {item(L"&About ...", RootWindowWin::kAboutId)}, false},
         Item{L"Tests",
              0,
              {item(L"Get Source", test_runner::kTestGetSource), item(L"Get Text", test_runner::kTestGetText),
               item(L"Popup Window", test_runner::kTestWindowPopup), item(L"Request", test_runner::kTestRequest),
               item(L"Plugin Info", test_runner::kTestPluginInfo), item(L"Zoom In", test_runner::kTestZoomIn),
               item(L"Zoom Out", test_runner::kTestZoomOut), item(L"Zoom Reset", test_runner::kTestZoomReset),
               item(L"Begin Tracing", test_runner::kTestTracingBegin),
               item(L"End Tracing", test_runner::kTestTracingEnd), item(L"Print", test_runner::kTestPrint),
               item(L"Other Tests", test_runner::kTestOtherTests)},
              false}});
    DialogResources::Dialog about;
    about.title = L"About vekoshell";
    about.width = 260;
    about.height = 90;
    about.controls = {{L"STATIC", L"vekoshell, the browser test shell", -1, 0, RECT{12, 12, 248, 32}},
                      {L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON, RECT{176, 52, 248, 78}}};
    DialogResources::Add(RootWindowWin::kAboutDialogId, about);
  });
}

int ButtonWidth() {
  static const int width = ToDevicePixels(RootWindowWin::kButtonWidth, ScreenScaleFactor());
  return width;
}

int UrlBarHeight() {
  static const int height = ToDevicePixels(RootWindowWin::kUrlBarHeight, ScreenScaleFactor());
  return height;
}

// An ARGB colour as a Win32 colour (red and blue swap places).
COLORREF ToColorRef(cef_color_t color) {
  return static_cast<COLORREF>(((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16));
}

LRESULT CALLBACK DragRegionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kParentWndProc));
  if (!old) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = CallWindowProcW(old, hwnd, message, wParam, lParam);
  if (message == WM_NCHITTEST && result == HTCLIENT) {
    auto region = reinterpret_cast<HRGN>(GetPropW(hwnd, kDraggableRegion));
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(GetAncestor(hwnd, GA_ROOT), &point);
    if (region && PtInRegion(region, point.x, point.y)) result = HTTRANSPARENT;
  }
  return result;
}

BOOL CALLBACK SubclassChild(HWND child, LPARAM region) {
  if (GetPropW(child, kParentWndProc)) return TRUE;
  WNDPROC old = ReplaceWindowProc(child, DragRegionWindowProc);
  if (old) {
    SetPropW(child, kParentWndProc, reinterpret_cast<HANDLE>(old));
    SetPropW(child, kDraggableRegion, reinterpret_cast<HANDLE>(region));
  }
  return TRUE;
}

BOOL CALLBACK UnsubclassChild(HWND child, LPARAM) {
  if (auto old = reinterpret_cast<WNDPROC>(GetPropW(child, kParentWndProc))) ReplaceWindowProc(child, old);
  RemovePropW(child, kParentWndProc);
  RemovePropW(child, kDraggableRegion);
  return TRUE;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

CefRefPtr<RootWindow> RootWindow::Create() { return new RootWindowWin(); }

RootWindowWin::RootWindowWin() : draggableRegion_(CreateRectRgn(0, 0, 0, 0)) {}

RootWindowWin::~RootWindowWin() {
  DeleteObject(draggableRegion_);
  if (font_) DeleteObject(font_);
}

void RootWindowWin::Init(RootWindow::Delegate* delegate, bool withControls, bool withOsr, const CefRect& bounds,
                         const CefBrowserSettings& settings, const std::string& url) {
  delegate_ = delegate;
  withControls_ = withControls;
  withOsr_ = withOsr;
  startRect_ = RECT{bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height};
  CreateBrowserWindow(url);
  initialized_ = true;
  MainMessageLoop* loop = MainMessageLoop::Get();
  if (!loop || loop->CurrentlyOnMainThread()) {
    CreateRootWindow(settings);
  } else {
    CefRefPtr<RootWindow> self(this);
    loop->PostCallback([self, settings] { static_cast<RootWindowWin*>(self.get())->CreateRootWindow(settings); });
  }
}

RECT RootWindowWin::PopupStartRect(const CefPopupFeatures& features) {
  RECT rect{};
  if (features.xSet) rect.left = features.x;
  if (features.ySet) rect.top = features.y;
  if (features.widthSet) rect.right = rect.left + features.width;
  if (features.heightSet) rect.bottom = rect.top + features.height;
  return rect;
}

void RootWindowWin::InitForPopup(RootWindow::Delegate* delegate, bool withControls, bool withOsr,
                                 const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                                 CefRefPtr<CefClient>& client, CefBrowserSettings& settings) {
  delegate_ = delegate;
  withControls_ = withControls;
  withOsr_ = withOsr;
  isPopup_ = true;
  startRect_ = PopupStartRect(popupFeatures);
  CreateBrowserWindow(std::string());
  initialized_ = true;
  browserWindow_->PreparePopup(TempWindowWin::GetWindowHandle(), windowInfo, client, settings);
}

void RootWindowWin::Show(ShowMode mode) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, mode == ShowMinimized ? SW_SHOWMINIMIZED : mode == ShowMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

void RootWindowWin::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void RootWindowWin::SetBounds(int x, int y, size_t width, size_t height) {
  if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, static_cast<int>(width), static_cast<int>(height), SWP_NOZORDER);
}

void RootWindowWin::Close(bool force) {
  if (!hwnd_) return;
  if (force)
    DestroyWindow(hwnd_);
  else
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void RootWindowWin::SetScaleFactor(float scaleFactor) {
  if (browserWindow_) browserWindow_->SetScaleFactor(scaleFactor);
}

float RootWindowWin::ScaleFactor() const {
  return browserWindow_ ? browserWindow_->ScaleFactor() : ScreenScaleFactor();
}

CefRefPtr<CefBrowser> RootWindowWin::GetBrowser() const {
  return browserWindow_ ? browserWindow_->GetBrowser() : nullptr;
}

HWND RootWindowWin::ButtonControl(int id) const {
  switch (id) {
    case kBackId: return backHwnd_;
    case kForwardId: return forwardHwnd_;
    case kReloadId: return reloadHwnd_;
    case kStopId: return stopHwnd_;
    default: return nullptr;
  }
}

void RootWindowWin::CreateBrowserWindow(const std::string& startupUrl) {
  if (withOsr_) {
    OsrRendererSettings settings;
    if (MainContext* context = MainContext::Get()) context->FillOffscreenSettings(settings);
    browserWindow_ = std::make_unique<BrowserWindowOsrWin>(this, startupUrl, settings);
  } else {
    browserWindow_ = std::make_unique<BrowserWindowStdWin>(this, startupUrl);
  }
}

bool RootWindowWin::FrameRectFor(const RECT& start, bool withControls, RECT& frame) {
  if (start.right - start.left <= 0 || start.bottom - start.top <= 0) return false;
  frame = start;
  AdjustWindowRectEx(&frame, kFrameStyle, withControls ? TRUE : FALSE, 0);
  if (withControls) frame.bottom += UrlBarHeight();
  return true;
}

void RootWindowWin::CreateRootWindow(const CefBrowserSettings& settings) {
  AddResources();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring title = LoadResourceText(kTitleId);
  const std::wstring className = LoadResourceText(kClassNameId);

  static std::once_flag registered;
  std::call_once(registered, [&] {
    MainContext* context = MainContext::Get();
    WNDCLASSEXW wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RootWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(ToColorRef(context ? context->PageBackgroundColor() : 0xFFFFFFFF));
    wc.lpszClassName = className.c_str();
    RegisterClassExW(&wc);
  });

  findMessageId_ = RegisterWindowMessageW(FINDMSGSTRINGW);
  if (!findMessageId_) CheckFailed(L"find_message_id_");

  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
  RECT frame;
  if (FrameRectFor(startRect_, withControls_, frame)) {
    x = startRect_.left;
    y = startRect_.top;
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
  }
  hwnd_ = CreateWindowExW(0, className.c_str(), title.c_str(), kFrameStyle, x, y, width, height, nullptr, nullptr,
                          instance, nullptr);
  if (!hwnd_) CheckFailed(L"hwnd_");
  StoreWindowUserData(hwnd_, this);

  RECT client;
  GetClientRect(hwnd_, &client);
  if (withControls_) {
    // Set before the controls: the menu bar takes its height from the client area.
    SetMenu(hwnd_, LoadMenuW(instance, MAKEINTRESOURCEW(kMenuId)));
    GetClientRect(hwnd_, &client);
    font_ = CreateFontW(-ToDevicePixels(kFontHeight, ScreenScaleFactor()), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    const int buttonWidth = ButtonWidth(), barHeight = UrlBarHeight();
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON;
    struct Button {
      const wchar_t* text;
      int id;
      HWND* hwnd;
      const wchar_t* check;
    };
    const Button buttons[] = {{L"Back", kBackId, &backHwnd_, L"back_hwnd_"},
                              {L"Forward", kForwardId, &forwardHwnd_, L"forward_hwnd_"},
                              {L"Reload", kReloadId, &reloadHwnd_, L"reload_hwnd_"},
                              {L"Stop", kStopId, &stopHwnd_, L"stop_hwnd_"}};
    int left = 0;
    for (const Button& button : buttons) {
      *button.hwnd = CreateWindowExW(0, L"BUTTON", button.text, buttonStyle, left, 0, buttonWidth, barHeight, hwnd_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance, nullptr);
      if (!*button.hwnd) CheckFailed(button.check);
      SendMessageW(*button.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
      left += buttonWidth;
    }
    editHwnd_ = CreateWindowExW(0, L"EDIT", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER | ES_LEFT | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                left, 0, client.right - left, barHeight, hwnd_, nullptr, instance, nullptr);
    if (!editHwnd_) CheckFailed(L"edit_hwnd_");
    SendMessageW(editHwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    editWndProcOld_ = ReplaceWindowProc(editHwnd_, EditWndProc);
    StoreWindowUserData(editHwnd_, this);
    client.top += barHeight;
    if (!withOsr_) {
      if (HMENU menu = GetMenu(hwnd_)) {
        if (HMENU tests = GetSubMenu(menu, 2)) {
          RemoveMenu(tests, test_runner::kTestOsrFps, MF_BYCOMMAND);
          RemoveMenu(tests, test_runner::kTestOsrDsf, MF_BYCOMMAND);
        }
      }
    }
  }

  if (isPopup_) {
    browserWindow_->PlacePopup(hwnd_, client.left, client.top, client.right - client.left, client.bottom - client.top);
  } else {
    CefRefPtr<CefRequestContext> context = delegate_ ? delegate_->RequestContextFor(this) : nullptr;
    browserWindow_->CreateBrowser(hwnd_, client, settings, context.get());
  }
  Show(ShowNormal);
}

void RootWindowWin::OnSize(bool minimized) {
  if (minimized) {
    if (browserWindow_) browserWindow_->Hide();
    return;
  }
  if (browserWindow_) browserWindow_->Show();
  RECT rect;
  GetClientRect(hwnd_, &rect);
  if (withControls_ && editHwnd_) {
    const int barHeight = UrlBarHeight();
    const int x = rect.left + 4 * ButtonWidth();
    rect.top += barHeight;
    if (browserWindow_ && browserWindow_->GetWindowHandle()) {
      HDWP batch = BeginDeferWindowPos(2);
      batch = DeferWindowPos(batch, editHwnd_, nullptr, x, 0, rect.right - x, barHeight, SWP_NOZORDER);
      batch = DeferWindowPos(batch, browserWindow_->GetWindowHandle(), nullptr, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
      EndDeferWindowPos(batch);
    } else {
      SetWindowPos(editHwnd_, nullptr, x, 0, rect.right - x, barHeight, SWP_NOZORDER);
      if (browserWindow_) browserWindow_->SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
  } else if (browserWindow_) {
    browserWindow_->SetBounds(0, 0, rect.right, rect.bottom);
  }
}

void RootWindowWin::OnFocus() {
  if (browserWindow_) browserWindow_->SetFocus(true);
}

bool RootWindowWin::OnClose() {
  if (browserWindow_ && !browserWindow_->IsClosing()) {
    if (CefRefPtr<CefBrowser> browser = GetBrowser()) {
      browser->GetHost()->CloseBrowser(false);
      return true;  // the browser closes the frame when it is gone
    }
  }
  return false;
}

void RootWindowWin::OnCommand(UINT id, bool& handled) {
  handled = true;
  if (id >= static_cast<UINT>(test_runner::kTestFirst) && id <= static_cast<UINT>(test_runner::kTestLast)) {
    if (delegate_) delegate_->OnTestCommand(this, static_cast<int>(id));
    return;
  }
  CefRefPtr<CefBrowser> browser = GetBrowser();
  switch (id) {
    case kAboutId:
      OnAbout();
      break;
    case kExitId:
      if (delegate_) delegate_->OnExitCommand(this);
      break;
    case kBackId:
      if (browser) browser->GoBack();
      break;
    case kForwardId:
      if (browser) browser->GoForward();
      break;
    case kReloadId:
      if (browser) browser->Reload();
      break;
    case kStopId:
      if (browser) browser->StopLoad();
      break;
    case kFindId:
      OnFind();
      break;
    default:
      handled = false;
  }
}

void RootWindowWin::OnAbout() {
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAboutDialogId), hwnd_, AboutDialogProc, 0);
}

void RootWindowWin::OnFind() {
  if (findHwnd_) {
    SetFocus(findHwnd_);
    return;
  }
  findState_ = FINDREPLACEW{};
  findState_.lStructSize = sizeof(findState_);
  findState_.hwndOwner = hwnd_;
  findState_.lpstrFindWhat = findBuffer_;
  findState_.wFindWhatLen = sizeof(findBuffer_);
  findState_.Flags = FR_HIDEWHOLEWORD | FR_DOWN;
  findHwnd_ = FindTextW(&findState_);
  if (!findHwnd_) return;
  findWndProcOld_ = ReplaceWindowProc(findHwnd_, FindWndProc);
  StoreWindowUserData(findHwnd_, this);
}

void RootWindowWin::OnFindEvent() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (findState_.Flags & FR_DIALOGTERM) {
    if (browser) {
      browser->GetHost()->StopFinding(true);
      findWhatLast_.clear();
      findNext_ = false;
    }
  } else if ((findState_.Flags & FR_FINDNEXT) && browser) {
    const bool matchCase = (findState_.Flags & FR_MATCHCASE) != 0;
    const std::wstring findWhat = findState_.lpstrFindWhat ? findState_.lpstrFindWhat : L"";
    if (matchCase != findMatchCaseLast_ || findWhat != findWhatLast_) {
      if (!findWhat.empty()) {
        browser->GetHost()->StopFinding(true);
        findNext_ = false;
      }
      findMatchCaseLast_ = matchCase;
      findWhatLast_ = findWhat;
    }
    browser->GetHost()->Find(0, CefString(findWhat), (findState_.Flags & FR_DOWN) != 0, matchCase, findNext_);
    findNext_ = true;
  }
}

std::wstring RootWindowWin::EditLine(HWND edit) {
  wchar_t buffer[kMaxUrlLength + 1] = {};
  *reinterpret_cast<WORD*>(buffer) = kMaxUrlLength;
  const LRESULT count = SendMessageW(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer));
  // The line is not terminated: it ends at the count.
  if (count <= 0) return std::wstring();
  return std::wstring(buffer, static_cast<size_t>(std::min<LRESULT>(count, kMaxUrlLength)));
}

void RootWindowWin::LoadUrlFromEdit() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (!browser) return;
  const std::wstring url = EditLine(editHwnd_);
  if (!url.empty()) browser->GetMainFrame()->LoadURL(CefString(url));
}

void RootWindowWin::OnDestroyed() {
  windowDestroyed_ = true;
  NotifyDestroyedIfDone();
}

void RootWindowWin::NotifyDestroyedIfDone() {
  if (!windowDestroyed_ || !browserDestroyed_ || goneReported_) return;
  goneReported_ = true;
  // The delegate drops its reference, which may be the last one: this object stays alive until
  // the call is over.
  CefRefPtr<RootWindow> self(this);
  if (delegate_) delegate_->OnRootWindowGone(this);
}

void RootWindowWin::OnBrowserReady(CefRefPtr<CefBrowser>) {
  if (isPopup_ && !hwnd_) {
    CefBrowserSettings settings;
    CreateRootWindow(settings);
  }
}

void RootWindowWin::OnBrowserWindowGone() {
  CefRefPtr<RootWindow> self(this);
  browserWindow_.reset();
  if (hwnd_) Close(true);
  browserDestroyed_ = true;
  NotifyDestroyedIfDone();
}

void RootWindowWin::OnAddressChanged(const std::string& url) {
  if (editHwnd_) SetWindowTextW(editHwnd_, CefString(url).ToWString().c_str());
}

void RootWindowWin::OnTitleChanged(const std::string& title) {
  if (hwnd_) SetWindowTextW(hwnd_, CefString(title).ToWString().c_str());
}

void RootWindowWin::OnFullscreenChanged(bool fullscreen) {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (!browser) return;
  if (fullscreen)
    window_test::Maximize(browser);
  else
    window_test::Restore(browser);
}

void RootWindowWin::OnLoadingChanged(bool isLoading, bool canGoBack, bool canGoForward) {
  if (!withControls_) return;
  EnableWindow(backHwnd_, canGoBack);
  EnableWindow(forwardHwnd_, canGoForward);
  EnableWindow(reloadHwnd_, !isLoading);
  EnableWindow(stopHwnd_, isLoading);
  EnableWindow(editHwnd_, TRUE);
}

void RootWindowWin::OnDragRegionsChanged(const std::vector<CefDraggableRegion>& regions) {
  SetRectRgn(draggableRegion_, 0, 0, 0, 0);
  for (const CefDraggableRegion& region : regions) {
    HRGN part = CreateRectRgn(region.bounds.x, region.bounds.y, region.bounds.x + region.bounds.width,
                              region.bounds.y + region.bounds.height);
    CombineRgn(draggableRegion_, draggableRegion_, part, region.draggable ? RGN_OR : RGN_DIFF);
    DeleteObject(part);
  }
  if (!hwnd_) return;
  if (regions.empty())
    EnumChildWindows(hwnd_, UnsubclassChild, 0);
  else
    EnumChildWindows(hwnd_, SubclassChild, reinterpret_cast<LPARAM>(draggableRegion_));
}

LRESULT CALLBACK RootWindowWin::RootWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = GetUserDataPtr<RootWindowWin*>(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);

  if (message == self->findMessageId_ && message != 0) {
    if (reinterpret_cast<FINDREPLACEW*>(lParam) != &self->findState_) CheckFailed(L"lpfr == &self->find_state_");
    self->OnFindEvent();
    return 0;
  }
  switch (message) {
    case WM_COMMAND: {
      bool handled = false;
      self->OnCommand(LOWORD(wParam), handled);
      if (handled) return 0;
      break;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
      self->OnFocus();
      return 0;
    case WM_SIZE:
      self->OnSize(wParam == SIZE_MINIMIZED);
      break;
    case WM_MOVING:
    case WM_MOVE:
      if (CefRefPtr<CefBrowser> browser = self->GetBrowser()) browser->GetHost()->NotifyMoveOrResizeStarted();
      return 0;
    case WM_ERASEBKGND:
      if (self->GetBrowser()) return 0;
      break;
    case WM_CLOSE:
      if (self->OnClose()) return 0;
      break;
    case WM_NCHITTEST: {
      LRESULT hit = DefWindowProcW(hwnd, message, wParam, lParam);
      if (hit == HTCLIENT) {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(hwnd, &point);
        if (PtInRegion(self->draggableRegion_, point.x, point.y)) hit = HTCAPTION;
      }
      return hit;
    }
    case WM_NCDESTROY: {
      StoreWindowUserData(hwnd, nullptr);
      if (HMENU menu = GetMenu(hwnd)) {
        SetMenu(hwnd, nullptr);
        DestroyMenu(menu);
      }
      self->hwnd_ = nullptr;
      self->OnDestroyed();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK RootWindowWin::EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = GetUserDataPtr<RootWindowWin*>(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CHAR:
      if (wParam == VK_RETURN) {
        self->LoadUrlFromEdit();
        return 0;
      }
      break;
    case WM_NCDESTROY: {
      WNDPROC old = self->editWndProcOld_;
      StoreWindowUserData(hwnd, nullptr);
      self->editHwnd_ = nullptr;
      return CallWindowProcW(old, hwnd, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallWindowProcW(self->editWndProcOld_, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK RootWindowWin::FindWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = GetUserDataPtr<RootWindowWin*>(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_ACTIVATE:
      if (MainMessageLoop* loop = MainMessageLoop::Get()) loop->SetActiveDialog(wParam == WA_INACTIVE ? nullptr : hwnd);
      return CallWindowProcW(self->findWndProcOld_, hwnd, message, wParam, lParam);
    case WM_NCDESTROY: {
      WNDPROC old = self->findWndProcOld_;
      StoreWindowUserData(hwnd, nullptr);
      self->findHwnd_ = nullptr;
      return CallWindowProcW(old, hwnd, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallWindowProcW(self->findWndProcOld_, hwnd, message, wParam, lParam);
}

}  // namespace client
