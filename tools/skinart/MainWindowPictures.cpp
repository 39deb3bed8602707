// The pictures of the classroom window's skins: caption glyphs, toolbar glyphs, the side panel's
// tabs, search box, check box and panel handle, and the speak (idle and speaking) and music button
// faces.
#include <cmath>

#include "tools/skinart/SkinArt.h"

namespace skinart {
namespace {

const Colour kWhite = Rgb(0xFFFFFF);
const Colour kBlue = Rgb(0x2B6DE5);
const Colour kGlyph = Rgb(0x4A5566);
const Colour kLightLine = Rgb(0xD5DAE1);

// ---- Caption (white on the blue caption) ----

void DrawLogo(cairo_t* cr, double w, double h) {
  // The white plate comes first, and the blue triangle is filled over it.
  FillRoundedRect(cr, 1, 1, w - 2, h - 2, 5, kWhite);
  cairo_move_to(cr, w * 0.38, h * 0.28);
  cairo_line_to(cr, w * 0.74, h * 0.5);
  cairo_line_to(cr, w * 0.38, h * 0.72);
  cairo_close_path(cr);
  SetColour(cr, kBlue);
  cairo_fill(cr);
}

void DrawMenu(cairo_t* cr, double w, double h) {
  // The three bars lie at 0.36, 0.5 and 0.64 of the height: y = 10.8, 15 and 19.2 in the 30 pixel
  // picture.
  for (int i = 0; i < 3; ++i) StrokeLine(cr, w * 0.3, h * (0.36 + 0.14 * i), w * 0.7, h * (0.36 + 0.14 * i), 2, kWhite);
}

void DrawMinimise(cairo_t* cr, double w, double h) { StrokeLine(cr, w * 0.3, h * 0.55, w * 0.7, h * 0.55, 2, kWhite); }

void DrawMaximise(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.4);
  cairo_set_line_width(cr, 2);
  SetColour(cr, kWhite);
  cairo_stroke(cr);
}

void DrawRestore(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, kWhite);
  cairo_rectangle(cr, w * 0.27, h * 0.37, w * 0.36, h * 0.36);
  cairo_stroke(cr);
  // The rear window is an open path that starts on the front window's top edge (y 0.37) and ends
  // on its right edge (x 0.63). The part behind the front window is left out, since the glyph is
  // transparent and a full rectangle would show through.
  cairo_move_to(cr, w * 0.37, h * 0.37);
  cairo_line_to(cr, w * 0.37, h * 0.27);
  cairo_line_to(cr, w * 0.73, h * 0.27);
  cairo_line_to(cr, w * 0.73, h * 0.63);
  cairo_line_to(cr, w * 0.63, h * 0.63);
  cairo_stroke(cr);
}

void DrawClose(cairo_t* cr, double w, double h) {
  StrokeLine(cr, w * 0.32, h * 0.32, w * 0.68, h * 0.68, 2, kWhite);
  StrokeLine(cr, w * 0.68, h * 0.32, w * 0.32, h * 0.68, 2, kWhite);
}

void DrawSignal(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 4; ++i) {
    // The bars share a base at 0.75 of the height and grow by 0.12 each: 4.5, 8.1, 11.7 and 15.3
    // pixels in a picture 30 high. The top is found by subtracting the height because y grows
    // downwards.
    const double barHeight = h * (0.15 + 0.12 * i);
    FillRoundedRect(cr, w * (0.22 + 0.15 * i), h * 0.75 - barHeight, w * 0.1, barHeight, 1, kWhite);
  }
}

// ---- Toolbar glyphs (dark grey on the light bar) ----

void DrawSpeaker(cairo_t* cr, double w, double h) {
  SetColour(cr, kGlyph);
  cairo_move_to(cr, w * 0.18, h * 0.38);
  cairo_line_to(cr, w * 0.34, h * 0.38);
  cairo_line_to(cr, w * 0.52, h * 0.2);
  cairo_line_to(cr, w * 0.52, h * 0.8);
  cairo_line_to(cr, w * 0.34, h * 0.62);
  cairo_line_to(cr, w * 0.18, h * 0.62);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.8);
  // Two sound waves around the middle of the cone's right edge, each opening about 46 degrees
  // above and below the horizontal. They use the colour set at the top of the function, as
  // cairo_fill clears the path but keeps the source.
  for (double r : {0.16, 0.28}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.52, h * 0.5, w * r, -0.8, 0.8);
    cairo_stroke(cr);
  }
}

