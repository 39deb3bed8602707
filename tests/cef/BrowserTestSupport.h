// Shared parts of the layer's browser tests: a parent window of ours, fixture pages, a pump of
// the main loop and an application that registers the "client" scheme.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/cef/CefApp.h"
#include "platform/win32/winuser.h"
#include "veko/BuildConfig.h"

namespace {

inline LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A window of ours to host the browsers, as the classroom window does.
inline HWND MakeParentWindow() {
  static bool registered = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = L"BrowserTestParent";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, L"BrowserTestParent", L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768,
                         nullptr, nullptr, nullptr, nullptr);
}

inline std::string FixtureUrl(const char* name) {
  return std::string("file://") + VEKO_SOURCE_DIR + "/tests/fixtures/web/cef/" + name;
}

inline bool PumpUntil(const std::function<bool()>& done, int seconds = 20) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class TestApp : public CefApp {
 public:
  void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) override {
    registrar->AddCustomScheme("client", true, false, false);
  }
  IMPLEMENT_REFCOUNTING(TestApp);
};

}  // namespace
