// The pictures of the class dialogs: the dialogs' close buttons, the login spinner, the covers of
// the page area, the screen-share frame's label and toolbar, the course card, the device check's
// level bars, the mixer's switches and sliders, the speed popup's arrows, and the faces the class
// begin and end give the classroom's toolbar buttons.
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>

#include "tools/skinart/SkinArt.h"

namespace skinart {
namespace {

const Colour kWhite = Rgb(0xFFFFFF);
const Colour kBlue = Rgb(0x2B6DE5);
const Colour kDarkBlue = Rgb(0x1F57C3);
const Colour kPaleBlue = Rgb(0xEAF0FA);
const Colour kGlyph = Rgb(0x4A5566);
const Colour kGrey = Rgb(0xBFC5CE);
const Colour kLine = Rgb(0xD5DAE1);
const Colour kRed = Rgb(0xFF3619);
const Colour kGreen = Rgb(0x27AE60);

// A line of text centred in (x, y, w, h).
void CentredText(cairo_t* cr, const char* text, const char* font, double x, double y, double w, double h, Colour colour) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text, -1);
  int tw = 0, th = 0;
  // The size depends on both font and text, so it is measured after they are set.
  pango_layout_get_pixel_size(layout, &tw, &th);
  // Pango puts the layout's top left corner, not its baseline, at the current point. Text 40 wide
  // in a box 52 wide starts 6 in. Text larger than the box gets a negative offset and sticks out
  // equally on both sides; nothing is clipped or shortened.
  cairo_move_to(cr, x + (w - tw) / 2.0, y + (h - th) / 2.0);
  SetColour(cr, colour);
  pango_cairo_show_layout(cr, layout);
  // The layout keeps its own copy of the description, so both objects have to be released here.
  pango_font_description_free(description);
  g_object_unref(layout);
}

// ---- Dialog frames ----

void DrawCross(cairo_t* cr, double w, double h, double size, Colour colour) {
  // size is the full side of the cross, s half of it: size 10 in a 28 pixel picture runs from 9 to
  // 19.
  const double cx = w / 2, cy = h / 2, s = size / 2;
  StrokeLine(cr, cx - s, cy - s, cx + s, cy + s, 1.8, colour);
  StrokeLine(cr, cx - s, cy + s, cx + s, cy - s, 1.8, colour);
}

void DrawDialogClose(cairo_t* cr, double w, double h) { DrawCross(cr, w, h, 10, kWhite); }

void DrawDialogCloseHot(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, 2, 2, w - 4, h - 4, 4, Rgb(0xE5483B));
  DrawCross(cr, w, h, 10, kWhite);
}

void DrawStripClose(cairo_t* cr, double w, double h) { DrawCross(cr, w, h, 8, Rgb(0xB08A2E)); }

void DrawStripCloseHot(cairo_t* cr, double w, double h) {
  FillCircle(cr, w / 2, h / 2, w / 2 - 2, Rgb(0xFFE9A8));
  DrawCross(cr, w, h, 8, Rgb(0x8A6A1E));
}

// A warning triangle, unlike the function of the same name in ClassControlPictures.cpp, which
// draws bars with a badge. Both live in unnamed namespaces and don't collide.
void DrawNetworkLost(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w / 2, 1);
  cairo_line_to(cr, w - 1, h - 1);
  cairo_line_to(cr, 1, h - 1);
  cairo_close_path(cr);
  SetColour(cr, Rgb(0xE02020));
  cairo_fill(cr);
  // At 16 pixels the stroke runs from about 6.1 to 10.6 and the dot starts at about 12.0, which
  // leaves the gap of an exclamation mark.
  StrokeLine(cr, w / 2, h * 0.38, w / 2, h * 0.66, 1.8, kWhite);
  FillCircle(cr, w / 2, h * 0.82, 1.1, kWhite);
}

// The background of the invitation editor.
void DrawDarkPlate(cairo_t* cr, double, double h) {
  // The gradient runs along y only, so the width isn't needed; cairo_paint fills the whole picture
  // without a path.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.16, 0.19, 0.25);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.09, 0.11, 0.15);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
}