// Draws the microphone around (cx, cy) with measures that are shares of size, so that the pill
// buttons can place it by their height. The cradle's lowest point is at -0.02 + 0.24 = 0.22 of
// size below cy, exactly where the stem begins; change these numbers together.
void DrawMicrophone(cairo_t* cr, double cx, double cy, double size, Colour colour) {
  FillRoundedRect(cr, cx - size * 0.14, cy - size * 0.38, size * 0.28, size * 0.5, size * 0.14, colour);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - size * 0.02, size * 0.24, 0.1, M_PI - 0.1);
  cairo_set_line_width(cr, size * 0.07);
  SetColour(cr, colour);
  cairo_stroke(cr);
  StrokeLine(cr, cx, cy + size * 0.22, cx, cy + size * 0.36, size * 0.07, colour);
}

void DrawCamera(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, w * 0.1, h * 0.3, w * 0.56, h * 0.42, 2, kGlyph);
  // The lens starts at 0.66 of the width, the right edge of the body (0.1 + 0.56), so the two
  // shapes touch.
  cairo_move_to(cr, w * 0.66, h * 0.45);
  cairo_line_to(cr, w * 0.9, h * 0.32);
  cairo_line_to(cr, w * 0.9, h * 0.7);
  cairo_line_to(cr, w * 0.66, h * 0.57);
  cairo_close_path(cr);
  SetColour(cr, kGlyph);
  cairo_fill(cr);
}

void DrawHand(cairo_t* cr, double w, double h) {
  // The fingers reach down to 0.64 of the height and the palm starts at 0.42, so they overlap and
  // read as one shape in the same opaque colour. At 20 pixels each finger is 2 wide with a gap of
  // 0.6.
  for (int i = 0; i < 4; ++i) FillRoundedRect(cr, w * (0.26 + 0.13 * i), h * 0.14, w * 0.1, h * 0.5, w * 0.05, kGlyph);
  FillRoundedRect(cr, w * 0.24, h * 0.42, w * 0.52, h * 0.44, w * 0.14, kGlyph);
  FillRoundedRect(cr, w * 0.08, h * 0.4, w * 0.24, h * 0.12, w * 0.06, kGlyph);
}

void DrawNote(cairo_t* cr, double w, double h) {
  FillCircle(cr, w * 0.32, h * 0.72, w * 0.14, kGlyph);
  FillCircle(cr, w * 0.72, h * 0.64, w * 0.14, kGlyph);
  // The stems stand just inside the right edge of their note heads: 0.44 against 0.32 + 0.14 =
  // 0.46 of the width. The thicker beam then joins the two upper ends.
  StrokeLine(cr, w * 0.44, h * 0.72, w * 0.44, h * 0.2, 2, kGlyph);
  StrokeLine(cr, w * 0.84, h * 0.64, w * 0.84, h * 0.14, 2, kGlyph);
  StrokeLine(cr, w * 0.44, h * 0.2, w * 0.84, h * 0.14, 3, kGlyph);
}

void DrawRecord(cairo_t* cr, double w, double h) {
  StrokeCircle(cr, w / 2, h / 2, w * 0.36, 1.6, kGlyph);
  FillCircle(cr, w / 2, h / 2, w * 0.2, Rgb(0xE5483B));
}

void DrawClassBell(cairo_t* cr, double w, double h) {
  SetColour(cr, kWhite);
  cairo_move_to(cr, w * 0.22, h * 0.72);
  cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.26, h * 0.2, w * 0.5, h * 0.2);
  cairo_curve_to(cr, w * 0.74, h * 0.2, w * 0.7, h * 0.6, w * 0.78, h * 0.72);
  cairo_close_path(cr);
  cairo_fill(cr);
  // In a square picture the clapper's top, 0.8 - 0.08 = 0.72, meets the lower edge of the bell.
  FillCircle(cr, w * 0.5, h * 0.8, w * 0.08, kWhite);
}

// ---- Chat tools ----

