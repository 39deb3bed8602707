// The screen render under Xvfb: 1280 x 720 frames at 30 fps from a frame thread into a 1200 x 660
// VideoRender, frames painted per second and process CPU per painted frame, beside the anchor, a
// bare GTK drawing area fed the same way and painted with the same cairo scale and filter; the
// ratios are printed. Then the camera-to-student delay: the teacher's test-pattern camera through
// the broker into the student's render (capture stamp to the render's intake; the one-paint lag
// adds one frame interval before that frame is on screen). Needs $DISPLAY; the delay needs mosquitto.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "media/av/VideoRender.h"
#include "platform/av/qavsdk.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/windows.h"
#include "tests/av/AvBroker.h"
#include "tests/av/SdkTestClient.h"

namespace {

constexpr int kFrameWidth = 1280, kFrameHeight = 720;
constexpr int kViewWidth = 1200, kViewHeight = 660;
constexpr int kFps = 30;
constexpr auto kRun = std::chrono::seconds(4);

// User plus system time of the whole process, all threads together. The producer thread's work is
// therefore counted as well, in the render and in the anchor alike.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// A moving gradient, so each frame differs.
std::vector<std::uint8_t> MakeFrame(int index) {
  // Three bytes per pixel without row padding: 1280 x 720 x 3 = 2,764,800 bytes.
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 3);
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kFrameWidth + x) * 3];
      // The casts wrap at 256: x = 300 in frame 1 gives 304, stored as 48. Each further frame
      // shifts the horizontal gradient by four pixels.
      p[0] = static_cast<std::uint8_t>(x + index * 4);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(index * 8);
    }
  return bgr;
}

const std::vector<std::vector<std::uint8_t>>& Frames() {
  // The eight frames are made on the first call and kept for the life of the process, so pointers
  // into them stay valid. Callers pick one with index % 8.
  static const std::vector<std::vector<std::uint8_t>> frames = [] {
    std::vector<std::vector<std::uint8_t>> f;
    for (int i = 0; i < 8; ++i) f.push_back(MakeFrame(i));
    return f;
  }();
  return frames;
}

