// What the audio/video benchmarks share: their program folder, the SDK loaded from VEKO_AV_LIBRARY,
// a started context and a counter of frames with their delays.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/av/qavsdk.h"

namespace bench {

inline std::uint64_t NowMicros() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// config/config.ini of a temporary program folder, which the SDK reads from VEKO_PROGRAM_FOLDER.
inline void UseConfig(const std::string& config) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/veko_av_bench_XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/";
  }();
  std::filesystem::create_directories(dir + "config");
  std::ofstream(dir + "config/config.ini") << config;
  ::setenv("VEKO_PROGRAM_FOLDER", dir.c_str(), 1);
}

inline AVAPI_CreateContextFn CreateContextFunction() {
  static void* handle = dlopen(VEKO_AV_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  return handle ? reinterpret_cast<AVAPI_CreateContextFn>(dlsym(handle, "AVAPI_CreateContext")) : nullptr;
}

struct Started : av::AVCallback {
  std::atomic<int> result{-1};
  void OnComplete(int r) override { result = r; }
};

// A started context of that member; null when the SDK is missing or did not start within 1 s.
inline av::AVContext* StartContext(const std::string& id, const std::string& sig = "sig") {
  auto create = CreateContextFunction();
  av::AVContext* context = create ? create() : nullptr;
  if (!context) return nullptr;
  av::StartParam param;
  param.identifier = id;
  param.user_sig = sig;
  Started started;
  context->StartContext(param, &started);
  for (int i = 0; i < 500 && started.result < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (started.result != 0) {
    context->Destroy();
    return nullptr;
  }
  return context;
}

// Frames seen by a preview or render callback, with each one's delay from its time stamp.
struct FrameCounter {
  std::atomic<int> count{0};
  std::mutex mutex;
  std::vector<double> delays_ms;
  static void Callback(av::VideoFrame* frame, void* self) {
    auto* c = static_cast<FrameCounter*>(self);
    const double delay = (static_cast<double>(NowMicros()) - static_cast<double>(frame->time_stamp_us)) / 1000.0;
    std::lock_guard lock(c->mutex);
    ++c->count;
    c->delays_ms.push_back(delay);
  }
};

}  // namespace bench
