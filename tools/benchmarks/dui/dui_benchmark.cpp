// Time to build and lay out a 500-control skin, and to paint a 1200 x 700 window.
// Run: <build>/benchmarks/dui_benchmark (each benchmark reports mean, median and spread).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "platform/dui/UIlib.h"

namespace {

// A root and 50 rows, each a row layout with a label, an edit, four buttons, an option, a check box and a
// progress bar: 501 controls.
std::wstring Skin(int width, int height) {
  std::wstring xml = L"<Window size='" + std::to_wstring(width) + L"," + std::to_wstring(height) +
                     L"' roundcorner='6,6'><Font id='0' name='WenQuanYi Micro Hei' size='12' default='true'/>"
                     L"<VerticalLayout bkcolor='#FFF0F2F5' vscrollbar='true' inset='8,8,8,8' childpadding='2'>";
  for (int row = 0; row < 50; ++row) {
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
    xml += L"<Progress name='prog" + r + L"' value='" + std::to_wstring(row * 2) + L"' bkcolor='#FFCCCCCC'/>";
    xml += L"</HorizontalLayout>";
  }
  xml += L"</VerticalLayout></Window>";
  return xml;
}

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
  CPaintManagerUI pm;
  CDialogBuilder builder;
  pm.AttachDialog(builder.Create(xml.c_str(), nullptr, nullptr, &pm));
  pm.UpdateLayout();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1200, 700);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    pm.PaintTo(cr, RECT{0, 0, 1200, 700});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_Paint1200x700)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
