/*
 * Computes the places and the text of what surrounds a selection, from the arguments alone. The
 * selection must be normalised, since widths and offsets are taken from its edges as they stand.
 */
#include "dialogs/ScreenToolLayout.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

namespace ScreenToolLayout {

namespace {

constexpr LONG kShareMinWidth = 260;
constexpr LONG kShareMinHeight = 188;

}  // namespace

RECT LabelBand(const RECT& s) {
  // A top of 30 still puts the band above, at 0 to 28; a top of 29 puts it inside, at 31 to 59.
  if (s.top - 30 < 0) return RECT{s.left + 2, s.top + 2, s.left + 100, s.top + 30};
  return RECT{s.left + 2, s.top - 30, s.left + 100, s.top - 2};
}

std::vector<PlacedButton> Buttons(const RECT& s, const std::vector<ToolButtonSpec>& specs, int monitorBottom) {
  int tallest = 0;
  for (const ToolButtonSpec& b : specs) tallest = std::max(tallest, b.height);
  // Decided once from the tallest button, so the row stays together. With height 32 and a monitor
  // ending at 1080, a bottom of 1046 still fits and 1047 moves the row inside.
  const bool inside = s.bottom + tallest + 2 > monitorBottom;
  std::vector<PlacedButton> out;
  for (const ToolButtonSpec& b : specs) {
    PlacedButton p;
    const LONG x = s.right - b.fromRight;
    if (inside) {
      p.draw = RECT{x, s.top + 2, x + b.width, s.top + 2 + b.height};
      p.hit = RECT{x, s.top + 2, x + b.width, s.top + b.movedHitBottom};
    } else {
      p.draw = RECT{x, s.bottom + 2, x + b.width, s.bottom + 2 + b.height};
      p.hit = p.draw;
    }
    out.push_back(p);
  }
  return out;
}

std::wstring SizeLabel(const RECT& s) {
  wchar_t text[64];
  std::swprintf(text, 64, L"  %4d ×%4d", static_cast<int>(s.right - s.left), static_cast<int>(s.bottom - s.top));
  return text;
}

RECT ShareRegion(const RECT& s, SIZE screen) {
  RECT r{s.left - 3, s.top - 8, s.right + 3, s.bottom + 10};
  // Growth goes right and down: a 100 x 100 selection becomes 106 x 118, then 260 x 188.
  r.right = std::max(r.right, r.left + kShareMinWidth);
  r.bottom = std::max(r.bottom, r.top + kShareMinHeight);
  // On the screen: moved inside when it fits, cut to it when it does not.
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  if (r.right > screen.cx) r.left = screen.cx - w;
  if (r.bottom > screen.cy) r.top = screen.cy - h;
  // A region wider than the screen has just been given a negative left.
  r.left = std::max<LONG>(0, r.left);
  r.top = std::max<LONG>(0, r.top);
  r.right = std::min<LONG>(screen.cx, r.left + w);
  r.bottom = std::min<LONG>(screen.cy, r.top + h);
  return r;
}

}  // namespace ScreenToolLayout
