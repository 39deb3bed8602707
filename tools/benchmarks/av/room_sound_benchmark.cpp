// Room sound on this machine, each beside its anchor:
// - mouth-to-ear delay (capture callback -> speaker write) of a 1 kHz tone through the broker,
//   median and p99, beside the same tone through a bare libopus encode -> decode -> null-device
//   write in one process;
// - CPU per second of sound per member, beside the bare path's;
// - bytes per second a receiving member gets with a requested camera view, beside without one.
// Needs mosquitto.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <opus/opus.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/av/qavsdk.h"
#include "platform/wave/NullWaveDevice.h"
#include "tests/av/AvBroker.h"
#include "tools/benchmarks/AvContext.h"
#include "tools/benchmarks/CpuTime.h"

namespace {

using namespace std::chrono_literals;
using bench::ProcessCpuSeconds;

using bench::Started;
using bench::UseConfig;

// Results of the bare path, left for BM_RoomSoundThroughBroker to divide by; zeros mean it has not
// run.
struct Anchor {
  double delay_p50_ms = 0, delay_p99_ms = 0, cpu_ms_per_s = 0;
} g_anchor;
double g_bytes_without_view = 0;

// Works on its own copy, since it sorts. The index q * size is cut to a whole number: 250 delays
// give 125 for 0.5 and 247 for 0.99. The min keeps q = 1 inside the list, and an empty list gives
// 0.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
}

