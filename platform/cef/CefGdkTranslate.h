// GDK input as the engine names it: key codes, modifier flags, drag operations.
#pragma once

#include <cstdint>

#include <gdk/gdk.h>

#include "platform/cef/CefDragHandler.h"

class CefGdkTranslate {
 public:
  // The Windows virtual-key code of a key value; 0 for keys without one.
  static int VirtualKeyOf(guint keyval);
  // cef_event_flags_t of a GDK modifier state.
  static std::uint32_t FlagsOf(guint state);
  static cef_drag_operations_mask_t DragMaskOf(GdkDragAction actions);
};
