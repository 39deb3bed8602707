// The object behind a window handle. Internal to the layer: other code uses the Win32 functions
// and, for the display backend, the slot in WindowBackend.h.
#pragma once

#include "platform/win32/winuser.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ThreadQueue;

struct Window {
  HWND handle = nullptr;
  DWORD threadId = 0;
  std::weak_ptr<ThreadQueue> queue;

  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  ATOM classAtom = 0;
  std::wstring className;
  UINT classStyle = 0;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;

  bool messageOnly = false;
  HWND parent = nullptr;  // WS_CHILD windows
  HWND owner = nullptr;   // top-level windows created with a parent handle
  std::vector<HWND> children;  // z-order, topmost first

  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};          // relative to the parent's client area; screen for top-level windows
  RECT restoreRect{};   // the rectangle to come back to after minimise or maximise
  std::wstring text;

  bool destroying = false;
  bool invalid = false;
  RECT updateRect{};

  std::vector<unsigned char> extra;  // cbWndExtra bytes
  void* backendData = nullptr;
};

// Calls the window procedure of a window of the calling thread; 0 when the window is gone or
// belongs to another thread.
LRESULT DeliverToOwnWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs call on hwnd's owner thread (directly when that is the calling thread) and returns its
// result; fallback when the window or its thread's loop is gone. The model's changes and the
// backend's calls stay on the owner thread this way.
LRESULT RunOnOwnerThread(HWND hwnd, std::function<LRESULT()> call, LRESULT fallback = 0);
bool IsOwnWindow(HWND hwnd);
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH as DefWindowProcW handles them.
LRESULT DefaultTextMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
