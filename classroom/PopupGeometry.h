// Where the classroom window puts its popups and its browser child: rectangles in screen
// coordinates (x, y, width, height), from the client area and the buttons they belong to. Sizes
// below zero become zero.
#pragma once

#include "platform/win32/wintypes.h"

struct PopupRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PopupRect&) const = default;
};

namespace PopupGeometry {

inline constexpr int kCaptionHeight = 40;
inline constexpr int kBarHeight = 41;
inline constexpr int kPanelWidth = 300;
inline constexpr int kPanelGap = 11;

// client: the window's client area on the screen. The start page gives the browser all of it
// below the caption; the classroom leaves the toolbar, the strip and (unless hidden) the panel.
PopupRect BrowserChild(const RECT& client, bool classroom, bool panelHidden);
// The login wait layer: the client area below the caption.
PopupRect LoginWait(const RECT& client);
// The toast, 320 x 80, centred.
PopupRect Toast(const RECT& client);
// A popup of that size centred on the client area (its size kept).
PopupRect Centred(const RECT& client, SIZE size);
// The mixer above its button: 140 wide, 150 high for a student, 190 for the others; 60 px left
// of the button, or on the button's left edge when that is at 42 px or less.
PopupRect Mixer(const RECT& button, bool student);
// The emoji picker, 442 x 302: its left edge 211 px left of the button, its top 302 px above.
PopupRect EmojiPicker(const RECT& button);
// The recent emoji, 123 x 123: 51 px left of the button, its bottom on the button's top.
PopupRect RecentEmoji(const RECT& button);
// A popup of that size with its bottom on the button's top, at the button's left edge.
PopupRect Above(const RECT& button, SIZE size);

}  // namespace PopupGeometry