// ---- Login spinner: eight pictures, the bright dot one step further each ----

void DrawSpinner(cairo_t* cr, double w, double h, int step) {
  // At 32 pixels the ring's radius is 11.52. With the largest dot, 3.2, it reaches 14.72 from the
  // centre and stays inside the picture's 16.
  const double cx = w / 2, cy = h / 2, radius = w * 0.36;
  for (int i = 0; i < 8; ++i) {
    // Dot 0 is at the top and the others follow clockwise, 45 degrees apart.
    const double angle = -M_PI / 2 + i * M_PI / 4;
    // The + 8 keeps the value from going negative, as % keeps the sign in C++. For step 0 and dot
    // 7 this gives 1, one step behind the bright dot; without it the result would be -7.
    const int age = (step - i + 8) % 8;  // 0: the newest
    // Dots shrink and fade with age. The oldest, age 7, still has radius 1.66 and alpha 0.23, so
    // the whole ring stays visible.
    FillCircle(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle), 3.2 - age * 0.22,
               Colour{1, 1, 1, 1.0 - age * 0.11});
  }
}
// The registered drawing functions take only cr, w and h, so the step is passed as a template
// argument. It counts from 1 like the picture names, while DrawSpinner counts from 0.
template <int Step>
void DrawSpinnerStep(cairo_t* cr, double w, double h) {
  DrawSpinner(cr, w, h, Step - 1);
}

// ---- Covers of the page area ----

void DrawMovieIcon(cairo_t* cr, double w, double h) {
  FillCircle(cr, w / 2, h / 2, w / 2 - 2, Rgb(0xE3ECFB));
  FillRoundedRect(cr, w * 0.24, h * 0.32, w * 0.36, h * 0.36, 6, kBlue);
  // The lens is a trapezoid widening to the right. It starts at 0.62 of the width, while the
  // camera body ends at 0.24 + 0.36 = 0.60; the slit between them is 2.4 pixels at a width of 120.
  cairo_move_to(cr, w * 0.62, h * 0.42);
  cairo_line_to(cr, w * 0.78, h * 0.33);
  cairo_line_to(cr, w * 0.78, h * 0.67);
  cairo_line_to(cr, w * 0.62, h * 0.58);
  cairo_close_path(cr);
  SetColour(cr, kBlue);
  cairo_fill(cr);
}

void DrawClassOver(cairo_t* cr, double w, double h) {
  // The panel ends at h - 50 and the caption's box starts at h - 46, so the text stands below the
  // panel: 150 and 154 at a height of 200.
  FillRoundedRect(cr, 20, 10, w - 40, h - 60, 12, Rgb(0xE3ECFB));
  // A bell with a tick: the lesson has ended.
  const double cx = w / 2, cy = h * 0.4;
  cairo_move_to(cr, cx - 36, cy + 26);
  // The curve does not reach its control points at cy - 40. Its top is a quarter of cy + 26 plus
  // three quarters of cy - 40, that is cy - 23.5.
  cairo_curve_to(cr, cx - 36, cy - 40, cx + 36, cy - 40, cx + 36, cy + 26);
  cairo_close_path(cr);
  SetColour(cr, kBlue);
  cairo_fill(cr);
  // The clapper's top, cy + 34 - 8, just touches the bell's lower edge at cy + 26. Move one and
  // the other has to follow.
  FillCircle(cr, cx, cy + 34, 8, kBlue);
  StrokeLine(cr, cx - 14, cy - 2, cx - 4, cy + 10, 5, kWhite);
  StrokeLine(cr, cx - 4, cy + 10, cx + 16, cy - 14, 5, kWhite);
  CentredText(cr, "本节课已下课", "WenQuanYi Micro Hei Bold 16", 0, h - 46, w, 40, Rgb(0x2A3340));
}

