// The window test: the test page "http://tests/window" moves, sizes, minimises, maximises and
// restores the top-level window of its browser with queries; the window operations run on the
// main thread. The root window follows a page's full-screen requests with Maximize and Restore.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefTypes.h"
#include "platform/win32/winuser.h"

namespace client::window_test {

inline constexpr int kMinimumSize = 100;

class Handler : public CefMessageRouterBrowserSide::Handler {
 public:
  // UI thread; touches no window.
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId, const CefString& request,
               bool persistent, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;
};

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers);

// The integers of a position request ("WindowTest.Position" and one separator, then x,y,w,h); up to
// the first text that is no integer.
std::vector<int> ParsePosition(const std::string& request);
// Fits a window rectangle given relative to the display's corner into the display.
void FitToWorkArea(const CefRect& display, CefRect& window);

HWND TopLevelWindowOf(CefRefPtr<CefBrowser> browser);
// Main thread.
void SetPos(CefRefPtr<CefBrowser> browser, int x, int y, int width, int height);
void Minimize(CefRefPtr<CefBrowser> browser);
void Maximize(CefRefPtr<CefBrowser> browser);
void Restore(CefRefPtr<CefBrowser> browser);
// Restores the window when it is already shown that way, else shows it so.
void Toggle(HWND window, int showCommand);
// SetPos on a window (the browser's top-level one).
void SetWindowPosition(HWND window, int x, int y, int width, int height);

}  // namespace client::window_test
