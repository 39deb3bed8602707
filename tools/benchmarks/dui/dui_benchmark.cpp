// Time to build and lay out a 500-control skin, and to paint a 1200 x 700 window beside the anchor:
// plain cairo and pango drawing the same picture (the window's rounded clip; every control's
// background, gradient, rounded border and text, the text layouts made once), as a program written
// without the toolkit would.
// Run: <build>/benchmarks/dui_benchmark; the ratio paint / anchor is printed at the end.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dui/UIlib.h"
#include "tools/benchmarks/MedianRatio.h"

namespace {

// A root and 50 rows, each a row layout with a label, an edit, four buttons, an option, a check box and a
// progress bar: 501 controls.
std::wstring Skin(int width, int height) {
  // The rows alone ask for 50 * 24 + 49 * 2 = 1298 units of height, more than the 700 the
  // benchmarks pass in, so the list is taller than its window.
  std::wstring xml = L"<Window size='" + std::to_wstring(width) + L"," + std::to_wstring(height) +
                     L"' roundcorner='6,6'><Font id='0' name='WenQuanYi Micro Hei' size='12' default='true'/>"
                     L"<VerticalLayout bkcolor='#FFF0F2F5' vscrollbar='true' inset='8,8,8,8' childpadding='2'>";
  for (int row = 0; row < 50; ++row) {
    // The row number keeps control names distinct; button 2 of row 7 is btn7_2.
    const std::wstring r = std::to_wstring(row);
    xml += L"<HorizontalLayout height='24' childpadding='4' bkcolor='#FFFFFFFF' bkcolor2='#FFE8ECF0' bordersize='1' "
           L"bordercolor='#FFC0C8D0'>";
    xml += L"<Label name='label" + r + L"' width='180' text='第" + r + L"行 成员 member' endellipsis='true'/>";
    xml += L"<Edit name='edit" + r + L"' width='160' text='输入 text " + r + L"'/>";
    for (int b = 0; b < 4; ++b)
      xml += L"<Button name='btn" + r + L"_" + std::to_wstring(b) + L"' width='70' text='按钮' bkcolor='#FF3A7BD5' "
             L"textcolor='#FFFFFFFF' borderround='6,6'/>";
    xml += L"<Option name='opt" + r + L"' width='60' group='g' text='选项' bkcolor='#FFDDDDDD'/>";
    xml += L"<CheckBox name='chk" + r + L"' width='16' bkcolor='#FFFFFFFF' bordersize='1' bordercolor='#FF808080'/>";
    // Values run from 0 to 98 in steps of 2, so the bars are filled to different lengths.
    xml += L"<Progress name='prog" + r + L"' value='" + std::to_wstring(row * 2) + L"' bkcolor='#FFCCCCCC'/>";
    xml += L"</HorizontalLayout>";
  }
  xml += L"</VerticalLayout></Window>";
  return xml;
}

// Counts the control itself and, recursively, everything below it. GetInterface gives null for a
// control that is no container, which then counts as 1. A row is 1 + 9 = 10, so the whole skin is
// 50 * 10 + 1 = 501. The argument must not be null.
int CountControls(CControlUI* c) {
  int n = 1;
  if (auto* container = static_cast<CContainerUI*>(c->GetInterface(L"Container")))
    for (int i = 0; i < container->GetCount(); ++i) n += CountControls(container->GetItemAt(i));
  return n;
}

void BM_BuildAndLayout500Controls(benchmark::State& state) {
  const std::wstring xml = Skin(1200, 700);
  int controls = 0;
  for (auto _ : state) {
    // Manager and builder are new in each iteration, so parsing the XML, creating the controls,
    // the layout, the counting walk and the manager's destruction are all timed. Only the XML text
    // is prepared outside the loop.
    CPaintManagerUI pm;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &pm);
    pm.AttachDialog(root);
    pm.UpdateLayout();
    controls = CountControls(root);
    benchmark::DoNotOptimize(root->GetPos());
  }
  state.counters["controls"] = controls;
}
BENCHMARK(BM_BuildAndLayout500Controls)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_Paint1200x700(benchmark::State& state) {
  const std::wstring xml = Skin(1200, 700);
  // Building and layout happen once before the loop, so the iterations time painting alone.
  CPaintManagerUI pm;
  CDialogBuilder builder;
  pm.AttachDialog(builder.Create(xml.c_str(), nullptr, nullptr, &pm));
  pm.UpdateLayout();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1200, 700);
  for (auto _ : state) {
    // A new context for each pass starts without the clip or drawing state of the pass before. The
    // anchor does the same, which keeps the two loops comparable.
    cairo_t* cr = cairo_create(surface);
    pm.PaintTo(cr, RECT{0, 0, 1200, 700});
    cairo_destroy(cr);
    // Flushing makes cairo finish pending drawing inside the timed iteration.
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}
// The name is repeated as a string in main, so renaming the function means changing it there too.
BENCHMARK(BM_Paint1200x700)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What the anchor draws for one control.
struct Box {
  RECT rc{};
  // Colours as red, green, blue and alpha from 0 to 1, the order cairo takes them in.
  double bk[4]{}, bk2[4]{}, border[4]{};
  bool hasBk = false, hasBk2 = false;
  int borderSize = 0;
  SIZE round{};
  // An owned reference, null for a control without text. Copying a Box copies the bare pointer, so
  // it must be released just once, which BM_PlainCairoSamePicture does after its loop.
  PangoLayout* text = nullptr;
};