// Calls deliver(frame index) kFps times a second on a thread of its own until stopped.
class Producer {
 public:
  explicit Producer(std::function<void(int)> deliver) : deliver_(std::move(deliver)) {
    // Started in the constructor's body, when deliver_ and stop_ are already initialised, because
    // the thread uses both at once.
    thread_ = std::thread([this] {
      auto next = std::chrono::steady_clock::now();
      for (int i = 0; !stop_; ++i) {
        deliver_(i);
        // The deadline advances by a fixed 33,333 microseconds from the previous deadline, not
        // from the end of deliver_. A slow call therefore does not lower the rate: sleep_until
        // returns at once for deadlines already past, and the thread catches up.
        next += std::chrono::microseconds(1'000'000 / kFps);
        std::this_thread::sleep_until(next);
      }
    });
  }
  // After the join deliver_ is not called again, so whatever it captures by reference only has to
  // outlive the Producer. The flag is read once per round, so the join can wait for about one
  // frame interval.
  ~Producer() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::function<void(int)> deliver_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Runs the message loop on the calling thread for about the given time; a long dispatch can
// overrun it. It sleeps 1 ms only when a pass found nothing, so a busy queue is drained without
// pauses. RunBare starts no GTK main loop, so its redraws depend on this pump too.
void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  MSG msg;
  while (std::chrono::steady_clock::now() < end) {
    bool any = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      DispatchMessageW(&msg);
    }
    if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

struct Result {
  double paintsPerSecond = 0;
  double cpuMsPerPaint = 0;
};

// ---- The render ------------------------------------------------------------------------------------

Result RunRender() {
  WNDCLASSEXW wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"VideoBenchHost";
  RegisterClassExW(&wc);
  const HWND host = CreateWindowExW(0, L"VideoBenchHost", L"render", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight,
                                    nullptr, nullptr, nullptr, nullptr);
  VideoRender render;
  render.Create(host, RECT{0, 0, kViewWidth, kViewHeight}, WS_CHILD | WS_VISIBLE, 0);
  render.Init(kFrameWidth, kFrameHeight, av::COLOR_FORMAT_RGB24);
  render.SetViewKind(2);
  // Window creation and the first paints happen here, before the starting values are read, so that
  // they do not count.
  PumpFor(std::chrono::milliseconds(500));
  Result result;
  {
    // The paint count and the CPU time run on from earlier work, so only differences from these
    // starting values are used.
    const int paints0 = render.PaintCount();
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    {
      // The lambda runs on the producer's thread while PumpFor below handles messages on this one.
      // That is the split being measured: frames come in on one thread and the window's messages
      // are handled on another.
      Producer producer([&](int i) {
        av::VideoFrame frame;
        frame.desc.width = kFrameWidth;
        frame.desc.height = kFrameHeight;
        // The frame's data pointer is not const, hence the cast; it points straight into the
        // shared pixels of Frames(), without a copy here.
        frame.data = const_cast<std::uint8_t*>(Frames()[static_cast<std::size_t>(i) % Frames().size()].data());
        frame.data_size = static_cast<std::uint32_t>(Frames()[0].size());
        render.SetFrame(&frame);
        render.PlaceAsScreen();
      });
      PumpFor(kRun);
    }
    // Read after the inner scope has joined the producer, so the time waited for that join counts
    // too. For example, 120 paints in 4.03 s give 29.8 paints per second.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // At least 1, so that a run without a paint does not divide by zero below; it then shows up as
    // roughly 0.25 paints per second.
    const int paints = std::max(1, render.PaintCount() - paints0);
    result.paintsPerSecond = paints / wall;
    result.cpuMsPerPaint = (ProcessCpuSeconds() - cpu0) * 1000.0 / paints;
  }
  // The window is destroyed and its remaining messages are handled while render is still in scope.
  DestroyWindow(host);
  PumpFor(std::chrono::milliseconds(100));
  return result;
}

// ---- The anchor: a bare GTK drawing area ------------------------------------------------------------

struct Bare {
  std::mutex lock;
  std::vector<std::uint8_t> frame;
  std::atomic<int> draws{0};
  std::atomic<bool> queued{false};
  GtkWidget* area = nullptr;
  cairo_surface_t* surface = nullptr;
  std::vector<std::uint8_t> shown;
};

gboolean BareDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* bare = static_cast<Bare*>(data);
  // Cleared before the frame is copied. A frame that arrives after this line queues a redraw of
  // its own; if the flag were cleared after the copy, a frame stored in between would find it
  // still set and would not be drawn until a later one came.
  bare->queued = false;
  {
    // Only the copy is made under the lock. The slower conversion below works on shown, so the
    // producer is not held up by it.
    std::lock_guard lock(bare->lock);
    bare->shown = bare->frame;
  }
  // No frame has arrived yet, as during the warm-up. TRUE tells GTK that the draw signal has been
  // handled.
  if (bare->shown.empty()) return TRUE;
  if (!bare->surface) bare->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight);
  // Cairo requires a flush before its pixels are changed directly and a mark_dirty afterwards;
  // without the latter it may go on using cached contents.
  cairo_surface_flush(bare->surface);
  unsigned char* out = cairo_image_surface_get_data(bare->surface);
  // The stride is in bytes and may exceed the width times four, so rows are found through it.
  const int stride = cairo_image_surface_get_stride(bare->surface);
  for (int y = 0; y < kFrameHeight; ++y) {
    const std::uint8_t* in = bare->shown.data() + static_cast<std::size_t>(y) * kFrameWidth * 3;
    auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * stride);
    // Turns B, G, R bytes into the 0x00RRGGBB words of CAIRO_FORMAT_RGB24: the bytes 10 20 30
    // (hex) become 0x00302010.
    for (int x = 0; x < kFrameWidth; ++x, in += 3) row[x] = (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
  }
  cairo_surface_mark_dirty(bare->surface);
  // The two axes are scaled separately, 1200 / 1280 = 0.9375 and 660 / 720 = 0.9167, so the
  // picture fills the area and its proportions change slightly.
  cairo_scale(cr, static_cast<double>(kViewWidth) / kFrameWidth, static_cast<double>(kViewHeight) / kFrameHeight);
  cairo_set_source_surface(cr, bare->surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // The filter samples beyond the picture at its borders; PAD repeats the edge pixels there, so
  // the edges do not blend with transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // SOURCE replaces what lies below instead of blending with it, which suits an opaque picture.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  ++bare->draws;
  return TRUE;
}

