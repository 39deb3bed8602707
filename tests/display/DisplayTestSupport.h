// Helpers of the display tests: the backend installed once, a message pump with a deadline, real
// input through XTest, and reading the screen back.
#pragma once

#include <X11/keysym.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dui/UIlib.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/windows.h"

namespace displaytest {

inline GtkDisplay* Backend() {
  static GtkDisplay* display = GtkDisplay::Install();
  return display;
}

// Real input and screen read-back through the X server (DisplayTestSupport.cpp).
void XSyncDisplay();
void MovePointer(int x, int y);
void Button(unsigned int button, bool down);
void Click(int x, int y, unsigned int button = 1);
void Key(unsigned long keysym, bool down);
// Presses the modifiers, taps the key, releases them.
void Tap(unsigned long keysym, std::vector<unsigned long> modifiers = {});
std::uint32_t ScreenPixel(int x, int y);
bool SaveScreen(const std::string& path);
unsigned long XWindowOf(HWND hwnd);
unsigned long FocusedXWindow();
bool IsOnScreen(HWND hwnd);
// Position of the window in the X stacking order, bottom = 0; -1 when not a child of the root.
int StackIndex(HWND hwnd);

// One turn of the client's message loop: the paint managers' filters see each message first.
inline bool PumpOnce() {
  MSG msg;
  bool any = false;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    any = true;
    if (msg.message == WM_QUIT) continue;
    if (!CPaintManagerUI::TranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return any;
}

inline void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end)
    if (!PumpOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    if (!PumpOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// Settles X: our requests reach the server and its events come back and are handled.
inline void Settle(int ms = 150) {
  XSyncDisplay();
  Pump(ms);
}

// A window procedure from a lambda; messages are recorded.
struct RecordingWindow {
  std::vector<MSG> messages;
  std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler;
  HWND hwnd = nullptr;

  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    self->messages.push_back(m);
    if (self->handler) return self->handler(hwnd, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  static const wchar_t* Class() {
    static const wchar_t* name = [] {
      WNDCLASSEXW wc;
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = L"DisplayTestWindow";
      RegisterClassExW(&wc);
      return L"DisplayTestWindow";
    }();
    return name;
  }

  HWND Create(DWORD style, RECT r, HWND parent = nullptr, DWORD exStyle = 0) {
    hwnd = CreateWindowExW(exStyle, Class(), L"test", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           nullptr, nullptr, this);
    return hwnd;
  }
  ~RecordingWindow() {
    if (hwnd && IsWindow(hwnd)) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      DestroyWindow(hwnd);
    }
  }

  int Count(UINT msg) const {
    int n = 0;
    for (const auto& m : messages) n += m.message == msg;
    return n;
  }
  std::vector<UINT> Sequence(const std::vector<UINT>& only) const {
    std::vector<UINT> out;
    for (const auto& m : messages)
      for (UINT o : only)
        if (m.message == o) out.push_back(o);
    return out;
  }
  const MSG* Last(UINT msg) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
      if (it->message == msg) return &*it;
    return nullptr;
  }
};

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Backend(), nullptr) << "no X display";
    MovePointer(1, 1);
  }
  void TearDown() override { Settle(50); }
};

}  // namespace displaytest