// Only adds the outline to the path; the caller fills, strokes or clips it. The arcs run clockwise
// from the top right corner, cairo joins them with straight lines, and closing the path draws the
// left edge. A radius of 0 or less gives a plain rectangle.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  // Without this, cairo would draw a line from any earlier current point to the start of the first
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Moves alpha from the top byte to the last place: 0xFF3A7BD5 gives about 0.227, 0.482, 0.835 and
// 1.0.
void Rgba(DWORD argb, double out[4]) {
  out[0] = ((argb >> 16) & 0xFF) / 255.0;
  out[1] = ((argb >> 8) & 0xFF) / 255.0;
  out[2] = (argb & 0xFF) / 255.0;
  out[3] = ((argb >> 24) & 0xFF) / 255.0;
}

// Walks the tree parent first, so that drawing the boxes in order puts children over their
// parent's background. An invisible control drops its whole subtree. Layout must already have run,
// because the positions are copied here.
void Collect(CControlUI* c, cairo_t* cr, std::vector<Box>& boxes) {
  if (!c->IsVisible()) return;
  Box b;
  b.rc = c->GetPos();
  // A colour value of 0 counts as no background, and the flag is set within the condition itself.
  if ((b.hasBk = c->GetBkColor() != 0)) Rgba(c->GetBkColor(), b.bk);
  if ((b.hasBk2 = c->GetBkColor2() != 0)) Rgba(c->GetBkColor2(), b.bk2);
  b.borderSize = c->GetBorderSize();
  b.round = c->GetBorderRound();
  Rgba(c->GetBorderColor(), b.border);
  const CDuiString text = c->GetText();
  if (!text.IsEmpty()) {
    b.text = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei 12px");
    pango_layout_set_font_description(b.text, font);
    pango_font_description_free(font);
    // Pango copies the text, so the temporary UTF-8 string may die at the end of this statement;
    // -1 means it ends at the null byte.
    pango_layout_set_text(b.text, text.ToUtf8().c_str(), -1);
  }
  boxes.push_back(b);
  if (auto* container = static_cast<CContainerUI*>(c->GetInterface(L"Container")))
    for (int i = 0; i < container->GetCount(); ++i) Collect(container->GetItemAt(i), cr, boxes);
}

void DrawBoxes(cairo_t* cr, const std::vector<Box>& boxes, SIZE windowRound) {
  // Half the corner width is the radius, so the skin's 6 gives 3. The clip stays in force for the
  // whole pass.
  RoundRect(cr, 0, 0, 1200, 700, windowRound.cx / 2.0);  // the window's own rounded corners
  cairo_clip(cr);
  for (const Box& b : boxes) {
    const double w = b.rc.right - b.rc.left, h = b.rc.bottom - b.rc.top;
    const double r = b.round.cx / 2.0;
    if (b.hasBk && b.hasBk2) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, b.rc.top, 0, b.rc.bottom);
      cairo_pattern_add_color_stop_rgba(g, 0, b.bk[0], b.bk[1], b.bk[2], b.bk[3]);
      cairo_pattern_add_color_stop_rgba(g, 1, b.bk2[0], b.bk2[1], b.bk2[2], b.bk2[3]);
      cairo_set_source(cr, g);
      RoundRect(cr, b.rc.left, b.rc.top, w, h, r);
      cairo_fill(cr);
      // The context holds its own reference to the gradient, so this only gives up the local one.
      cairo_pattern_destroy(g);
    } else if (b.hasBk) {
      cairo_set_source_rgba(cr, b.bk[0], b.bk[1], b.bk[2], b.bk[3]);
      RoundRect(cr, b.rc.left, b.rc.top, w, h, r);
      cairo_fill(cr);
    }
    if (b.borderSize > 0) {
      cairo_set_source_rgba(cr, b.border[0], b.border[1], b.border[2], b.border[3]);
      cairo_set_line_width(cr, b.borderSize);
      // Shifting by half a pixel puts a stroke of width 1 on whole pixels: with a left edge of 8
      // the line is centred on 8.5 and covers 8 to 9. Width and height shrink by 1 to keep the far
      // edges inside.
      RoundRect(cr, b.rc.left + 0.5, b.rc.top + 0.5, w - 1, h - 1, r);
      cairo_stroke(cr);
    }
    if (b.text) {
      // Clips in cairo can only get smaller, so without the save and restore the first text's
      // rectangle would cut off all later boxes.
      cairo_save(cr);
      cairo_rectangle(cr, b.rc.left, b.rc.top, w, h);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, b.rc.left + 2, b.rc.top + 4);
      pango_cairo_show_layout(cr, b.text);
      cairo_restore(cr);
    }
  }
}

// The toolkit builds and lays out the skin only to supply positions, colours and texts. The timed
// loop then draws from the collected boxes and asks the manager for nothing but the corner size.
void BM_PlainCairoSamePicture(benchmark::State& state) {
  const std::wstring xml = Skin(1200, 700);
  CPaintManagerUI pm;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &pm);
  pm.AttachDialog(root);
  pm.UpdateLayout();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1200, 700);
  cairo_t* setup = cairo_create(surface);
  std::vector<Box> boxes;
  Collect(root, setup, boxes);
  cairo_destroy(setup);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    DrawBoxes(cr, boxes, pm.GetRoundCorner());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  for (Box& b : boxes)
    if (b.text) g_object_unref(b.text);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PlainCairoSamePicture)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithMedianRatio(argc, argv, "BM_Paint1200x700", "BM_PlainCairoSamePicture",
                                   "paint ratio, toolkit / plain cairo of the same picture", "goal <= 1.2");
}