// hot changes colours only. The geometry is the same in both states, so nothing jumps when one
// picture replaces the other.
void DrawScreenShareButton(cairo_t* cr, double w, double h, bool hot) {
  FillRoundedRect(cr, 2, 2, w - 4, h - 4, 16, hot ? kPaleBlue : Rgb(0xF5F8FD));
  // The fill leaves no outline, so the same shape is traced again for the stroke. Its 2 pixel line
  // is centred on the edge at 2 and covers 1 to 3, which is why the shape is inset: at 0 half the
  // line would be cut off.
  RoundedRect(cr, 2, 2, w - 4, h - 4, 16);
  cairo_set_line_width(cr, 2);
  SetColour(cr, hot ? kBlue : kLine);
  cairo_stroke(cr);
  // A screen with an arrow going out of it.
  const double sx = w * 0.24, sy = h * 0.2, sw = w * 0.52, sh = h * 0.36;
  FillRoundedRect(cr, sx, sy, sw, sh, 6, hot ? kDarkBlue : kBlue);
  // A white plate 6 pixels further in on each side turns the solid screen into a frame and gives
  // the arrow its background.
  FillRoundedRect(cr, sx + 6, sy + 6, sw - 12, sh - 12, 3, kWhite);
  StrokeLine(cr, w / 2, sy + sh, w / 2, sy + sh + 12, 4, hot ? kDarkBlue : kBlue);
  StrokeLine(cr, w * 0.36, sy + sh + 14, w * 0.64, sy + sh + 14, 4, hot ? kDarkBlue : kBlue);
  // The shaft keeps inside the white area, which runs from sy + 6 to sy + sh - 6. At a height of
  // 191 it goes from about 93 up to 54.2. The next two strokes meet at its upper end and form the
  // head.
  StrokeLine(cr, w / 2, sy + sh - 14, w / 2, sy + 16, 4, hot ? kDarkBlue : kBlue);
  StrokeLine(cr, w / 2 - 10, sy + 26, w / 2, sy + 16, 4, hot ? kDarkBlue : kBlue);
  StrokeLine(cr, w / 2 + 10, sy + 26, w / 2, sy + 16, 4, hot ? kDarkBlue : kBlue);
  CentredText(cr, "开始屏幕分享", "WenQuanYi Micro Hei Bold 15", 0, h * 0.72, w, h * 0.2, hot ? kDarkBlue : Rgb(0x2A3340));
}
void DrawScreenShareNormal(cairo_t* cr, double w, double h) { DrawScreenShareButton(cr, w, h, false); }
void DrawScreenShareHot(cairo_t* cr, double w, double h) { DrawScreenShareButton(cr, w, h, true); }

// ---- Screen-share frame and toolbar ----

void DrawShareLabel(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, 0, 0, w, h, 3, kRed);
  CentredText(cr, "屏幕分享中", "WenQuanYi Micro Hei 9", 0, 0, w, h, kWhite);
}

void DrawToolbarButton(cairo_t* cr, double w, double h, const char* text, bool hot, Colour face) {
  // face is the accent colour in both states: text on white normally, the plate under white text
  // when hot.
  FillRoundedRect(cr, 1, 1, w - 2, h - 2, 3, hot ? face : kWhite);
  CentredText(cr, text, "WenQuanYi Micro Hei 10", 0, 0, w, h, hot ? kWhite : face);
}
void DrawHighClarity(cairo_t* cr, double w, double h) { DrawToolbarButton(cr, w, h, "高清", false, kBlue); }
void DrawHighClarityHot(cairo_t* cr, double w, double h) { DrawToolbarButton(cr, w, h, "高清", true, kBlue); }
void DrawSmoothClarity(cairo_t* cr, double w, double h) { DrawToolbarButton(cr, w, h, "流畅", false, kGreen); }
void DrawSmoothClarityHot(cairo_t* cr, double w, double h) { DrawToolbarButton(cr, w, h, "流畅", true, kGreen); }
void DrawQuitShare(cairo_t* cr, double w, double h) { DrawToolbarButton(cr, w, h, "结束屏幕分享", false, kRed); }
void DrawQuitShareHot(cairo_t* cr, double w, double h) { DrawToolbarButton(cr, w, h, "结束屏幕分享", true, kRed); }