void DrawFace(cairo_t* cr, double w, double h) {
  StrokeCircle(cr, w / 2, h / 2, w * 0.38, 1.6, kGlyph);
  FillCircle(cr, w * 0.37, h * 0.42, w * 0.05, kGlyph);
  FillCircle(cr, w * 0.63, h * 0.42, w * 0.05, kGlyph);
  cairo_new_sub_path(cr);
  // As y grows downwards, this arc is the lower part of the circle, a smile. Its colour is the one
  // the eyes left set.
  cairo_arc(cr, w / 2, h * 0.52, w * 0.2, 0.3, M_PI - 0.3);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void DrawScissors(cairo_t* cr, double w, double h) {
  StrokeCircle(cr, w * 0.3, h * 0.72, w * 0.12, 1.6, kGlyph);
  StrokeCircle(cr, w * 0.7, h * 0.72, w * 0.12, 1.6, kGlyph);
  // Each blade starts at one ring and leans to the opposite side, so that the two cross.
  StrokeLine(cr, w * 0.38, h * 0.62, w * 0.72, h * 0.16, 1.6, kGlyph);
  StrokeLine(cr, w * 0.62, h * 0.62, w * 0.28, h * 0.16, 1.6, kGlyph);
}

void DrawFlower(cairo_t* cr, double w, double h) {
  const Colour petal = Rgb(0xF06292);
  for (int i = 0; i < 5; ++i) {
    // Petals stand 72 degrees apart, and the -pi/2 turns the first one to the top. At 24 pixels
    // their centres are 4.8 from the middle with a radius of 3.36, which leaves a hole of radius
    // 1.44 that the yellow disc of radius 2.4 covers. The disc must therefore come after the loop.
    const double a = i * 2 * M_PI / 5 - M_PI / 2;
    FillCircle(cr, w / 2 + std::cos(a) * w * 0.2, h * 0.42 + std::sin(a) * h * 0.2, w * 0.14, petal);
  }
  FillCircle(cr, w / 2, h * 0.42, w * 0.1, Rgb(0xFFCA28));
  StrokeLine(cr, w / 2, h * 0.6, w / 2, h * 0.92, 1.6, Rgb(0x43A047));
}

void DrawThumb(cairo_t* cr, double w, double h) {
  const Colour gold = Rgb(0xF5A623);
  // The cuff ends at 0.30 of the width and the hand begins at 0.36, which leaves a transparent gap
  // between them.
  FillRoundedRect(cr, w * 0.12, h * 0.45, w * 0.18, h * 0.42, 2, gold);
  SetColour(cr, gold);
  cairo_move_to(cr, w * 0.36, h * 0.46);
  cairo_line_to(cr, w * 0.52, h * 0.12);
  cairo_curve_to(cr, w * 0.64, h * 0.12, w * 0.64, h * 0.3, w * 0.58, h * 0.4);
  cairo_line_to(cr, w * 0.84, h * 0.4);
  cairo_curve_to(cr, w * 0.94, h * 0.42, w * 0.9, h * 0.86, w * 0.8, h * 0.87);
  cairo_line_to(cr, w * 0.36, h * 0.87);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// ---- Speak and music buttons (pills with a glyph at the left) ----

void Pill(cairo_t* cr, double w, double h, Colour fill) { FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2, fill); }

void DrawSpeakIdle(cairo_t* cr, double w, double h) {
  Pill(cr, w, h, Rgb(0x3A9A5B));
  // Position and size come from the height, so the glyph stays in the left end however wide the
  // pill is. At 28 high it is centred at (15.4, 14) with size 19.6.
  DrawMicrophone(cr, h * 0.55, h / 2, h * 0.7, kWhite);
}

void DrawSpeakIdleTeacher(cairo_t* cr, double w, double h) {
  Pill(cr, w, h, Rgb(0x2B6DE5));
  DrawMicrophone(cr, h * 0.55, h / 2, h * 0.7, kWhite);
}

// Speaking (F2 held): the microphone with sound waves beside it.
void DrawSpeaking(cairo_t* cr, double w, double h, Colour fill) {
  Pill(cr, w, h, fill);
  DrawMicrophone(cr, h * 0.5, h / 2, h * 0.7, kWhite);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, kWhite);
  for (int i = 1; i <= 2; ++i) {
    cairo_new_sub_path(cr);
    // The waves are centred on the microphone's x with radii of 0.32 and 0.42 of the height, 8.96
    // and 11.76 pixels at 28 high, so they clear its cradle. Their ends are round because the
    // microphone's last StrokeLine left that cap set.
    cairo_arc(cr, h * 0.5, h * 0.44, h * (0.22 + 0.1 * i), -0.6, 0.6);
    cairo_stroke(cr);
  }
}
void DrawSpeakingStudent(cairo_t* cr, double w, double h) { DrawSpeaking(cr, w, h, Rgb(0x2F8A4F)); }
void DrawSpeakingTeacher(cairo_t* cr, double w, double h) { DrawSpeaking(cr, w, h, Rgb(0x1F57C3)); }

