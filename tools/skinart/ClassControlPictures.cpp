// The pictures of class control: member rows (head pictures, chat-ban button, speaking mark), the
// student's raise-hand and speak faces, the network icon's states and the reset faces of the
// teacher's class buttons.
#include <cmath>

#include "tools/skinart/SkinArt.h"

namespace skinart {
namespace {

const Colour kWhite = Rgb(0xFFFFFF);
const Colour kBlue = Rgb(0x2B6DE5);
const Colour kRed = Rgb(0xE5533B);
const Colour kGrey = Rgb(0xBFC5CE);
const Colour kPaleGrey = Rgb(0xEEF0F3);

// ---- Member rows ----

void DrawBubble(cairo_t* cr, double w, double h, Colour colour) {
  FillRoundedRect(cr, w * 0.12, h * 0.18, w * 0.76, h * 0.52, h * 0.16, colour);
  // The tail's upper corners, at 0.66 and 0.68 of the height, lie inside the plate, which ends at
  // 0.18 + 0.52 = 0.70, so no gap shows between the two.
  cairo_move_to(cr, w * 0.3, h * 0.66);
  cairo_line_to(cr, w * 0.26, h * 0.86);
  cairo_line_to(cr, w * 0.48, h * 0.68);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
  // The dots stand at 0.34, 0.50 and 0.66 of the width, which centres the middle one; at 24 pixels
  // that is 8.16, 12 and 15.84.
  for (int i = 0; i < 3; ++i) FillCircle(cr, w * (0.34 + 0.16 * i), h * 0.44, w * 0.05, kWhite);
}

void DrawChatAllowed(cairo_t* cr, double w, double h) { DrawBubble(cr, w, h, kBlue); }

void DrawChatBanned(cairo_t* cr, double w, double h) {
  DrawBubble(cr, w, h, kGrey);
  StrokeLine(cr, w * 0.16, h * 0.12, w * 0.84, h * 0.88, w * 0.1, kRed);
}

void DrawHead(cairo_t* cr, double w, double h, Colour back) {
  FillCircle(cr, w / 2, h / 2, w / 2, back);
  FillCircle(cr, w / 2, h * 0.4, w * 0.18, kWhite);
  // The shoulders reach past the disc's edge, so they are clipped to it. The restore at the end
  // lifts the clip again; without it, later drawing would be cut too.
  cairo_save(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_new_sub_path(cr);
  // Angles grow clockwise on screen, so pi to 2 pi is the upper half. At 36 pixels the shoulders
  // begin at 34.56 - 12.24 = 22.32, just under the head, which ends at 14.4 + 6.48 = 20.88.
  cairo_arc(cr, w / 2, h * 0.96, w * 0.34, M_PI, 2 * M_PI);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawMan(cairo_t* cr, double w, double h) { DrawHead(cr, w, h, Rgb(0x8FB1E8)); }
void DrawWoman(cairo_t* cr, double w, double h) { DrawHead(cr, w, h, Rgb(0xF0A8C0)); }

void DrawSpeakingMark(cairo_t* cr, double w, double h) {
  FillRoundedRect(cr, w * 0.36, h * 0.08, w * 0.28, h * 0.52, w * 0.14, kBlue);
  cairo_new_sub_path(cr);
  // This runs through pi / 2, the lowest point, and so gives a cradle open at the top. On a square
  // picture it bottoms out at 0.68 of the height, and its stroke width covers the start of the
  // stand at 0.7.
  cairo_arc(cr, w / 2, h * 0.4, w * 0.28, 0.15, M_PI - 0.15);
  cairo_set_line_width(cr, w * 0.1);
  SetColour(cr, kBlue);
  cairo_stroke(cr);
  StrokeLine(cr, w / 2, h * 0.7, w / 2, h * 0.9, w * 0.1, kBlue);
}

// ---- The student's raise-hand and speak faces, and the reset faces (full button faces) ----

void DrawFace(cairo_t* cr, double w, double h, Colour border, Colour fill) {
  // The border is not stroked: the second plate lies one pixel further in and leaves a ring of the
  // first. The radius drops from 4 to 3 with it, so the ring keeps its width round the corners.
  FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4, border);
  FillRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3, fill);
}

// Border comes first here, then fill. The DrawFace in ClassDialogPictures.cpp takes them the other
// way round; the unnamed namespaces keep the two apart.
void DrawRaiseHandWaiting(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, Rgb(0xF08A24), Rgb(0xFDF1E4)); }
void DrawRaiseHandClosed(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, kGrey, kPaleGrey); }
void DrawFreeSpeakOn(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, kBlue, Rgb(0xEAF0FA)); }
void DrawButtonDisabled(cairo_t* cr, double w, double h) { DrawFace(cr, w, h, Rgb(0xD5DAE1), kPaleGrey); }

