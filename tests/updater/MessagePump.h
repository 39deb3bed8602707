// The message loop of the update tests' windows, run by hand: every due message dispatched as the
// programs' loop does, a WM_QUIT remembered.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/winuser.h"

namespace updatertest {

// Every message due now; true when WM_QUIT was among them.
inline bool DrainMessages() {
  bool quit = false;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      continue;
    }
    if (!CPaintManagerUI::TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return quit;
}

// Runs the messages until done holds or the bound passes; quit is set when a WM_QUIT came.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound, bool* quit = nullptr) {
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    if (DrainMessages() && quit) *quit = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace updatertest
