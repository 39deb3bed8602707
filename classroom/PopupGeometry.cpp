/*
 * Plain arithmetic from a client area or a button to a popup rectangle, with no state and no
 * window calls. The functions work out a position and a size and return through Make. Make raises
 * negative sizes to zero but leaves the position alone, so a result can lie partly off the screen.
 */
#include "classroom/PopupGeometry.h"

#include <algorithm>

namespace PopupGeometry {
namespace {

constexpr int kToastWidth = 320;
constexpr int kToastHeight = 80;
constexpr int kMixerWidth = 140;
constexpr int kMixerStudentHeight = 150;
constexpr int kMixerHeight = 190;
constexpr int kMixerLeftOfButton = 60;
// A limit compared with button.left, not an offset like the constant above.
constexpr int kMixerKeepsButtonLeft = 42;
constexpr int kEmojiWidth = 442;
constexpr int kEmojiHeight = 302;
constexpr int kEmojiLeftOfButton = 211;
constexpr int kRecentEmojiSize = 123;
constexpr int kRecentEmojiLeftOfButton = 51;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

PopupRect Make(int x, int y, int width, int height) { return PopupRect{x, y, std::max(0, width), std::max(0, height)}; }

}  // namespace

PopupRect BrowserChild(const RECT& client, bool classroom, bool panelHidden) {
  if (!classroom) return Make(client.left, client.top + kCaptionHeight, Width(client), Height(client) - kCaptionHeight);
  // A client 1000 wide gives 1000 - 11 - 300 = 689, or 989 with the panel hidden.
  const int width = Width(client) - kPanelGap - (panelHidden ? 0 : kPanelWidth);
  return Make(client.left, client.top + kCaptionHeight, width, Height(client) - kCaptionHeight - kBarHeight);
}

PopupRect LoginWait(const RECT& client) {
  return Make(client.left, client.top + kCaptionHeight, Width(client), Height(client) - kCaptionHeight);
}

PopupRect Toast(const RECT& client) {
  return Make(client.left + Width(client) / 2 - kToastWidth / 2, client.top + Height(client) / 2 - kToastHeight / 2,
              kToastWidth, kToastHeight);
}

PopupRect Centred(const RECT& client, SIZE size) {
  // A popup larger than the client hangs over on both sides: 1000 wide on 800 starts at -100.
  return Make(client.left + (Width(client) - size.cx) / 2, client.top + (Height(client) - size.cy) / 2, size.cx,
              size.cy);
}

PopupRect Mixer(const RECT& button, bool student) {
  const int height = student ? kMixerStudentHeight : kMixerHeight;
  // A button at 42 keeps x = 42; one at 100 gives 40.
  const int x = button.left <= kMixerKeepsButtonLeft ? button.left : button.left - kMixerLeftOfButton;
  return Make(x, button.top - height, kMixerWidth, height);
}

PopupRect EmojiPicker(const RECT& button) {
  return Make(button.left - kEmojiLeftOfButton, button.top - kEmojiHeight, kEmojiWidth, kEmojiHeight);
}

PopupRect RecentEmoji(const RECT& button) {
  return Make(button.left - kRecentEmojiLeftOfButton, button.top - kRecentEmojiSize, kRecentEmojiSize,
              kRecentEmojiSize);
}

PopupRect Above(const RECT& button, SIZE size) { return Make(button.left, button.top - size.cy, size.cx, size.cy); }

}  // namespace PopupGeometry
