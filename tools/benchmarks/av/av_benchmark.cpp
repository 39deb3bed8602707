// Frames per second and CPU per frame of the test-pattern camera and of X11 screen capture at
// 1280 x 720 (this process and the X server together, beside a plain XGetImage loop as the
// anchor), and the delay of a camera frame from one client to another through the broker.
// Screen capture needs $DISPLAY (xvfb-run); the broker needs mosquitto.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/av/qavsdk.h"
#include "tests/av/AvBroker.h"
#include "tools/benchmarks/AvContext.h"
#include "tools/benchmarks/CpuTime.h"

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace {

using bench::ProcessCpuSeconds;
using bench::ServerCpuSeconds;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using bench::FrameCounter;
using bench::NowMicros;
using bench::UseConfig;

// Stays 0 until the anchor benchmark has run; MeasureLocal then leaves the ratio out instead of
// dividing by 0.
double g_plain_grab_ms = 0;  // the anchor: CPU per frame of a plain XGetImage loop, both sides

// The anchor of screen capture: XGetGeometry + XGetImage + conversion per frame at 30 fps.
void BM_ScreenCapturePlainXGetImage1280x720(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return state.SkipWithError("no DISPLAY");
  const Window root = DefaultRootWindow(display);
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (auto _ : state) {
    // XGetImage makes the X server work too, so its CPU is counted with this process's.
    const double cpu0 = ProcessCpuSeconds() + ServerCpuSeconds();
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // One slot each 33333 microseconds for 3 s, about 90 frames. Slots advance from the start
    // time, not from the end of the last grab, so a slow grab does not shift the later ones.
    for (auto next = std::chrono::steady_clock::now(); next < end; next += std::chrono::microseconds(33333)) {
      Window r;
      int x, y;
      unsigned w, h, b, d;
      // The results go unused; the call is there for its round trip to the server, which the
      // anchor counts.
      XGetGeometry(display, root, &r, &x, &y, &w, &h, &b, &d);
      if (XImage* image = XGetImage(display, root, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap)) {
        // Copies 3 of the 4 bytes of each pixel, so it needs a 32-bit image format. Source rows
        // step by bytes_per_line, which may include padding, while bgr is packed: row 1, column 2
        // goes to (1280 + 2) * 3 = 3846.
        for (int row = 0; row < kHeight; ++row)
          for (int col = 0; col < kWidth; ++col)
            std::memcpy(&bgr[(static_cast<std::size_t>(row) * kWidth + col) * 3],
                        image->data + row * image->bytes_per_line + col * 4, 3);
        // XGetImage allocates a new image per call; this frees the structure and its pixels.
        XDestroyImage(image);
        ++frames;
      }
      std::this_thread::sleep_until(next);
    }
    // max keeps the division valid when every grab failed.
    g_plain_grab_ms = (ProcessCpuSeconds() + ServerCpuSeconds() - cpu0) * 1000.0 / std::max(1, frames);
    state.counters["cpu_ms_per_frame_with_server"] = g_plain_grab_ms;
  }
  XCloseDisplay(display);
}
// Registered before BM_ScreenCapture1280x720, since benchmarks run in registration order and that
// one reads g_plain_grab_ms. One iteration is a fixed 3 s run, so the counters hold the result,
// not the time column.
BENCHMARK(BM_ScreenCapturePlainXGetImage1280x720)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs a local video device for `seconds` and reports its rate and the process CPU per frame.
void MeasureLocal(benchmark::State& state, const char* type, bool screen) {
  av::AVContext* context = bench::StartContext("bench-local");
  if (!context) return state.SkipWithError("no context");
  auto* video = context->GetVideoDeviceMgr();
  auto* device = static_cast<av::AVLocalVideoDevice*>(video->GetDeviceByIndex(type, 0));
  FrameCounter counter;
  av::VideoFormat format;
  format.width = kWidth;
  format.height = kHeight;
  device->SetPreviewParam(format);
  // The callback writes to counter through this pointer, so context must be destroyed before
  // counter goes out of scope.
  device->SetPreviewCallback(&FrameCounter::Callback, &counter);
  if (screen) static_cast<av::AVLocalScreenVideoDevice*>(device)->SetScreenCaptureParam(0, 0, kWidth, kHeight, 30);
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const double server0 = ServerCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    // Turning the device on and off falls inside the measured span, so start-up and stop costs
    // count too.
    video->SelectInputDevice(device->GetId(), true);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    video->SelectInputDevice(device->GetId(), false);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double server = ServerCpuSeconds() - server0;
    // The count is not reset between iterations, which is right only with Iterations(1). With 90
    // frames, 0.45 s of CPU and 3 s of wall time: 5 ms per frame, 15 percent.
    const int frames = std::max(1, counter.count.load());
    state.counters["fps"] = counter.count / wall;
    state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / frames;
    state.counters["cpu_percent"] = cpu * 100.0 / wall;
    if (screen) {
      const double both = (cpu + server) * 1000.0 / frames;
      state.counters["cpu_ms_per_frame_with_server"] = both;
      if (g_plain_grab_ms > 0) state.counters["ratio_to_plain_xgetimage"] = both / g_plain_grab_ms;
    }
  }
  // No return here: the context still has to be destroyed.
  if (counter.count == 0) state.SkipWithError("no frames (no display?)");
  context->Destroy();
}