// ---- Course card ----

void DrawCoursePicture(cairo_t* cr, double w, double h) {
  // The gradient runs from the top left to the bottom right corner.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.25, 0.52, 0.95);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.12, 0.34, 0.76);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  // An open book.
  const double cx = w / 2, cy = h * 0.46;
  // One closed outline for both pages: from the top of the spine round the left page to the
  // spine's foot, then the right page as its mirror image. Offsets are fixed pixels, 30 to each
  // side of the centre, so the book doesn't scale with the picture. At a height of 74 its lower
  // corners are at about 50, above the caption's box at 54.
  cairo_move_to(cr, cx, cy - 14);
  cairo_curve_to(cr, cx - 12, cy - 20, cx - 24, cy - 18, cx - 30, cy - 14);
  cairo_line_to(cr, cx - 30, cy + 16);
  cairo_curve_to(cr, cx - 24, cy + 12, cx - 12, cy + 10, cx, cy + 16);
  cairo_curve_to(cr, cx + 12, cy + 10, cx + 24, cy + 12, cx + 30, cy + 16);
  cairo_line_to(cr, cx + 30, cy - 14);
  cairo_curve_to(cr, cx + 24, cy - 18, cx + 12, cy - 20, cx, cy - 14);
  cairo_close_path(cr);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  // The spine line stops 2 pixels short of the pages' edge at both ends and so stays on the white.
  StrokeLine(cr, cx, cy - 12, cx, cy + 14, 1.5, kBlue);
  CentredText(cr, "精品课程", "WenQuanYi Micro Hei 9", 0, h - 20, w, 16, kWhite);
}

// ---- Device check ----

void DrawLevelLit(cairo_t* cr, double w, double h) { FillRoundedRect(cr, 1, 1, w - 2, h - 2, 3, kGreen); }
// Same rectangle as the lit bar, so switching between them changes only the colour.
void DrawLevelDark(cairo_t* cr, double w, double h) { FillRoundedRect(cr, 1, 1, w - 2, h - 2, 3, Rgb(0xDDE2E8)); }

void DrawComboArrow(cairo_t* cr, double w, double h) {
  // A triangle pointing down with a margin of one pixel: (1, 1), (11, 1) and (6, 7) at 12 x 8.
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, w - 1, 1);
  cairo_line_to(cr, w / 2, h - 1);
  cairo_close_path(cr);
  SetColour(cr, kGlyph);
  cairo_fill(cr);
}

// ---- Speed popup ----

void DrawArrow(cairo_t* cr, double w, double h, bool up, Colour colour) {
  // y grows downwards, so the tip of the up arrow has the small value. At 16 pixels up gives tip 2
  // and base 8.8, down gives tip 14 and base 7.2.
  const double tip = up ? 2 : h - 2, base = up ? h * 0.55 : h * 0.45;
  cairo_move_to(cr, w / 2, tip);
  cairo_line_to(cr, w - 2, base);
  cairo_line_to(cr, 2, base);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
  // The shaft goes from the head's base to the side away from the tip: 8.8 to 14 for up, 7.2 to 2
  // for down.
  StrokeLine(cr, w / 2, base, w / 2, up ? h - 2 : 2, 3, colour);
}
void DrawSpeedUp(cairo_t* cr, double w, double h) { DrawArrow(cr, w, h, true, kBlue); }
void DrawSpeedDown(cairo_t* cr, double w, double h) { DrawArrow(cr, w, h, false, kGreen); }

// ---- Mixer ----

