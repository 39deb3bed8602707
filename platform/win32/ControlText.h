// Text of the system controls: one line in a control's font, drawn on the control's cairo
// context (its HDC) and measured without one.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

struct _cairo;

namespace control_text {

// The RGB colour parts, 0 ... 1.
struct Colour {
  double r, g, b;
};

// align: 0 left, 1 centre, 2 right; the line is centred vertically in area. x0 shifts it
// horizontally (a scrolled edit field).
void Draw(_cairo* cr, const std::wstring& text, HFONT font, const RECT& area, int align, Colour colour, int x0 = 0);
// The width of the first count characters.
int Width(const std::wstring& text, size_t count, HFONT font);
// The character boundary nearest to x (from the text's start).
size_t IndexAt(const std::wstring& text, int x, HFONT font);
int LineHeight(HFONT font);

}  // namespace control_text