void BM_TestPatternCamera1280x720(benchmark::State& state) {
  UseConfig("[Config]\nAvBackend=local\nAvCameraFps=30\n");
  MeasureLocal(state, av::DEVICE_CAMERA, false);
}
BENCHMARK(BM_TestPatternCamera1280x720)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScreenCapture1280x720(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY");
  UseConfig("[Config]\nAvBackend=local\n");
  MeasureLocal(state, av::DEVICE_LOCAL_SCREEN_VIDEO, true);
}
BENCHMARK(BM_ScreenCapture1280x720)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Silent : av::AVRoomMulti::Delegate {
  // -1 while pending, 0 once in the room; atomic because the callback may run on another thread
  // than the polling loop.
  std::atomic<int> entered{-1};
  void OnEnterRoomComplete(int r) override { entered = r; }
  void OnExitRoomComplete() override {}
  void OnRoomDisconnect(int, const std::string&) override {}
  void OnEndpointsUpdateInfo(int, const std::vector<std::string>&) override {}
  void OnPrivilegeDiffNotify(int) override {}
  void OnSemiAutoRecvCameraVideo(const std::vector<std::string>&) override {}
  void OnSemiAutoRecvScreenVideo(const std::vector<std::string>&) override {}
  void OnSemiAutoRecvMediaFileVideo(const std::vector<std::string>&) override {}
  void OnCameraSettingNotify(int, int, int) override {}
  void OnSwitchRoomComplete(int) override {}
};

// Teacher camera -> capture, JPEG, broker, JPEG decode -> student render callback.
void BM_BrokerFrameDelay(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  avtest::AvBroker broker({"bench-teacher", "bench-student"});
  if (broker.port() <= 0) return state.SkipWithError("no broker");
  // The port is known only once the broker runs, and the contexts need it in the config, so this
  // stands between the two.
  UseConfig("[Config]\nAvBackend=local\nAvCameraFps=10\nImPort=" + std::to_string(broker.port()) + "\n");
  av::AVContext* teacher = bench::StartContext("bench-teacher", broker.Sign("bench-teacher"));
  av::AVContext* student = bench::StartContext("bench-student", broker.Sign("bench-student"));
  if (!teacher || !student) return state.SkipWithError("no context");
  Silent teacherRoom, studentRoom;
  av::EnterRoomParam room;
  room.relation_id = 77;
  teacher->EnterRoom(&teacherRoom, room);
  student->EnterRoom(&studentRoom, room);
  for (int i = 0; i < 500 && (teacherRoom.entered < 0 || studentRoom.entered < 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (teacherRoom.entered != 0 || studentRoom.entered != 0) return state.SkipWithError("room not entered");

  FrameCounter received;
  auto* studentVideo = student->GetVideoDeviceMgr();
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(studentVideo->GetDeviceById(av::DEVICE_REMOTE_VIDEO));
  remote->SetRenderCallback(&FrameCounter::Callback, &received);
  // The student listens before the camera goes on, so the first frames count as well.
  studentVideo->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true);
  auto* teacherVideo = teacher->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(teacherVideo->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  av::VideoFormat format;
  format.width = width;
  format.height = height;
  camera->SetPreviewParam(format);

  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    teacherVideo->SelectInputDevice(camera->GetId(), true);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    teacherVideo->SelectInputDevice(camera->GetId(), false);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = ProcessCpuSeconds() - cpu0;
    // Frames may still arrive after the camera is off, and the callback appends under this mutex.
    // The lock ends with the loop body, before Destroy, so a late callback is not blocked during
    // teardown.
    std::lock_guard lock(received.mutex);
    auto delays = received.delays_ms;
    if (delays.empty()) return state.SkipWithError("no frames arrived");
    std::sort(delays.begin(), delays.end());
    double sum = 0;
    for (double d : delays) sum += d;
    state.counters["fps_received"] = delays.size() / wall;
    state.counters["delay_ms_mean"] = sum / delays.size();
    // Indexes into the sorted list: 50 frames give p50 at 25 and p95 at 50 * 95 / 100 = 47.
    state.counters["delay_ms_p50"] = delays[delays.size() / 2];
    state.counters["delay_ms_p95"] = delays[std::min(delays.size() - 1, delays.size() * 95 / 100)];
    state.counters["delay_ms_max"] = delays.back();
    // Both members live in this process, so one figure covers them together.
    state.counters["cpu_ms_per_frame_both_ends"] = cpu * 1000.0 / delays.size();
  }
  teacher->Destroy();
  student->Destroy();
}
// Each Args pair is a width and height, read back as range(0) and range(1).
BENCHMARK(BM_BrokerFrameDelay)->Args({640, 480})->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