void DrawSpeaker(cairo_t* cr, double w, double h, Colour colour, bool off) {
  cairo_move_to(cr, w * 0.18, h * 0.38);
  cairo_line_to(cr, w * 0.34, h * 0.38);
  cairo_line_to(cr, w * 0.54, h * 0.2);
  cairo_line_to(cr, w * 0.54, h * 0.8);
  cairo_line_to(cr, w * 0.34, h * 0.62);
  cairo_line_to(cr, w * 0.18, h * 0.62);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
  // Switched off, a cross takes the place of the sound waves, so the function returns before
  // drawing them.
  if (off) {
    StrokeLine(cr, w * 0.64, h * 0.38, w * 0.84, h * 0.62, 2, colour);
    StrokeLine(cr, w * 0.64, h * 0.62, w * 0.84, h * 0.38, 2, colour);
    return;
  }
  cairo_new_sub_path(cr);
  // The arcs open to the right, about 46 degrees either way. The outer one reaches 0.5 + 0.36 =
  // 0.86 of the width, 20.64 at 24 pixels, which leaves room for half the line width.
  cairo_arc(cr, w * 0.5, h * 0.5, w * 0.22, -0.8, 0.8);
  cairo_set_line_width(cr, 2);
  // A stroke clears the path but keeps colour and line width, so the second arc sets neither.
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w * 0.5, h * 0.5, w * 0.36, -0.8, 0.8);
  cairo_stroke(cr);
}
void DrawVoice(cairo_t* cr, double w, double h) { DrawSpeaker(cr, w, h, kBlue, false); }
void DrawVoiceHot(cairo_t* cr, double w, double h) { DrawSpeaker(cr, w, h, kDarkBlue, false); }
void DrawVoiceOff(cairo_t* cr, double w, double h) { DrawSpeaker(cr, w, h, kGrey, true); }
void DrawVoiceOffHot(cairo_t* cr, double w, double h) { DrawSpeaker(cr, w, h, kGlyph, true); }

void DrawMicrophone(cairo_t* cr, double w, double h, Colour colour, bool off) {
  // The radius is half the capsule's width, which makes both ends round.
  FillRoundedRect(cr, w * 0.38, h * 0.14, w * 0.24, h * 0.44, w * 0.12, colour);
  cairo_new_sub_path(cr);
  // The lower half of a circle, as a cradle. At 24 pixels its line covers 14.84 to 16.84 at the
  // bottom, and the stand starts at 16.32, so the two join.
  cairo_arc(cr, w / 2, h * 0.44, w * 0.22, 0.1, M_PI - 0.1);
  cairo_set_line_width(cr, 2);
  SetColour(cr, colour);
  cairo_stroke(cr);
  StrokeLine(cr, w / 2, h * 0.68, w / 2, h * 0.84, 2, colour);
  // The slash is drawn over the complete microphone, unlike the speaker, which loses its waves
  // when off.
  if (off) StrokeLine(cr, w * 0.2, h * 0.16, w * 0.8, h * 0.84, 2, colour);
}
void DrawMic(cairo_t* cr, double w, double h) { DrawMicrophone(cr, w, h, kBlue, false); }
void DrawMicHot(cairo_t* cr, double w, double h) { DrawMicrophone(cr, w, h, kDarkBlue, false); }
void DrawMicOff(cairo_t* cr, double w, double h) { DrawMicrophone(cr, w, h, kGrey, true); }
void DrawMicOffHot(cairo_t* cr, double w, double h) { DrawMicrophone(cr, w, h, kGlyph, true); }

void DrawSliderTrack(cairo_t* cr, double w, double h, Colour colour) {
  // The track is 4 pixels high and centred, 10 to 14 at a height of 24. Back and fore share it, so
  // the blue part covers the grey one exactly when laid over it.
  FillRoundedRect(cr, 0, h / 2 - 2, w, 4, 2, colour);
}
void DrawSliderBack(cairo_t* cr, double w, double h) { DrawSliderTrack(cr, w, h, Rgb(0xDDE2E8)); }
void DrawSliderFore(cairo_t* cr, double w, double h) { DrawSliderTrack(cr, w, h, kBlue); }
void DrawSliderThumb(cairo_t* cr, double w, double h) {
  FillCircle(cr, w / 2, h / 2, w / 2 - 0.5, kWhite);
  // The ring is 2 wide and centred 1 pixel inside the disc's edge, so its outer side ends flush
  // with the disc: 4.5 + 1 = 5.5 at 12 pixels.
  StrokeCircle(cr, w / 2, h / 2, w / 2 - 1.5, 2, kBlue);
}