void DrawMusicStop(cairo_t* cr, double w, double h, Colour fill) {
  Pill(cr, w, h, fill);
  // The stop square starts at 0.32 of the height and is 0.36 high, so it is centred vertically;
  // like the microphone it is placed by height, not width.
  FillRoundedRect(cr, h * 0.35, h * 0.32, h * 0.36, h * 0.36, 1.5, kWhite);
}
void DrawMusicStopNormal(cairo_t* cr, double w, double h) { DrawMusicStop(cr, w, h, Rgb(0xF08A24)); }
void DrawMusicStopHot(cairo_t* cr, double w, double h) { DrawMusicStop(cr, w, h, Rgb(0xD9701A)); }
void DrawMusicStopBright(cairo_t* cr, double w, double h) { DrawMusicStop(cr, w, h, Rgb(0xF7B267)); }
void DrawMusicStopBrightHot(cairo_t* cr, double w, double h) { DrawMusicStop(cr, w, h, Rgb(0xEE9A48)); }

// ---- Side panel ----

void DrawHandle(cairo_t* cr, double w, double h, bool pointRight, Colour fill) {
  FillRoundedRect(cr, 0, 0, w, h, 3, fill);
  // dx mirrors the arrow. The tip is at w/2 + dx * 2: in the 11 pixel wide handle it is at x 7.5
  // when pointing right and at 3.5 when pointing left.
  const double dx = pointRight ? 1 : -1;
  StrokeLine(cr, w / 2 - dx * 2, h / 2 - 5, w / 2 + dx * 2, h / 2, 1.6, kWhite);
  StrokeLine(cr, w / 2 + dx * 2, h / 2, w / 2 - dx * 2, h / 2 + 5, 1.6, kWhite);
}
void DrawHideRight(cairo_t* cr, double w, double h) { DrawHandle(cr, w, h, true, Rgb(0xA9B3C1)); }
void DrawHideRightHot(cairo_t* cr, double w, double h) { DrawHandle(cr, w, h, true, Rgb(0x7D8898)); }
void DrawShowRightHot(cairo_t* cr, double w, double h) { DrawHandle(cr, w, h, false, Rgb(0x7D8898)); }
void DrawShowRight(cairo_t* cr, double w, double h) { DrawHandle(cr, w, h, false, Rgb(0xA9B3C1)); }

void DrawSearchBox(cairo_t* cr, double w, double h, Colour border) {
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2, Rgb(0xF4F6F9));
  // The outline is built again because filling the background consumed the path. With the half
  // pixel inset the 1 pixel border falls on whole pixels along the straight edges and stays sharp.
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
  cairo_set_line_width(cr, 1);
  SetColour(cr, border);
  cairo_stroke(cr);
  StrokeCircle(cr, h * 0.55, h * 0.46, h * 0.18, 1.5, kGlyph);
  StrokeLine(cr, h * 0.68, h * 0.6, h * 0.8, h * 0.72, 1.6, kGlyph);
}
void DrawSearchIdle(cairo_t* cr, double w, double h) { DrawSearchBox(cr, w, h, kLightLine); }
void DrawSearchFocused(cairo_t* cr, double w, double h) { DrawSearchBox(cr, w, h, kBlue); }

void DrawTabSelected(cairo_t* cr, double w, double h) {
  SetColour(cr, kWhite);
  cairo_paint(cr);
  // cairo_paint covers the whole picture first, then this bar goes on top: x 45 to 105 and the
  // bottom 3 rows in the 150 by 34 tab.
  cairo_rectangle(cr, w * 0.3, h - 3, w * 0.4, 3);
  SetColour(cr, kBlue);
  cairo_fill(cr);
}

void DrawTabIdle(cairo_t* cr, double w, double h) {
  SetColour(cr, Rgb(0xF0F2F5));
  cairo_paint(cr);
  // The dividing line runs the full width in the bottom row, so neighbouring idle tabs show one
  // continuous line.
  cairo_rectangle(cr, 0, h - 1, w, 1);
  SetColour(cr, kLightLine);
  cairo_fill(cr);
}

void DrawCheckOff(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2, kWhite);
  // The fill above cleared the path, so the box is laid down a second time for its border.
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Rgb(0x9AA4B2));
  cairo_stroke(cr);
}

void DrawCheckOn(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2, kBlue);
  // The tick is one open path, which keeps its corner joined. At 14 pixels it goes from (3.1, 7.3)
  // down to (5.9, 10.1) and up to (10.9, 4.2).
  cairo_move_to(cr, w * 0.22, h * 0.52);
  cairo_line_to(cr, w * 0.42, h * 0.72);
  cairo_line_to(cr, w * 0.78, h * 0.3);
  cairo_set_line_width(cr, 1.8);
  SetColour(cr, kWhite);
  cairo_stroke(cr);
}