Result RunBare() {
  Bare bare;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  bare.area = gtk_drawing_area_new();
  gtk_widget_set_size_request(bare.area, kViewWidth, kViewHeight);
  gtk_container_add(GTK_CONTAINER(window), bare.area);
  // The handler keeps the address of bare, so the window has to be destroyed before this function
  // returns.
  g_signal_connect(bare.area, "draw", G_CALLBACK(BareDraw), &bare);
  gtk_widget_show_all(window);
  PumpFor(std::chrono::milliseconds(500));
  Result result;
  {
    const int draws0 = bare.draws;
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    {
      Producer producer([&](int i) {
        {
          std::lock_guard lock(bare.lock);
          bare.frame = Frames()[static_cast<std::size_t>(i) % Frames().size()];
        }
        // exchange returns the old value, so only the first frame since the last draw adds an idle
        // callback; later ones just replace the stored frame. The redraw request goes through
        // g_idle_add, which may be called from another thread, while GTK's widget calls belong on
        // the GTK thread.
        if (!bare.queued.exchange(true))
          g_idle_add([](gpointer area) -> gboolean {
            gtk_widget_queue_draw(static_cast<GtkWidget*>(area));
            return G_SOURCE_REMOVE;
          }, bare.area);
      });
      PumpFor(kRun);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    PumpFor(std::chrono::milliseconds(100));  // the last queued redraw runs before the area goes
    const int draws = std::max(1, bare.draws - draws0);
    result.paintsPerSecond = draws / wall;
    result.cpuMsPerPaint = (ProcessCpuSeconds() - cpu0) * 1000.0 / draws;
  }
  gtk_widget_destroy(window);
  if (bare.surface) cairo_surface_destroy(bare.surface);
  PumpFor(std::chrono::milliseconds(100));
  return result;
}

void BM_ScreenRender1280x720In1200x660(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || !GtkDisplay::Install()) return state.SkipWithError("no DISPLAY");
  for (auto _ : state) {
    // The two run one after the other, because the CPU time is that of the whole process and could
    // not be split between them if they overlapped.
    const Result anchor = RunBare();
    const Result render = RunRender();
    state.counters["anchor_paints_per_s"] = anchor.paintsPerSecond;
    state.counters["anchor_cpu_ms_per_paint"] = anchor.cpuMsPerPaint;
    state.counters["render_paints_per_s"] = render.paintsPerSecond;
    state.counters["render_cpu_ms_per_paint"] = render.cpuMsPerPaint;
    // Above 1 means that the render painted more often than the anchor. For ratio_cpu it is the
    // other way round: above 1 means that a paint of the render cost more.
    state.counters["ratio_paints"] = render.paintsPerSecond / anchor.paintsPerSecond;
    state.counters["ratio_cpu"] = render.cpuMsPerPaint / anchor.cpuMsPerPaint;
  }
}
BENCHMARK(BM_ScreenRender1280x720In1200x660)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Camera to student ---------------------------------------------------------------------------

std::uint64_t NowMicros() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

struct Student {
  VideoRender* render = nullptr;
  std::mutex lock;
  std::vector<double> delaysMs;
  // Static, with the object passed as self, so that it fits a plain function pointer. The delay is
  // taken after SetFrame returns and so includes the intake itself. The lock is needed because the
  // benchmark reads delaysMs from its own thread.
  static void Callback(av::VideoFrame* frame, void* self) {
    auto* s = static_cast<Student*>(self);
    s->render->SetFrame(frame);
    const double delay = (static_cast<double>(NowMicros()) - static_cast<double>(frame->time_stamp_us)) / 1000.0;
    std::lock_guard guard(s->lock);
    s->delaysMs.push_back(delay);
  }
};