void DrawHelp(cairo_t* cr, double w, double h, Colour colour) {
  StrokeCircle(cr, w / 2, h / 2, w / 2 - 4, 1.8, colour);
  CentredText(cr, "?", "WenQuanYi Micro Hei Bold 11", 0, 0, w, h, colour);
}
void DrawMixerHelp(cairo_t* cr, double w, double h) { DrawHelp(cr, w, h, kGlyph); }
void DrawMixerHelpHot(cairo_t* cr, double w, double h) { DrawHelp(cr, w, h, kBlue); }

// ---- Toolbar faces of the class begin and end (on the classroom window's buttons) ----

// Plates only: the buttons draw their own glyph and text over them.
void DrawFace(cairo_t* cr, double w, double h, Colour plate, Colour border) {
  // The border shows as the one pixel ring that the smaller plate leaves uncovered. Plate comes
  // before border in the arguments, the reverse of DrawFace in ClassControlPictures.cpp.
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4, border);
  FillRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3, plate);
}
void DrawReadyFace(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, kWhite, kBlue); }
void DrawActiveFace(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, kPaleBlue, kBlue); }
void DrawDisabledFace(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, Rgb(0xF0F2F5), kLine); }
// Plate and border have the same colour, so the ring disappears and the face is solid.
void DrawEndClassFace(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, Rgb(0xE5483B), Rgb(0xE5483B)); }
void DrawEndClassHotFace(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, Rgb(0xC73A2F), Rgb(0xC73A2F)); }

}  // namespace

VEKO_SKIN_PICTURE("dlg_close.png", 28, 28, DrawDialogClose);
VEKO_SKIN_PICTURE("dlg_close_hot.png", 28, 28, DrawDialogCloseHot);
VEKO_SKIN_PICTURE("strip_close.png", 24, 24, DrawStripClose);
VEKO_SKIN_PICTURE("strip_close_hot.png", 24, 24, DrawStripCloseHot);
VEKO_SKIN_PICTURE("netlost.png", 16, 16, DrawNetworkLost);
VEKO_SKIN_PICTURE("black.png", 350, 260, DrawDarkPlate);

// The number in the name and the template argument have to agree: statu1 has its bright dot at the
// top, statu2 45 degrees further clockwise, and so on to statu8, after which statu1 continues the
// turn.
VEKO_SKIN_PICTURE("statu1.png", 32, 32, DrawSpinnerStep<1>);
VEKO_SKIN_PICTURE("statu2.png", 32, 32, DrawSpinnerStep<2>);
VEKO_SKIN_PICTURE("statu3.png", 32, 32, DrawSpinnerStep<3>);
VEKO_SKIN_PICTURE("statu4.png", 32, 32, DrawSpinnerStep<4>);
VEKO_SKIN_PICTURE("statu5.png", 32, 32, DrawSpinnerStep<5>);
VEKO_SKIN_PICTURE("statu6.png", 32, 32, DrawSpinnerStep<6>);
VEKO_SKIN_PICTURE("statu7.png", 32, 32, DrawSpinnerStep<7>);
VEKO_SKIN_PICTURE("statu8.png", 32, 32, DrawSpinnerStep<8>);

VEKO_SKIN_PICTURE("js_bg_ico_movie.png", 120, 120, DrawMovieIcon);
VEKO_SKIN_PICTURE("下课.png", 260, 200, DrawClassOver);
VEKO_SKIN_PICTURE("btnscreensharenormal.png", 195, 191, DrawScreenShareNormal);
VEKO_SKIN_PICTURE("btnscreensharehot.png", 195, 191, DrawScreenShareHot);

