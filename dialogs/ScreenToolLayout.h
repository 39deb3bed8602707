// Where the screen tools draw around a selection (pure): the size label's band, the toolbar
// buttons (below the selection, or inside its top edge when they would leave the selection's
// monitor), and the shared region the region picker makes of a selection.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/wintypes.h"

// One toolbar button: its place in the strip picture and on screen.
struct ToolButtonSpec {
  int hover = 0;          // the hover state it gives
  int fromRight = 0;      // its left edge lies this far left of the selection's right edge
  int width = 0;
  int height = 0;         // below the selection
  int sourceX = 0;        // in the strip
  int hoverRow = 0;       // y of the hover look in the strip (the normal look is at 0)
  int movedHitBottom = 0; // inside the selection: the hit rectangle ends at top + this
};

struct PlacedButton {
  RECT draw{};  // where its picture goes
  RECT hit{};   // where a press hits it
};

namespace ScreenToolLayout {

// (left + 2, top - 30) to (left + 100, top - 2), or inside the top edge when top - 30 < 0.
RECT LabelBand(const RECT& selection);
// The buttons at bottom + 2, each moved to top + 2 when bottom + reach would pass monitorBottom
// (reach: the tallest button + 2).
std::vector<PlacedButton> Buttons(const RECT& selection, const std::vector<ToolButtonSpec>& specs, int monitorBottom);
// The label text: "  %4d ×%4d".
std::wstring SizeLabel(const RECT& selection);
// The region shared for a selection: 3 px wider on each side, 8 px above and 10 px below, at least
// 260 x 188 (the share frame's smallest size) and kept on the screen.
RECT ShareRegion(const RECT& selection, SIZE screen);

}  // namespace ScreenToolLayout