void DrawAvatar(cairo_t* cr, double w, double h) {
  FillCircle(cr, w / 2, h / 2, w / 2, Rgb(0xC9D6EA));
  FillCircle(cr, w / 2, h * 0.4, w * 0.17, kWhite);
  cairo_new_sub_path(cr);
  // From pi to 2 pi the arc is the upper half of a circle, the shoulders; cairo_fill closes it
  // with a straight line. At 28 pixels their top is at y 16.8, just under the head, which ends at
  // 15.96.
  cairo_arc(cr, w / 2, h * 0.92, w * 0.32, M_PI, 2 * M_PI);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

}  // namespace

// The name is the file written to the output folder, and the size is both the surface's and the w
// and h the function receives. The drawings mix shares of the size with fixed line widths, so a
// new size changes their proportions.
VEKO_SKIN_PICTURE("logo.png", 24, 24, DrawLogo);
VEKO_SKIN_PICTURE("sys_menu.png", 30, 30, DrawMenu);
VEKO_SKIN_PICTURE("sys_min.png", 30, 30, DrawMinimise);
VEKO_SKIN_PICTURE("sys_max.png", 30, 30, DrawMaximise);
VEKO_SKIN_PICTURE("sys_restore.png", 30, 30, DrawRestore);
VEKO_SKIN_PICTURE("sys_close.png", 30, 30, DrawClose);
VEKO_SKIN_PICTURE("wlan.png", 30, 30, DrawSignal);
VEKO_SKIN_PICTURE("mixer.png", 28, 28, DrawSpeaker);
VEKO_SKIN_PICTURE("camera.png", 20, 20, DrawCamera);
VEKO_SKIN_PICTURE("raisehand.png", 20, 20, DrawHand);
VEKO_SKIN_PICTURE("music.png", 20, 20, DrawNote);
VEKO_SKIN_PICTURE("record.png", 20, 20, DrawRecord);
VEKO_SKIN_PICTURE("classbell.png", 20, 20, DrawClassBell);
VEKO_SKIN_PICTURE("face.png", 24, 24, DrawFace);
VEKO_SKIN_PICTURE("screenspy.png", 24, 24, DrawScissors);
VEKO_SKIN_PICTURE("flower.png", 24, 24, DrawFlower);
VEKO_SKIN_PICTURE("praise.png", 24, 24, DrawThumb);
VEKO_SKIN_PICTURE("f_33.png", 104, 28, DrawSpeakIdle);
VEKO_SKIN_PICTURE("1-3.png", 104, 28, DrawSpeakIdleTeacher);
VEKO_SKIN_PICTURE("f_45.png", 104, 28, DrawSpeakingStudent);
VEKO_SKIN_PICTURE("1-4.png", 104, 28, DrawSpeakingTeacher);
VEKO_SKIN_PICTURE("4-3.png", 104, 28, DrawMusicStopNormal);
VEKO_SKIN_PICTURE("4-4.png", 104, 28, DrawMusicStopHot);
VEKO_SKIN_PICTURE("4-5.png", 104, 28, DrawMusicStopBright);
VEKO_SKIN_PICTURE("4-6.png", 104, 28, DrawMusicStopBrightHot);
VEKO_SKIN_PICTURE("HideRight.png", 11, 60, DrawHideRight);
VEKO_SKIN_PICTURE("HideRight1.png", 11, 60, DrawHideRightHot);
// The left-pointing pair has its hot look first: 1 and 2 are the darker hot looks, while
// HideRight.png and 3 are the normal ones.
VEKO_SKIN_PICTURE("HideRight2.png", 11, 60, DrawShowRightHot);
VEKO_SKIN_PICTURE("HideRight3.png", 11, 60, DrawShowRight);
VEKO_SKIN_PICTURE("Search1.png", 276, 28, DrawSearchIdle);
VEKO_SKIN_PICTURE("search2.png", 276, 28, DrawSearchFocused);
VEKO_SKIN_PICTURE("toolbar.png", 150, 34, DrawTabSelected);
VEKO_SKIN_PICTURE("toolbar1.png", 150, 34, DrawTabIdle);
VEKO_SKIN_PICTURE("js_125.png", 14, 14, DrawCheckOff);
VEKO_SKIN_PICTURE("js_130.png", 14, 14, DrawCheckOn);
VEKO_SKIN_PICTURE("teacherlogo.png", 28, 28, DrawAvatar);

}  // namespace skinart