VEKO_SKIN_PICTURE("screen.png", 100, 16, DrawShareLabel);
// A normal picture and its hot one have the same size, so they can replace each other in place.
VEKO_SKIN_PICTURE("highclaritynormal.png", 52, 32, DrawHighClarity);
VEKO_SKIN_PICTURE("highclarityhot.png", 52, 32, DrawHighClarityHot);
VEKO_SKIN_PICTURE("smoothclaritynormal.png", 52, 32, DrawSmoothClarity);
VEKO_SKIN_PICTURE("smoothclarityhot.png", 52, 32, DrawSmoothClarityHot);
// Wider than the clarity buttons because its caption has six characters instead of two, and
// CentredText doesn't shrink text to fit.
VEKO_SKIN_PICTURE("quitscreensharenormal.png", 140, 32, DrawQuitShare);
VEKO_SKIN_PICTURE("quitscreensharehot.png", 140, 32, DrawQuitShareHot);

// A PNG under the stand-by picture's name: the toolkit reads pictures by their content.
VEKO_SKIN_PICTURE("course_img.jpg", 100, 74, DrawCoursePicture);

VEKO_SKIN_PICTURE("js_146.png", 14, 14, DrawLevelLit);
VEKO_SKIN_PICTURE("js_149.png", 14, 14, DrawLevelDark);
VEKO_SKIN_PICTURE("combo_arrow.png", 12, 8, DrawComboArrow);

VEKO_SKIN_PICTURE("speed_up.png", 16, 16, DrawSpeedUp);
VEKO_SKIN_PICTURE("speed_down.png", 16, 16, DrawSpeedDown);

VEKO_SKIN_PICTURE("voice.png", 24, 24, DrawVoice);
VEKO_SKIN_PICTURE("voice1.png", 24, 24, DrawVoiceHot);
VEKO_SKIN_PICTURE("voicedisable.png", 24, 24, DrawVoiceOff);
VEKO_SKIN_PICTURE("voicedisable1.png", 24, 24, DrawVoiceOffHot);
VEKO_SKIN_PICTURE("mic.png", 24, 24, DrawMic);
VEKO_SKIN_PICTURE("mic1.png", 24, 24, DrawMicHot);
VEKO_SKIN_PICTURE("micdisable.png", 24, 24, DrawMicOff);
VEKO_SKIN_PICTURE("micdisable1.png", 24, 24, DrawMicOffHot);
VEKO_SKIN_PICTURE("slider_back.png", 90, 24, DrawSliderBack);
VEKO_SKIN_PICTURE("slider_fore.png", 90, 24, DrawSliderFore);
VEKO_SKIN_PICTURE("slider_thumb.png", 12, 12, DrawSliderThumb);
VEKO_SKIN_PICTURE("mixer_help.png", 28, 28, DrawMixerHelp);
VEKO_SKIN_PICTURE("mixer_help_hot.png", 28, 28, DrawMixerHelpHot);

// The faces take their measurements from w and h, so one function serves several widths:
// DrawReadyFace is used at 104, 80 and 96. The border stays one pixel in each.
VEKO_SKIN_PICTURE("5-3.png", 104, 28, DrawReadyFace);
VEKO_SKIN_PICTURE("5-1.png", 104, 28, DrawActiveFace);
VEKO_SKIN_PICTURE("cameradisable.png", 104, 28, DrawDisabledFace);
VEKO_SKIN_PICTURE("1-1.png", 80, 28, DrawReadyFace);
VEKO_SKIN_PICTURE("t_speakdisable.png", 104, 28, DrawDisabledFace);
VEKO_SKIN_PICTURE("2-4.png", 96, 28, DrawReadyFace);
VEKO_SKIN_PICTURE("2-1.png", 96, 28, DrawActiveFace);
VEKO_SKIN_PICTURE("raisehanddisable.png", 96, 28, DrawDisabledFace);
VEKO_SKIN_PICTURE("xiake.png", 84, 28, DrawEndClassFace);
VEKO_SKIN_PICTURE("xiake1.png", 84, 28, DrawEndClassHotFace);

}  // namespace skinart
