// Small value types shared by the engine interfaces.
#pragma once

#include <cstdint>

using cef_color_t = std::uint32_t;

constexpr cef_color_t CefColorSetARGB(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (static_cast<cef_color_t>(a & 0xFF) << 24) | (static_cast<cef_color_t>(r & 0xFF) << 16) |
         (static_cast<cef_color_t>(g & 0xFF) << 8) | static_cast<cef_color_t>(b & 0xFF);
}
constexpr unsigned CefColorGetA(cef_color_t c) { return (c >> 24) & 0xFF; }
constexpr unsigned CefColorGetR(cef_color_t c) { return (c >> 16) & 0xFF; }
constexpr unsigned CefColorGetG(cef_color_t c) { return (c >> 8) & 0xFF; }
constexpr unsigned CefColorGetB(cef_color_t c) { return c & 0xFF; }

enum cef_state_t { STATE_DEFAULT = 0, STATE_ENABLED, STATE_DISABLED };

enum CefProcessId { PID_BROWSER, PID_RENDERER };

enum CefThreadId { TID_UI, TID_DB, TID_FILE, TID_FILE_USER_BLOCKING, TID_PROCESS_LAUNCHER, TID_CACHE, TID_IO, TID_RENDERER };

// Event flags of key and mouse events.
enum cef_event_flags_t : std::uint32_t {
  EVENTFLAG_NONE = 0,
  EVENTFLAG_CAPS_LOCK_ON = 1 << 0,
  EVENTFLAG_SHIFT_DOWN = 1 << 1,
  EVENTFLAG_CONTROL_DOWN = 1 << 2,
  EVENTFLAG_ALT_DOWN = 1 << 3,
  EVENTFLAG_LEFT_MOUSE_BUTTON = 1 << 4,
  EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1 << 5,
  EVENTFLAG_RIGHT_MOUSE_BUTTON = 1 << 6,
  EVENTFLAG_COMMAND_DOWN = 1 << 7,
  EVENTFLAG_NUM_LOCK_ON = 1 << 8,
  EVENTFLAG_IS_KEY_PAD = 1 << 9,
  EVENTFLAG_IS_LEFT = 1 << 10,
  EVENTFLAG_IS_RIGHT = 1 << 11,
};

struct CefRect {
  CefRect() = default;
  CefRect(int xIn, int yIn, int w, int h) : x(xIn), y(yIn), width(w), height(h) {}
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
