#include "shell/browser/UtilWin.h"

#include <cmath>

#include <atomic>

#include "platform/cef/CefDisplay.h"
#include "platform/cef/CefTypes.h"
#include "platform/win32/errhandlingapi.h"
#include "platform/win32/StringTable.h"
#include "platform/win32/libloaderapi.h"


namespace client {

namespace {

bool IsToggled(int virtualKey) { return (GetKeyState(virtualKey) & 0x1) != 0; }

int LockFlags() {
  int flags = 0;
  if (IsToggled(VK_NUMLOCK)) flags |= EVENTFLAG_NUM_LOCK_ON;
  if (IsToggled(VK_CAPITAL)) flags |= EVENTFLAG_CAPS_LOCK_ON;
  return flags;
}

constexpr int kVkClear = 0x0C;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkDivide = 0x6F;

}  // namespace

void StoreWindowUserData(HWND hwnd, void* data) {
  SetLastError(ERROR_SUCCESS);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
}

WNDPROC ReplaceWindowProc(HWND hwnd, WNDPROC proc) {
  auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  return old;
}

std::wstring LoadResourceText(UINT id) {
  wchar_t buffer[100] = {};
  LoadStringW(GetModuleHandleW(nullptr), id, buffer, 100);
  return buffer;
}

bool KeyIsDown(WPARAM virtualKey) { return (GetKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0; }

int MouseEventFlags(WPARAM wParam) {
  int flags = 0;
  if (wParam & MK_SHIFT) flags |= EVENTFLAG_SHIFT_DOWN;
  if (wParam & MK_CONTROL) flags |= EVENTFLAG_CONTROL_DOWN;
  if (KeyIsDown(VK_MENU)) flags |= EVENTFLAG_ALT_DOWN;
  if (wParam & MK_LBUTTON) flags |= EVENTFLAG_LEFT_MOUSE_BUTTON;
  if (wParam & MK_MBUTTON) flags |= EVENTFLAG_MIDDLE_MOUSE_BUTTON;
  if (wParam & MK_RBUTTON) flags |= EVENTFLAG_RIGHT_MOUSE_BUTTON;
  return flags | LockFlags();
}

int KeyEventFlags(WPARAM wParam, LPARAM lParam) {
  int flags = 0;
  if (KeyIsDown(VK_SHIFT)) flags |= EVENTFLAG_SHIFT_DOWN;
  if (KeyIsDown(VK_CONTROL)) flags |= EVENTFLAG_CONTROL_DOWN;
  if (KeyIsDown(VK_MENU)) flags |= EVENTFLAG_ALT_DOWN;
  flags |= LockFlags();

  const bool extended = (lParam & (1 << 24)) != 0;
  const int key = static_cast<int>(wParam);
  if (key == VK_RETURN) {
    if (extended) flags |= EVENTFLAG_IS_KEY_PAD;
  } else if (key == kVkClear || (key >= VK_NUMPAD0 && key <= kVkAdd) || (key >= kVkSubtract && key <= kVkDivide) ||
             key == VK_NUMLOCK) {
    flags |= EVENTFLAG_IS_KEY_PAD;
  } else if ((key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE) {
    if (!extended) flags |= EVENTFLAG_IS_KEY_PAD;
  } else if (key == VK_SHIFT) {
    if (KeyIsDown(VK_LSHIFT)) flags |= EVENTFLAG_IS_LEFT;
    else if (KeyIsDown(VK_RSHIFT)) flags |= EVENTFLAG_IS_RIGHT;
  } else if (key == VK_CONTROL) {
    if (KeyIsDown(VK_LCONTROL)) flags |= EVENTFLAG_IS_LEFT;
    else if (KeyIsDown(VK_RCONTROL)) flags |= EVENTFLAG_IS_RIGHT;
  } else if (key == VK_MENU) {
    if (KeyIsDown(VK_LMENU)) flags |= EVENTFLAG_IS_LEFT;
    else if (KeyIsDown(VK_RMENU)) flags |= EVENTFLAG_IS_RIGHT;
  } else if (key == VK_LWIN) {
    flags |= EVENTFLAG_IS_LEFT;
  } else if (key == VK_RWIN) {
    flags |= EVENTFLAG_IS_RIGHT;
  }
  return flags;
}

// Two threads racing on the first call compute and store the same value; atomics keep that race
// defined.
float ScreenScaleFactor() {
  static std::atomic<float> scaleFactor{1.0f};
  static std::atomic<bool> computed{false};
  if (!computed.load(std::memory_order_acquire)) {
    scaleFactor.store(static_cast<float>(CefDisplay::ScreenDpi() / 96.0), std::memory_order_relaxed);
    computed.store(true, std::memory_order_release);
  }
  return scaleFactor.load(std::memory_order_relaxed);
}

int ToDevicePixels(int value, float scaleFactor) {
  return static_cast<int>(std::floor(static_cast<double>(value) * scaleFactor));
}

int ToLogicalPixels(int value, float scaleFactor) {
  return static_cast<int>(std::floor(static_cast<double>(value) / scaleFactor));
}

}  // namespace client
