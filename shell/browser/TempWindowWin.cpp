#include "shell/browser/TempWindowWin.h"

#include "app/Log.h"
#include <cstdlib>

#include "platform/win32/libloaderapi.h"

namespace client {

namespace {

TempWindowWin* g_temp_window = nullptr;
constexpr wchar_t kClassName[] = L"Client_TempWindow";

}  // namespace

TempWindowWin::TempWindowWin() {
  g_temp_window = this;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // a second registration fails harmlessly
  hwnd_ = CreateWindowExW(0, kClassName, nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1, 1, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) {
    WriteLog(L"Check failed: hwnd_.", 1);
    std::abort();
  }
}

TempWindowWin::~TempWindowWin() {
  g_temp_window = nullptr;
  if (hwnd_) DestroyWindow(hwnd_);
}

HWND TempWindowWin::GetWindowHandle() { return g_temp_window ? g_temp_window->hwnd_ : nullptr; }

}  // namespace client