void DrawClassButton(cairo_t* cr, double w, double h, Colour fill) { FillRoundedRect(cr, 0, 0, w, h, 4, fill); }
void DrawClassBegin(cairo_t* cr, double w, double h) { DrawClassButton(cr, w, h, kBlue); }
void DrawClassBeginHot(cairo_t* cr, double w, double h) { DrawClassButton(cr, w, h, Rgb(0x1F57C3)); }

// ---- Network icon on the blue caption ----

void DrawBars(cairo_t* cr, double w, double h, Colour colour) {
  for (int i = 0; i < 4; ++i) {
    // The bars share a foot at 0.75 of the height and grow upwards. At 30 pixels they are 4.5,
    // 8.1, 11.7 and 15.3 high, and all end at 22.5.
    const double barHeight = h * (0.15 + 0.12 * i);
    FillRoundedRect(cr, w * (0.22 + 0.15 * i), h * 0.75 - barHeight, w * 0.1, barHeight, 1, colour);
  }
}

void DrawNetworkOk(cairo_t* cr, double w, double h) { DrawBars(cr, w, h, kWhite); }
void DrawNetworkOkHot(cairo_t* cr, double w, double h) { DrawBars(cr, w, h, Rgb(0xD6E4FB)); }

void DrawNetworkLost(cairo_t* cr, double w, double h) {
  // The bars are faded with alpha 0.45 and drawn first, because the red badge has to cover the
  // tops of the two tallest.
  DrawBars(cr, w, h, Rgb(0xFFFFFF, 0.45));
  FillCircle(cr, w * 0.72, h * 0.3, w * 0.17, kRed);
  StrokeLine(cr, w * 0.65, h * 0.23, w * 0.79, h * 0.37, 1.6, kWhite);
  StrokeLine(cr, w * 0.79, h * 0.23, w * 0.65, h * 0.37, 1.6, kWhite);
}

}  // namespace

VEKO_SKIN_PICTURE("js_289.png", 24, 24, DrawChatAllowed);
VEKO_SKIN_PICTURE("js_310.png", 24, 24, DrawChatBanned);
VEKO_SKIN_PICTURE("man.png", 36, 36, DrawMan);
VEKO_SKIN_PICTURE("woman.png", 36, 36, DrawWoman);
VEKO_SKIN_PICTURE("member_speaking.png", 16, 16, DrawSpeakingMark);
VEKO_SKIN_PICTURE("f_71.png", 96, 28, DrawRaiseHandWaiting);
VEKO_SKIN_PICTURE("f_73.png", 96, 28, DrawRaiseHandClosed);
VEKO_SKIN_PICTURE("f_25.png", 80, 28, DrawFreeSpeakOn);
VEKO_SKIN_PICTURE("cameradisable.png", 104, 28, DrawButtonDisabled);
VEKO_SKIN_PICTURE("t_speakdisable.png", 104, 28, DrawButtonDisabled);
VEKO_SKIN_PICTURE("raisehanddisable.png", 96, 28, DrawButtonDisabled);
VEKO_SKIN_PICTURE("shangke.png", 84, 28, DrawClassBegin);
VEKO_SKIN_PICTURE("shangke1.png", 84, 28, DrawClassBeginHot);
VEKO_SKIN_PICTURE("wlanspeed.png", 30, 30, DrawNetworkOk);
VEKO_SKIN_PICTURE("wlanspeed1.png", 30, 30, DrawNetworkOkHot);
VEKO_SKIN_PICTURE("wlanoutline.png", 30, 30, DrawNetworkLost);

}  // namespace skinart
