// The recording plug-in and the background music, each beside its anchor:
// - CPU per frame (this process and the X server) and frames kept of OBS.so recording the screen
//   for 3 s, beside the AV layer's screen capture alone at the same size and rate;
// - the delay of the accompaniment (a generated tone as the system mix) from the teacher's room to
//   the student's speaker through the broker, beside a camera frame's.
// Run under `xvfb-run -s "-screen 0 1280x720x24"`: the plug-in records the whole X screen. The
// broker needs mosquitto.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/av/qavsdk.h"
#include "tests/av/AvBroker.h"
#include "tests/av/SdkTestClient.h"
#include "tools/benchmarks/AvContext.h"
#include "tools/benchmarks/CpuTime.h"

extern "C" {
#include <libavformat/avformat.h>
}

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int kFps = 10;  // the plug-in's rate; the anchor captures at the same one
constexpr auto kRecordFor = 3s;

double CpuNow() { return bench::ProcessCpuSeconds() + bench::ServerCpuSeconds(); }

const std::string& BenchFolder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/veko_recorder_bench_XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/";
  }();
  return dir;
}

void UseConfig(const std::string& config) {
  std::filesystem::create_directories(BenchFolder() + "config");
  std::ofstream(BenchFolder() + "config/config.ini") << config;
  ::setenv("VEKO_PROGRAM_FOLDER", BenchFolder().c_str(), 1);
}

using bench::FrameCounter;
using bench::NowMicros;
using bench::StartContext;

double g_capture_cpu_ms_per_frame = 0;

// The anchor: the AV layer's screen device capturing the whole 1280 x 720 screen at 10 fps.
void BM_AvScreenCaptureAlone(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY");
  UseConfig("[Config]\nAvBackend=local\n");
  av::AVContext* context = StartContext("bench-local", "sig");
  if (!context) return state.SkipWithError("no context");
  Display* display = XOpenDisplay(nullptr);
  const int width = display ? DisplayWidth(display, DefaultScreen(display)) : 1280;
  const int height = display ? DisplayHeight(display, DefaultScreen(display)) : 720;
  if (display) XCloseDisplay(display);
  auto* video = context->GetVideoDeviceMgr();
  auto* device = static_cast<av::AVLocalScreenVideoDevice*>(video->GetDeviceByIndex(av::DEVICE_LOCAL_SCREEN_VIDEO, 0));
  FrameCounter frames;
  av::VideoFormat format;
  format.width = width;
  format.height = height;
  device->SetPreviewParam(format);
  device->SetPreviewCallback(&FrameCounter::Callback, &frames);
  device->SetScreenCaptureParam(0, 0, width, height, kFps);
  for (auto _ : state) {
    const double cpu0 = CpuNow();
    video->SelectInputDevice(device->GetId(), true);
    std::this_thread::sleep_for(kRecordFor);
    video->SelectInputDevice(device->GetId(), false);
    const int n = std::max(1, frames.count.load());
    g_capture_cpu_ms_per_frame = (CpuNow() - cpu0) * 1000.0 / n;
    state.counters["frames"] = frames.count.load();
    state.counters["cpu_ms_per_frame_with_server"] = g_capture_cpu_ms_per_frame;
    state.counters["screen_width"] = width;
    state.counters["screen_height"] = height;
  }
  if (frames.count == 0) state.SkipWithError("no frames (no display?)");
  context->Destroy();
}
BENCHMARK(BM_AvScreenCaptureAlone)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Video packets in a recorded file (0 when it cannot be read).
int VideoFramesIn(const std::string& path) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) != 0) return 0;
  int frames = 0;
  const int stream = avformat_find_stream_info(format, nullptr) >= 0
                         ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                         : -1;
  AVPacket* packet = av_packet_alloc();
  while (stream >= 0 && av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream) ++frames;
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&format);
  return frames;
}

