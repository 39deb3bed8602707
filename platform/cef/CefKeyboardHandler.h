// Key callbacks, on the UI thread, before the page sees the key.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"

class CefBrowser;

enum cef_key_event_type_t { KEYEVENT_RAWKEYDOWN = 0, KEYEVENT_KEYDOWN, KEYEVENT_KEYUP, KEYEVENT_CHAR };

struct CefKeyEvent {
  cef_key_event_type_t type = KEYEVENT_RAWKEYDOWN;
  std::uint32_t modifiers = 0;   // cef_event_flags_t
  int windows_key_code = 0;      // Windows virtual-key code
  int native_key_code = 0;       // the X key code
  bool is_system_key = false;
  char16_t character = 0;
  char16_t unmodified_character = 0;
  // The page's focused element takes text (a text field, a text area, editable content).
  bool focus_on_editable_field = false;
};

// The toolkit's own event (a GdkEvent*); may be null for synthesised events.
using CefEventHandle = void*;

class CefKeyboardHandler : public virtual CefBaseRefCounted {
 public:
  // True keeps the key from the page.
  virtual bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent,
                             bool* isKeyboardShortcut) {
    (void)browser, (void)event, (void)osEvent, (void)isKeyboardShortcut;
    return false;
  }
  virtual bool OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle osEvent) {
    (void)browser, (void)event, (void)osEvent;
    return false;
  }
};
