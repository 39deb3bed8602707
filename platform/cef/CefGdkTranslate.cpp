/*
 * Translates GDK input values into the engine interface's numbers: key symbols into Windows
 * virtual-key codes, modifier state into event flags and drag actions into a drag mask. The
 * functions keep no state, and input without a counterpart gives 0 or is left out.
 */
#include "platform/cef/CefGdkTranslate.h"

#include "platform/cef/CefTypes.h"

int CefGdkTranslate::VirtualKeyOf(guint keyval) {
  // Virtual-key codes name keys, not characters, so both letter cases give the upper-case code:
  // GDK_KEY_c lies 2 past GDK_KEY_a and becomes 'C'.
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<int>('A' + (keyval - GDK_KEY_a));
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<int>('A' + (keyval - GDK_KEY_A));
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<int>('0' + (keyval - GDK_KEY_0));
  // Keypad digits have codes of their own: keypad 5 gives 0x65, while 5 in the main row gives
  // 0x35.
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return static_cast<int>(0x60 + (keyval - GDK_KEY_KP_0));
  // F5 lies 4 past F1 and gives 0x74.
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return static_cast<int>(0x70 + (keyval - GDK_KEY_F1));
  switch (keyval) {
    case GDK_KEY_BackSpace: return 0x08;
    case GDK_KEY_Tab:
    // Shift+Tab usually arrives as this symbol, and it is still the Tab key.
    case GDK_KEY_ISO_Left_Tab: return 0x09;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return 0x0D;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return 0x10;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return 0x11;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R: return 0x12;
    case GDK_KEY_Pause: return 0x13;
    case GDK_KEY_Caps_Lock: return 0x14;
    case GDK_KEY_Escape: return 0x1B;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return 0x20;
    case GDK_KEY_Page_Up: return 0x21;
    case GDK_KEY_Page_Down: return 0x22;
    case GDK_KEY_End: return 0x23;
    case GDK_KEY_Home: return 0x24;
    case GDK_KEY_Left: return 0x25;
    case GDK_KEY_Up: return 0x26;
    case GDK_KEY_Right: return 0x27;
    case GDK_KEY_Down: return 0x28;
    case GDK_KEY_Insert: return 0x2D;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return 0x2E;
    case GDK_KEY_Super_L: return 0x5B;
    case GDK_KEY_Super_R: return 0x5C;
    case GDK_KEY_KP_Multiply: return 0x6A;
    case GDK_KEY_KP_Add: return 0x6B;
    case GDK_KEY_KP_Subtract: return 0x6D;
    case GDK_KEY_KP_Decimal: return 0x6E;
    case GDK_KEY_KP_Divide: return 0x6F;
    case GDK_KEY_Num_Lock: return 0x90;
    default: return 0;
  }
}

// GDK's state describes the moment just before the event, so pressing Shift itself does not yet
// carry the Shift flag.
std::uint32_t CefGdkTranslate::FlagsOf(guint state) {
  std::uint32_t flags = EVENTFLAG_NONE;
  if (state & GDK_SHIFT_MASK) flags |= EVENTFLAG_SHIFT_DOWN;
  if (state & GDK_LOCK_MASK) flags |= EVENTFLAG_CAPS_LOCK_ON;
  if (state & GDK_CONTROL_MASK) flags |= EVENTFLAG_CONTROL_DOWN;
  if (state & GDK_MOD1_MASK) flags |= EVENTFLAG_ALT_DOWN;
  if (state & GDK_MOD2_MASK) flags |= EVENTFLAG_NUM_LOCK_ON;
  if (state & GDK_BUTTON1_MASK) flags |= EVENTFLAG_LEFT_MOUSE_BUTTON;
  // GDK numbers the middle button 2 and the right button 3.
  if (state & GDK_BUTTON2_MASK) flags |= EVENTFLAG_MIDDLE_MOUSE_BUTTON;
  if (state & GDK_BUTTON3_MASK) flags |= EVENTFLAG_RIGHT_MOUSE_BUTTON;
  return flags;
}

// The two sides give the same operations different bits, so each is moved separately: GDK's copy
// and move, 2 | 4, become 1 | 16 = 17.
cef_drag_operations_mask_t CefGdkTranslate::DragMaskOf(GdkDragAction actions) {
  unsigned mask = DRAG_OPERATION_NONE;
  if (actions & GDK_ACTION_COPY) mask |= DRAG_OPERATION_COPY;
  if (actions & GDK_ACTION_LINK) mask |= DRAG_OPERATION_LINK;
  if (actions & GDK_ACTION_MOVE) mask |= DRAG_OPERATION_MOVE;
  if (actions & GDK_ACTION_PRIVATE) mask |= DRAG_OPERATION_PRIVATE;
  if (actions & GDK_ACTION_ASK) mask |= DRAG_OPERATION_GENERIC;
  return static_cast<cef_drag_operations_mask_t>(mask);
}