// The plug-in through its four exports, as the classroom calls them.
void BM_RecorderPlugin(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return state.SkipWithError("no DISPLAY");
  void* root = reinterpret_cast<void*>(DefaultRootWindow(display));
  UseConfig("[Config]\n");
  void* plugin = dlopen(VEKO_RECORDER_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  if (!plugin) return state.SkipWithError("OBS.so cannot be loaded");
  auto init = reinterpret_cast<int (*)()>(dlsym(plugin, "OBS_Init"));
  auto start = reinterpret_cast<int (*)(void*, const wchar_t*, const wchar_t*, const wchar_t*)>(dlsym(plugin, "OBS_Start"));
  auto stop = reinterpret_cast<int (*)()>(dlsym(plugin, "OBS_Stop"));
  auto uninit = reinterpret_cast<int (*)()>(dlsym(plugin, "OBS_UnInit"));
  if (!init || !start || !stop || !uninit) return state.SkipWithError("an export is missing");
  init();
  const std::string path = BenchFolder() + "bench.mkv";
  const std::wstring wide(path.begin(), path.end());
  for (auto _ : state) {
    std::filesystem::remove(path);
    const double cpu0 = CpuNow();
    const auto t0 = std::chrono::steady_clock::now();
    if (!start(root, wide.c_str(), L"Default", L"Default")) return state.SkipWithError("OBS_Start failed");
    std::this_thread::sleep_for(kRecordFor);
    const int complete = stop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = CpuNow() - cpu0;
    if (!complete) return state.SkipWithError("OBS_Stop reported an incomplete file");
    const int kept = VideoFramesIn(path);
    const double per_frame = cpu * 1000.0 / std::max(1, kept);
    state.counters["frames_kept"] = kept;
    state.counters["frames_kept_of_due"] = kept / (wall * kFps);
    state.counters["cpu_ms_per_frame_with_server"] = per_frame;
    if (g_capture_cpu_ms_per_frame > 0)
      state.counters["cpu_ratio_to_av_screen_capture"] = per_frame / g_capture_cpu_ms_per_frame;
  }
  uninit();
  XCloseDisplay(display);
}
BENCHMARK(BM_RecorderPlugin)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A member of room 61 on the broker.
struct Member {
  Member(const avtest::AvBroker& broker, const std::string& id, std::uint64_t bits) {
    context = StartContext(id, broker.Sign(id));
    if (!context) return;
    av::EnterRoomParam room;
    room.relation_id = 61;
    room.auth_bits = bits;
    context->EnterRoom(&delegate, room);
    ok = delegate.WaitValue("enter") == 0;
  }
  ~Member() {
    if (context) context->Destroy();
  }
  double Tip(const std::string& name) {
    const std::string tips = context->GetRoom() ? context->GetRoom()->GetQualityTips() : "";
    const auto at = tips.find(name + "=");
    return at == std::string::npos ? 0 : std::atof(tips.c_str() + at + name.size() + 1);
  }
  av::AVContext* context = nullptr;
  avtest::RecordingDelegate delegate;
  bool ok = false;
};

double g_camera_delay_p50_ms = 0;

// The anchor: a 640 x 480 camera frame at 10 fps from the teacher to the student's render callback.
void BM_CameraFrameThroughBroker(benchmark::State& state) {
  avtest::AvBroker broker({"bench-teacher", "bench-student"});
  if (broker.port() <= 0) return state.SkipWithError("no broker");
  UseConfig("[Config]\nAvBackend=local\nAvCameraFps=10\nImPort=" + std::to_string(broker.port()) + "\n");
  Member teacher(broker, "bench-teacher", ~0ull), student(broker, "bench-student", 0xAB);
  if (!teacher.ok || !student.ok) return state.SkipWithError("room not entered");
  FrameCounter received;
  auto* studentVideo = student.context->GetVideoDeviceMgr();
  static_cast<av::AVRemoteVideoDevice*>(studentVideo->GetDeviceById(av::DEVICE_REMOTE_VIDEO))
      ->SetRenderCallback(&FrameCounter::Callback, &received);
  studentVideo->SelectOutputDevice(av::DEVICE_REMOTE_VIDEO, true);
  auto* teacherVideo = teacher.context->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(teacherVideo->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  av::VideoFormat format;
  format.width = 640;
  format.height = 480;
  camera->SetPreviewParam(format);
  for (auto _ : state) {
    teacherVideo->SelectInputDevice(camera->GetId(), true);
    std::this_thread::sleep_for(5s);
    teacherVideo->SelectInputDevice(camera->GetId(), false);
    std::lock_guard lock(received.mutex);
    auto delays = received.delays_ms;
    if (delays.empty()) return state.SkipWithError("no frames arrived");
    std::sort(delays.begin(), delays.end());
    g_camera_delay_p50_ms = delays[delays.size() / 2];
    state.counters["delay_ms_p50"] = g_camera_delay_p50_ms;
    state.counters["delay_ms_p99"] = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
  }
}
BENCHMARK(BM_CameraFrameThroughBroker)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The accompaniment of the system mix (a 700 Hz tone) from the teacher to the student's speaker.
void BM_AccompanimentThroughBroker(benchmark::State& state) {
  avtest::AvBroker broker({"bench-teacher", "bench-student"});
  if (broker.port() <= 0) return state.SkipWithError("no broker");
  UseConfig("[Config]\nAvBackend=local\nAvSystemMixPcm=null:700\nImPort=" + std::to_string(broker.port()) + "\n");
  Member teacher(broker, "bench-teacher", ~0ull), student(broker, "bench-student", 0xAB);
  if (!teacher.ok || !student.ok) return state.SkipWithError("room not entered");
  auto* studentAudio = student.context->GetAudioDeviceMgr();
  studentAudio->SelectOutputDevice(studentAudio->GetDeviceByIndex(av::DEVICE_PLAYER, 0)->GetId(), true);
  auto* teacherAudio = teacher.context->GetAudioDeviceMgr();
  auto* accompany = static_cast<av::AVAccompanyDevice*>(teacherAudio->GetDeviceById(av::DEVICE_ACCOMPANY));
  if (!accompany || accompany->SetSource("", "", av::ACCOMPANY_SOURCE_SYSTEM) != 0)
    return state.SkipWithError("no accompaniment source");
  teacherAudio->SetAccompanyVolume(15);  // as the music items set it
  for (auto _ : state) {
    teacherAudio->SelectInputDevice(av::DEVICE_ACCOMPANY, true);
    std::this_thread::sleep_for(6s);
    teacherAudio->SelectInputDevice(av::DEVICE_ACCOMPANY, false);
    if (student.Tip("play_delay_count") <= 0) return state.SkipWithError("no sound arrived");
    const double p50 = student.Tip("play_delay_median_us") / 1000;
    state.counters["delay_ms_p50"] = p50;
    state.counters["delay_ms_p99"] = student.Tip("play_delay_p99_us") / 1000;
    if (g_camera_delay_p50_ms > 0) state.counters["delay_p50_ratio_to_camera_frame"] = p50 / g_camera_delay_p50_ms;
  }
}
BENCHMARK(BM_AccompanimentThroughBroker)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