void BM_CameraToStudentRender(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || !GtkDisplay::Install()) return state.SkipWithError("no DISPLAY");
  avtest::AvBroker broker({"bench-teacher", "bench-student"});
  if (broker.port() <= 0) return state.SkipWithError("no broker");
  char tmpl[] = "/tmp/veko_video_bench_XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  std::filesystem::create_directories(dir + "config");
  // The temporary stream is closed at the end of this statement, so the settings are on disk
  // before the contexts are started. The port is the one the broker reported.
  std::ofstream(dir + "config/config.ini") << "[Config]\nAvBackend=local\nAvCameraFps=" << kFps
                                           << "\nImPort=" << broker.port() << "\n";
  std::error_code ec;
  // Puts the library under the folder that VEKO_PROGRAM_FOLDER then names. The error_code overload
  // keeps a failure from throwing.
  std::filesystem::create_symlink(VEKO_AV_LIBRARY, dir + "qavsdk.so", ec);
  ::setenv("VEKO_PROGRAM_FOLDER", dir.c_str(), 1);
  av::AVContext* teacher = avtest::StartContext("bench-teacher", broker.Sign("bench-teacher"));
  av::AVContext* student = avtest::StartContext("bench-student", broker.Sign("bench-student"));
  if (!teacher || !student) return state.SkipWithError("no context");
  avtest::RecordingDelegate teacherRoom, studentRoom;
  av::EnterRoomParam room;
  // Both clients enter with the same relation id, so that the student meets the teacher's stream.
  room.relation_id = 78;
  teacher->EnterRoom(&teacherRoom, room);
  student->EnterRoom(&studentRoom, room);
  if (teacherRoom.WaitValue("enter") != 0 || studentRoom.WaitValue("enter") != 0)
    return state.SkipWithError("room not entered");

  WNDCLASSEXW wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"VideoBenchStudent";
  RegisterClassExW(&wc);
  const HWND host = CreateWindowExW(0, L"VideoBenchStudent", L"student", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                    nullptr, nullptr, nullptr);
  VideoRender render;
  render.Create(host, RECT{0, 0, 640, 480}, WS_CHILD | WS_VISIBLE, 0);
  render.Init(640, 480, av::COLOR_FORMAT_RGB24);
  Student receiver;
  // Set before the callback is registered, because Callback dereferences it for every frame.
  receiver.render = &render;
  auto* studentVideo = student->GetVideoDeviceMgr();
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(studentVideo->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
  remote->SetRenderCallback(&Student::Callback, &receiver);
  studentVideo->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true);
  auto* teacherVideo = teacher->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(teacherVideo->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  av::VideoFormat format;
  // The two ranges are the width and height given by Args at the registration: 640 x 480, then
  // 1280 x 720.
  format.width = static_cast<int>(state.range(0));
  format.height = static_cast<int>(state.range(1));
  camera->SetPreviewParam(format);

  for (auto _ : state) {
    // The student's callback and output are already set up, so frames count from the start of the
    // camera. Five seconds at 30 fps give about 150 of them.
    teacherVideo->SelectInputDevice(camera->GetId(), true);
    PumpFor(std::chrono::seconds(5));
    teacherVideo->SelectInputDevice(camera->GetId(), false);
    // Leaves time for frames still on their way after the camera has stopped.
    PumpFor(std::chrono::milliseconds(200));
    std::lock_guard lock(receiver.lock);
    auto delays = receiver.delaysMs;
    if (delays.empty()) return state.SkipWithError("no frames arrived");
    std::sort(delays.begin(), delays.end());
    state.counters["frames"] = static_cast<double>(delays.size());
    // With 150 sorted delays the median is the one at index 75, the upper of the two middle
    // values, and the p99 is at 150 * 99 / 100 = 148.
    state.counters["delay_ms_median"] = delays[delays.size() / 2];
    state.counters["delay_ms_p99"] = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
    state.counters["frame_interval_ms"] = 1000.0 / kFps;
  }
  // The callback is removed while receiver and render still exist, since it holds pointers to
  // both; then the contexts go, and the host window last.
  remote->SetRenderCallback(nullptr, nullptr);
  teacher->Destroy();
  student->Destroy();
  DestroyWindow(host);
}
BENCHMARK(BM_CameraToStudentRender)->Args({640, 480})->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
