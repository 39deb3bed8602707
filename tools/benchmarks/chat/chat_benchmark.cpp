// The chat pane under load beside GTK's own text view: 800 styled lines (a header and a body, every
// tenth with a picture) appended to the chat's rich edit through the chat display, trimmed as the
// display trims (the 801st line halves the pane) and painted at 1200 x 700; the anchor is a
// GtkTextView doing the same (tagged runs, pictures as pixbufs, the first half deleted, drawn
// off-screen at the same size). Prints the ratio of the medians.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "classroom/ChatDisplay.h"
#include "platform/dui/UIlib.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/combaseapi.h"

namespace {

// Two benchmarks build the same chat from the same texts and the same picture file, one in the
// chat display's rich edit and one in a GtkTextView. Each iteration makes a new pane, fills it,
// and draws it to an image surface, so building and layout are part of the time. Medians picks the
// two median times out of the library's reports, and main divides one by the other once the runs
// are over.
constexpr int kLines = 800;
constexpr int kWidth = 1200;
constexpr int kHeight = 700;

// The static initialiser writes the PNG on the first call only; later calls return the same path,
// so both benchmarks show the same 80 x 60 picture.
std::string PictureFile() {
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "chat_benchmark_picture.png").string();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 60);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    return file;
  }();
  return path;
}

std::wstring Body(int i) { return L"第" + std::to_wstring(i) + L"条消息: the quick brown fox 跳过懒狗 " + std::to_wstring(i * 7); }

void ChatPane(benchmark::State& state) {
  // Being static, the registration is tried once per process and its result is kept for the later
  // repetitions.
  static const bool registered = SUCCEEDED(CoRegisterInprocServer(Utf8::ToWide(std::string(VEKO_BENCH_PROGRAM_DIR) + "ImageOleCtrl.so").c_str()));
  if (!registered) return state.SkipWithError("no chat picture component");
  const std::wstring picture = Utf8::ToWide(PictureFile());
  const std::wstring folder = Utf8::ToWide(std::filesystem::temp_directory_path().string() + "/");
  for (auto _ : state) {
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder builder;
    pm.AttachDialog(builder.Create(L"<VerticalLayout><RichEdit name='recv' vscrollbar='true' readonly='true'/></VerticalLayout>",
                                   nullptr, nullptr, &pm));
    pm.SetClientSize(kWidth, kHeight);
    pm.UpdateLayout();
    auto* recv = static_cast<CRichEditUI*>(pm.FindControl(L"recv"));
    ChatDisplay display;
    display.Attach(recv, nullptr, nullptr);
    display.SetFolders(folder, folder, folder);
    // Runs from 0 to 800, which makes 801 lines, 81 of them with a picture (0, 10, ... 800).
    for (int i = 0; i <= kLines; ++i) {
      std::wstring markup = Body(i);
      if (i % 10 == 0) markup += L"/c[\"" + picture + L"\"]";
      display.AppendChatLine(markup, i % 3 ? L"学生" + std::to_wstring(i % 5) : L"王老师", i % 3 ? 3 : 1);
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    pm.PaintTo(cr, RECT{0, 0, kWidth, kHeight});
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
}

void GtkTextViewPane(benchmark::State& state) {
  // gtk_init would end the process without a display; the check form lets this benchmark be
  // skipped instead.
  if (!gtk_init_check(nullptr, nullptr)) return state.SkipWithError("no display");
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(PictureFile().c_str(), nullptr);
  for (auto _ : state) {
    GtkWidget* window = gtk_offscreen_window_new();
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
    gtk_container_add(GTK_CONTAINER(scroller), view);
    gtk_container_add(GTK_CONTAINER(window), scroller);
    gtk_widget_set_size_request(window, kWidth, kHeight);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    GtkTextTag* header = gtk_text_buffer_create_tag(buffer, nullptr, "foreground", "#2E8B57", "family", "Microsoft YaHei",
                                                    "size-points", 9.0, nullptr);
    GtkTextTag* body = gtk_text_buffer_create_tag(buffer, nullptr, "foreground", "#000000", "family", "宋体",
                                                  "size-points", 10.0, "left-margin", 12, nullptr);
    GtkTextIter end;
    for (int i = 0; i <= kLines; ++i) {
      if (i == kLines) {  // the display's trim: the first half goes
        GtkTextIter start, middle;
        gtk_text_buffer_get_start_iter(buffer, &start);
        gtk_text_buffer_get_iter_at_offset(buffer, &middle, gtk_text_buffer_get_char_count(buffer) / 2);
        gtk_text_buffer_delete(buffer, &start, &middle);
      }
      const std::string name = Utf8::FromWide((i % 3 ? L"学生" + std::to_wstring(i % 5) : std::wstring(L"[老师]王老师")) + L"  12:00:00\n");
      // The end is fetched afresh before each insertion, so no step relies on an iterator taken
      // before the buffer changed.
      gtk_text_buffer_get_end_iter(buffer, &end);
      gtk_text_buffer_insert_with_tags(buffer, &end, name.c_str(), -1, header, nullptr);
      const std::string text = Utf8::FromWide(Body(i));
      gtk_text_buffer_get_end_iter(buffer, &end);
      gtk_text_buffer_insert_with_tags(buffer, &end, text.c_str(), -1, body, nullptr);
      if (i % 10 == 0 && pixbuf) {
        gtk_text_buffer_get_end_iter(buffer, &end);
        gtk_text_buffer_insert_pixbuf(buffer, &end, pixbuf);
      }
      gtk_text_buffer_get_end_iter(buffer, &end);
      gtk_text_buffer_insert(buffer, &end, "\n", 1);
    }
    gtk_widget_show_all(window);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    GtkAllocation all{0, 0, kWidth, kHeight};
    gtk_widget_size_allocate(window, &all);  // the text view lays out its lines here
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    gtk_widget_draw(window, cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    gtk_widget_destroy(window);
  }
  if (pixbuf) g_object_unref(pixbuf);
}

// The repetitions are what give the library a median to report, and Medians needs it.
BENCHMARK(ChatPane)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GtkTextViewPane)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

class Medians : public benchmark::ConsoleReporter {
 public:
  // Keeps the median under the bare function name, so main's lookups must match the names of the
  // registered functions. The time is in the benchmark's own unit, so both must use the same one
  // for the ratio to hold.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Medians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A benchmark that was skipped or filtered out has no entry, and operator[] then gives 0, so the
  // test below prevents a division by zero. Medians of 30 ms and 20 ms print 1.50.
  const double ours = reporter.medians["ChatPane"], anchor = reporter.medians["GtkTextViewPane"];
  if (ours > 0 && anchor > 0)
    std::printf("chat pane: 800 styled lines with pictures, trimmed, painted 1200x700 / GtkTextView: %.2f\n", ours / anchor);
  return 0;
}
