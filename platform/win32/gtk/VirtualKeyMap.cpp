/*
 * Translates between X keysyms and virtual keys: contiguous runs such as letters, digits and
 * function keys by arithmetic, the rest by a linear search of one table shared by both directions.
 * Several keysyms can fold into one virtual key, so a round trip may end on a different keysym.
 * Left and right modifiers also fold together, and a separate lookup recovers the side.
 */
#include "platform/win32/gtk/VirtualKeyMap.h"

#include <X11/keysym.h>

#include "platform/win32/winuser.h"

namespace {

// One table row. A keysym should appear once, since FromKeysym stops at the first match; a virtual
// key may repeat.
struct KeyPair {
  unsigned int keysym;
  int vk;
};

// First entry of a virtual key is the one ToKeysym gives.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, VK_BACK},    {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},   {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL}, {XK_Escape, VK_ESCAPE},     {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},         {XK_End, VK_END},
    {XK_Home, VK_HOME},         {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},       {XK_Down, VK_DOWN},         {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},     {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},      {XK_Menu, VK_APPS},         {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL}, {XK_Shift_L, VK_SHIFT},    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},        {XK_ISO_Level3_Shift, VK_MENU},
    {XK_KP_Home, VK_HOME},      {XK_KP_End, VK_END},        {XK_KP_Left, VK_LEFT},
    {XK_KP_Right, VK_RIGHT},    {XK_KP_Up, VK_UP},          {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},    {XK_KP_Next, VK_NEXT},      {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, 0x6A},     {XK_KP_Add, 0x6B},          {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},     {XK_KP_Decimal, 0x6E},      {XK_KP_Divide, 0x6F},
    {XK_semicolon, 0xBA},       {XK_colon, 0xBA},           {XK_equal, 0xBB},
    {XK_plus, 0xBB},            {XK_comma, 0xBC},           {XK_less, 0xBC},
    {XK_minus, 0xBD},           {XK_underscore, 0xBD},      {XK_period, 0xBE},
    {XK_greater, 0xBE},         {XK_slash, 0xBF},           {XK_question, 0xBF},
    {XK_grave, 0xC0},           {XK_asciitilde, 0xC0},      {XK_bracketleft, 0xDB},
    {XK_braceleft, 0xDB},       {XK_backslash, 0xDC},       {XK_bar, 0xDC},
    {XK_bracketright, 0xDD},    {XK_braceright, 0xDD},      {XK_apostrophe, 0xDE},
    {XK_quotedbl, 0xDE},
};

}  // namespace

// Upper and lower case give the same key: XK_c and XK_C both become 'A' + 2, which is 'C'.
int VirtualKeyMap::FromKeysym(unsigned int keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<int>(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return 'A' + static_cast<int>(keysym - XK_A);
  if (keysym >= XK_0 && keysym <= XK_9) return '0' + static_cast<int>(keysym - XK_0);
  // Keypad digits keep codes of their own. With Num Lock off the same keys send keysyms such as
  // XK_KP_Home, which the table maps to the navigation keys.
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(keysym - XK_KP_0);
  if (keysym >= XK_F1 && keysym <= XK_F24) return VK_F1 + static_cast<int>(keysym - XK_F1);
  for (const auto& k : kKeys)
    if (k.keysym == keysym) return k.vk;
  return 0;
}

// Letters come back in lower case, so 'C' gives XK_c even if it came from XK_C.
unsigned int VirtualKeyMap::ToKeysym(int vk) {
  if (vk >= 'A' && vk <= 'Z') return XK_a + static_cast<unsigned int>(vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + static_cast<unsigned int>(vk - '0');
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return XK_KP_0 + static_cast<unsigned int>(vk - VK_NUMPAD0);
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return XK_F1 + static_cast<unsigned int>(vk - VK_F1);
  // Row order decides here: VK_RETURN gives XK_Return, not XK_KP_Enter, and VK_SHIFT gives
  // XK_Shift_L. Sided codes such as VK_RSHIFT have no row and yield 0.
  for (const auto& k : kKeys)
    if (k.vk == vk) return k.keysym;
  return 0;
}

// Complements FromKeysym, which reports only VK_SHIFT, VK_CONTROL or VK_MENU for these keysyms.
// The Super keys are absent because the table already gives them separate left and right codes.
int VirtualKeyMap::SidedModifier(unsigned int keysym) {
  switch (keysym) {
    case XK_Shift_L: return VK_LSHIFT;
    case XK_Shift_R: return VK_RSHIFT;
    case XK_Control_L: return VK_LCONTROL;
    case XK_Control_R: return VK_RCONTROL;
    case XK_Alt_L: return VK_LMENU;
    case XK_Alt_R:
    // AltGr counts as the right Alt key, in line with its VK_MENU row in the table.
    case XK_ISO_Level3_Shift: return VK_RMENU;
    default: return 0;
  }
}
