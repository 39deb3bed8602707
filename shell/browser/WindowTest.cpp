#include "shell/browser/WindowTest.h"

#include <sstream>

#include "platform/cef/CefBrowserHost.h"
#include "platform/win32/WindowPlacement.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/TestRunner.h"

namespace client::window_test {

namespace {

constexpr char kPosition[] = "WindowTest.Position";
constexpr char kMinimize[] = "WindowTest.Minimize";
constexpr char kMaximize[] = "WindowTest.Maximize";
constexpr char kRestore[] = "WindowTest.Restore";
// The name and its one separator.
constexpr std::string::size_type kValuesStart = sizeof(kPosition);

void OnMainThread(std::function<void()> work) {
  if (MainMessageLoop* loop = MainMessageLoop::Get()) loop->PostCallback(std::move(work));
}

// A window shows as minimised when its placement says SW_SHOWMINIMIZED, which is not the
// SW_MINIMIZE it was asked with.
bool IsMinimizedOrMaximized(UINT showCommand) {
  return showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED || showCommand == SW_MAXIMIZE;
}

}  // namespace

bool Handler::OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t, const CefString& request,
                      bool, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  if (!frame || !test_runner::IsTestPage(frame->GetURL().ToString(), "window")) return false;
  const std::string text = request.ToString();
  if (text.rfind(kPosition, 0) == 0) {
    const std::vector<int> values = ParsePosition(text);
    if (values.size() == 4)
      OnMainThread([browser, values] { SetPos(browser, values[0], values[1], values[2], values[3]); });
  } else if (text == kMinimize) {
    OnMainThread([browser] { Minimize(browser); });
  } else if (text == kMaximize) {
    OnMainThread([browser] { Maximize(browser); });
  } else if (text == kRestore) {
    OnMainThread([browser] { Restore(browser); });
  }
  callback->Success("");
  return true;
}

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers) { handlers.insert(new Handler()); }

std::vector<int> ParsePosition(const std::string& request) {
  std::vector<int> values;
  if (request.size() <= kValuesStart) return values;
  std::istringstream in(request.substr(kValuesStart));
  int value = 0;
  while (in >> value) {
    values.push_back(value);
    if (in.peek() == ',') in.ignore();
  }
  return values;
}

void FitToWorkArea(const CefRect& display, CefRect& window) {
  window.x += display.x;
  window.y += display.y;
  if (window.x < display.x) window.x = display.x;
  if (window.y < display.y) window.y = display.y;
  if (window.width < kMinimumSize) window.width = kMinimumSize;
  else if (window.width >= display.width) window.width = display.width;
  if (window.height < kMinimumSize) window.height = kMinimumSize;
  else if (window.height >= display.height) window.height = display.height;
  if (window.x + window.width >= display.x + display.width) window.x = display.x + display.width - window.width;
  if (window.y + window.height >= display.y + display.height) window.y = display.y + display.height - window.height;
}

HWND TopLevelWindowOf(CefRefPtr<CefBrowser> browser) {
  if (!browser) return nullptr;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  HWND window = host ? host->GetWindowHandle() : nullptr;
  return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

void SetWindowPosition(HWND window, int x, int y, int width, int height) {
  if (!window) return;
  WINDOWPLACEMENT placement;
  if (!GetWindowPlacement(window, &placement)) return;
  HMONITOR monitor = MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  const CefRect display(work.left, work.top, work.right - work.left, work.bottom - work.top);
  CefRect rect(x, y, width, height);
  FitToWorkArea(display, rect);
  if (IsMinimizedOrMaximized(placement.showCmd)) {
    placement.rcNormalPosition = RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    SetWindowPlacement(window, &placement);
    ShowWindow(window, SW_RESTORE);
  } else {
    SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER);
  }
}

void SetPos(CefRefPtr<CefBrowser> browser, int x, int y, int width, int height) {
  SetWindowPosition(TopLevelWindowOf(browser), x, y, width, height);
}

void Toggle(HWND window, int showCommand) {
  if (!window) return;
  WINDOWPLACEMENT placement;
  GetWindowPlacement(window, &placement);
  ShowWindow(window, static_cast<int>(placement.showCmd) == showCommand ? SW_RESTORE : showCommand);
}

void Minimize(CefRefPtr<CefBrowser> browser) { Toggle(TopLevelWindowOf(browser), SW_MINIMIZE); }
void Maximize(CefRefPtr<CefBrowser> browser) { Toggle(TopLevelWindowOf(browser), SW_MAXIMIZE); }
void Restore(CefRefPtr<CefBrowser> browser) {
  if (HWND window = TopLevelWindowOf(browser)) ShowWindow(window, SW_RESTORE);
}

}  // namespace client::window_test