// The bare path: null capture (tone) -> encode -> decode -> null playback write, one thread.
void BM_AnchorBareOpus(benchmark::State& state) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 48000;
  format.wBitsPerSample = 16;
  // The derived fields must agree with the rest: 1 channel * 16 bits = 2 bytes per frame, and
  // 48000 * 2 = 96000 bytes per second.
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 96000;
  NullWaveDevice::Options tone;
  tone.toneHz = 1000;
  tone.toneAmplitude = 8000;
  NullWaveDevice mic(WaveDirection::Capture, format, tone);
  NullWaveDevice speaker(WaveDirection::Playback, format, {});
  int error = 0;
  OpusEncoder* encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_AUDIO, &error);
  opus_encoder_ctl(encoder, OPUS_SET_BITRATE(40000));
  OpusDecoder* decoder = opus_decoder_create(48000, 1, &error);
  // 960 samples at 48 kHz are 20 ms, a frame length Opus accepts; 250 of them make the 5 s.
  std::vector<std::int16_t> block(960), out(960);
  unsigned char packet[1275];
  for (auto _ : state) {
    std::vector<double> delays;
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 250; ++i) {  // 5 s of sound
      mic.Transfer(block.data(), block.size());
      // The clock starts once the block is captured and stops before the speaker write, so neither
      // Transfer counts: the delay is encoding plus decoding alone.
      const auto captured = std::chrono::steady_clock::now();
      const int n = opus_encode(encoder, block.data(), 960, packet, sizeof packet);
      if (opus_decode(decoder, packet, n, out.data(), 960, 0) != 960) return state.SkipWithError("decode failed");
      delays.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - captured).count());
      speaker.Transfer(out.data(), out.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // CPU is divided by wall time, not by the number of blocks: 100 ms of CPU over 5 s gives 20 ms
    // per second.
    g_anchor = {Percentile(delays, 0.5), Percentile(delays, 0.99), (ProcessCpuSeconds() - cpu0) * 1000 / seconds};
    state.counters["delay_ms_p50"] = g_anchor.delay_p50_ms;
    state.counters["delay_ms_p99"] = g_anchor.delay_p99_ms;
    state.counters["cpu_ms_per_s"] = g_anchor.cpu_ms_per_s;
  }
  opus_encoder_destroy(encoder);
  opus_decoder_destroy(decoder);
}
// Must be registered before BM_RoomSoundThroughBroker, which reads g_anchor and runs later in
// registration order.
BENCHMARK(BM_AnchorBareOpus)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Entered : av::AVRoomMulti::Delegate {
  // -1 while pending, 0 for success; Member's constructor polls it.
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

// A member of room 88 on the broker; null when it could not get in.
struct Member {
  // Loads, starts and enters in that order, blocking up to 1 s for the start (500 x 2 ms) and 5 s
  // for the room. ok turns true only for an entry result of 0; with no library it stays false and
  // context null.
  Member(const avtest::AvBroker& broker, const std::string& id, std::uint64_t bits, int video_recv_mode) {
    auto create = bench::CreateContextFunction();
    context = create ? create() : nullptr;
    if (!context) return;
    av::StartParam param;
    param.identifier = id;
    param.user_sig = broker.Sign(id);
    Started started;
    context->StartContext(param, &started);
    for (int i = 0; i < 500 && started.result < 0; ++i) std::this_thread::sleep_for(2ms);
    av::EnterRoomParam room;
    room.relation_id = 88;
    room.auth_bits = bits;
    room.video_recv_mode = video_recv_mode;
    context->EnterRoom(&delegate, room);
    for (int i = 0; i < 500 && delegate.entered < 0; ++i) std::this_thread::sleep_for(10ms);
    ok = delegate.entered == 0;
  }
  // The context was given a pointer to delegate; this body runs before the members are destroyed,
  // so delegate outlives the context.
  ~Member() {
    if (context) context->Destroy();
  }
  // Call it only when ok is true, as context is used unchecked. It takes the first device of the
  // type.
  void Enable(const char* type, bool input) {
    auto* audio = context->GetAudioDeviceMgr();
    auto* video = context->GetVideoDeviceMgr();
    // std::string makes this compare the text, not the pointers. Types other than the camera go to
    // the audio manager.
    av::AVDeviceMgr* mgr = std::string(type) == av::DEVICE_CAMERA ? static_cast<av::AVDeviceMgr*>(video) : audio;
    const std::string id = mgr->GetDeviceByIndex(type, 0)->GetId();
    if (input) mgr->SelectInputDevice(id, true);
    else mgr->SelectOutputDevice(id, true);
  }
  // Reads one number out of the "name=value" text: for audio_bytes_received=1234 it gives 1234. A
  // missing name or no room gives 0. The first match wins, so a name must not be the ending of an
  // earlier one.
  double Tip(const std::string& name) {
    const std::string tips = context->GetRoom() ? context->GetRoom()->GetQualityTips() : "";
    const auto at = tips.find(name + "=");
    return at == std::string::npos ? 0 : std::atof(tips.c_str() + at + name.size() + 1);
  }
  av::AVContext* context = nullptr;
  Entered delegate;
  bool ok = false;
};

void BM_RoomSoundThroughBroker(benchmark::State& state) {
  avtest::AvBroker broker({"bench-teacher", "bench-student"});
  if (broker.port() <= 0) return state.SkipWithError("no broker");
  UseConfig("[Config]\nAvBackend=local\nAvNullMicTone=1000\nImPort=" + std::to_string(broker.port()) + "\n");
  // Declared after broker, so both contexts are gone before the broker is destroyed.
  Member teacher(broker, "bench-teacher", ~0ull, 1), student(broker, "bench-student", 0xAB, 1);
  if (!teacher.ok || !student.ok) return state.SkipWithError("room not entered");
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    // The player goes on first, so that the tone has a listener from its first block.
    student.Enable(av::DEVICE_PLAYER, false);
    teacher.Enable(av::DEVICE_MIC, true);
    std::this_thread::sleep_for(6s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Halved because both members run in this process: 240 ms of CPU over 6 s is 40 ms per second,
    // 20 per member.
    const double cpu_per_member = (ProcessCpuSeconds() - cpu0) * 1000 / seconds / 2;
    // The SDK's own figures in microseconds, turned into milliseconds.
    const double p50 = student.Tip("play_delay_median_us") / 1000, p99 = student.Tip("play_delay_p99_us") / 1000;
    state.counters["delay_ms_p50"] = p50;
    state.counters["delay_ms_p99"] = p99;
    state.counters["cpu_ms_per_s_per_member"] = cpu_per_member;
    if (g_anchor.delay_p50_ms > 0) {
      state.counters["delay_p50_ratio_to_bare"] = p50 / g_anchor.delay_p50_ms;
      state.counters["delay_p99_ratio_to_bare"] = p99 / g_anchor.delay_p99_ms;
      state.counters["cpu_ratio_to_bare"] = cpu_per_member / g_anchor.cpu_ms_per_s;
    }
  }
}
BENCHMARK(BM_RoomSoundThroughBroker)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Bytes per second a student receives while the teacher speaks with its camera on (640 x 480 at
// 10 fps), without (0) and with (1) a request for that camera.
void BM_BytesPerReceivingMember(benchmark::State& state) {
  const bool with_view = state.range(0) != 0;
  avtest::AvBroker broker({"bench-teacher", "bench-student"});
  if (broker.port() <= 0) return state.SkipWithError("no broker");
  UseConfig("[Config]\nAvBackend=local\nAvNullMicTone=1000\nAvCameraFps=10\nImPort=" +
            std::to_string(broker.port()) + "\n");
  Member teacher(broker, "bench-teacher", ~0ull, 1), student(broker, "bench-student", 0xAB, 0);
  if (!teacher.ok || !student.ok) return state.SkipWithError("room not entered");
  auto* camera = static_cast<av::AVCameraDevice*>(
      teacher.context->GetVideoDeviceMgr()->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  av::VideoFormat format;
  format.width = 640;
  format.height = 480;
  camera->SetPreviewParam(format);
  student.Enable(av::DEVICE_PLAYER, false);
  teacher.Enable(av::DEVICE_MIC, true);
  teacher.Enable(av::DEVICE_CAMERA, true);
  if (with_view)
    student.context->GetRoom()->RequestViewList({"bench-teacher"}, {av::View{av::VIDEO_SRC_TYPE_CAMERA, 1}}, nullptr,
                                                nullptr);
  // Nothing waits for the view request to complete; this second gives it time to take effect and
  // lets start-up traffic pass before the count.
  std::this_thread::sleep_for(1s);
  for (auto _ : state) {
    // The tips are read as running totals, so the rate is a difference: 500000 bytes growing to
    // 530000 in 5 s is 6000 per second.
    const auto total = [&] {
      return student.Tip("audio_bytes_received") + student.Tip("frame_bytes_received") +
             student.Tip("control_bytes_received");
    };
    const double b0 = total();
    std::this_thread::sleep_for(5s);
    const double per_second = (total() - b0) / 5;
    state.counters["bytes_per_s"] = per_second;
    if (!with_view) g_bytes_without_view = per_second;
    else if (g_bytes_without_view > 0) state.counters["ratio_to_no_view"] = per_second / g_bytes_without_view;
  }
}
// Arg(0) must run first to set the base of the ratio.
BENCHMARK(BM_BytesPerReceivingMember)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
