// Drives the audio/video SDK directly, as a client would: the library, one context, a delegate that
// records the room's events, and collectors of frames.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/qavsdk.h"
#include "tests/av/AvTestSupport.h"

namespace avtest {

struct SdkLibrary {
  SdkLibrary() {
    handle = dlopen((BuiltProgramFolder() + "qavsdk.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    create = reinterpret_cast<AVAPI_CreateContextFn>(dlsym(handle, "AVAPI_CreateContext"));
    control = reinterpret_cast<AVAPI_GetLoopbackControlFn>(dlsym(handle, "AVAPI_GetLoopbackControl"));
  }
  void* handle = nullptr;
  AVAPI_CreateContextFn create = nullptr;
  AVAPI_GetLoopbackControlFn control = nullptr;
};

inline SdkLibrary& Sdk() {
  static SdkLibrary library;
  return library;
}

struct Event {
  std::string kind;  // "enter", "exit", "endpoints", "camera", "screen", "media", "disconnect", "switch"
  int value = 0;
  std::vector<std::string> ids;
};

class RecordingDelegate : public av::AVRoomMulti::Delegate {
 public:
  void OnEnterRoomComplete(int result) override { Add({"enter", result, {}}); }
  void OnExitRoomComplete() override { Add({"exit", 0, {}}); }
  void OnRoomDisconnect(int reason, const std::string&) override { Add({"disconnect", reason, {}}); }
  void OnEndpointsUpdateInfo(int event_id, const std::vector<std::string>& ids) override {
    Add({"endpoints", event_id, ids});
  }
  void OnPrivilegeDiffNotify(int) override {}
  void OnSemiAutoRecvCameraVideo(const std::vector<std::string>& ids) override { Add({"camera", 0, ids}); }
  void OnSemiAutoRecvScreenVideo(const std::vector<std::string>& ids) override { Add({"screen", 0, ids}); }
  void OnSemiAutoRecvMediaFileVideo(const std::vector<std::string>& ids) override { Add({"media", 0, ids}); }
  void OnCameraSettingNotify(int, int, int) override {}
  void OnSwitchRoomComplete(int result) override { Add({"switch", result, {}}); }

  std::vector<Event> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // The value of the first event of that kind; -1 when none came in time.
  int WaitValue(const std::string& kind, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    std::unique_lock lock(mutex_);
    int value = -1;
    changed_.wait_for(lock, limit, [&] {
      for (const auto& e : events_)
        if (e.kind == kind) return value = e.value, true;
      return false;
    });
    return value;
  }
  // True once an event of that kind and value (and, when given, naming `id`) arrived.
  bool WaitFor(const std::string& kind, int value, const std::string& id = "",
               std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
      for (const auto& e : events_)
        if (e.kind == kind && e.value == value && (id.empty() || (!e.ids.empty() && e.ids[0] == id))) return true;
      return false;
    });
  }

 private:
  void Add(Event e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
    changed_.notify_all();
  }
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Event> events_;
};

// Frames of one callback, with the last frame's pixels kept.
class FrameCollector {
 public:
  static void Callback(av::VideoFrame* frame, void* self) { static_cast<FrameCollector*>(self)->Take(*frame); }

  int Count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }
  av::VideoFrame Last(std::vector<std::uint8_t>* pixels = nullptr) const {
    std::lock_guard lock(mutex_);
    if (pixels) *pixels = pixels_;
    return last_;
  }
  std::vector<std::uint64_t> Arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_us_;
  }
  std::vector<std::int64_t> Delays() const {
    std::lock_guard lock(mutex_);
    return delays_us_;
  }

 private:
  void Take(const av::VideoFrame& frame) {
    const auto now = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                    std::chrono::system_clock::now().time_since_epoch())
                                                    .count());
    std::lock_guard lock(mutex_);
    ++count_;
    last_ = frame;
    pixels_.assign(frame.data, frame.data + frame.data_size);
    last_.data = nullptr;
    arrivals_us_.push_back(now);
    delays_us_.push_back(static_cast<std::int64_t>(now) - static_cast<std::int64_t>(frame.time_stamp_us));
  }
  mutable std::mutex mutex_;
  int count_ = 0;
  av::VideoFrame last_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint64_t> arrivals_us_;
  std::vector<std::int64_t> delays_us_;
};

// Starts a context and waits for its start completion.
class StartWaiter : public av::AVCallback {
 public:
  void OnComplete(int result) override {
    std::lock_guard lock(mutex_);
    result_ = result;
    changed_.notify_all();
  }
  int Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return result_ != -1; });
    return result_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int result_ = -1;
};

// The result of one device operation (the managers' operation callback).
class AVDeviceWaiter {
 public:
  static void Callback(av::AVDeviceMgr*, int, const std::string&, int result, void* self) {
    auto* w = static_cast<AVDeviceWaiter*>(self);
    std::lock_guard lock(w->mutex_);
    w->result_ = result;
    w->changed_.notify_all();
  }
  int Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return result_ != -1; });
    return result_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int result_ = -1;
};

inline av::AVContext* StartContext(const std::string& identifier, const std::string& sig = "sig") {
  av::AVContext* context = Sdk().create ? Sdk().create() : nullptr;
  if (!context) return nullptr;
  av::StartParam param;
  param.identifier = identifier;
  param.user_sig = sig;
  StartWaiter waiter;
  if (context->StartContext(param, &waiter) != av::AV_OK || waiter.Wait() != av::AV_OK) {
    context->Destroy();
    return nullptr;
  }
  return context;
}

// How far a measured rate may fall below the asked one: sanitizers slow the drawing down a lot.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double kRateShortfall = 6.0;
#else
constexpr double kRateShortfall = 1.5;
#endif

// Frames per second from the median gap between arrivals (one late frame does not count).
inline double MedianRate(const std::vector<std::uint64_t>& arrivals_us) {
  std::vector<std::uint64_t> gaps;
  for (std::size_t i = 2; i < arrivals_us.size(); ++i) gaps.push_back(arrivals_us[i] - arrivals_us[i - 1]);
  if (gaps.empty()) return 0;
  std::sort(gaps.begin(), gaps.end());
  const std::uint64_t median = gaps[gaps.size() / 2];
  return median ? 1e6 / static_cast<double>(median) : 0;
}

// Writes packed B,G,R pixels as a binary PPM (for a look at the picture).
inline void WritePpm(const std::string& path, const std::vector<std::uint8_t>& bgr, int width, int height) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (std::size_t i = 0; i + 2 < bgr.size(); i += 3) {
    const char rgb[3] = {static_cast<char>(bgr[i + 2]), static_cast<char>(bgr[i + 1]), static_cast<char>(bgr[i])};
    out.write(rgb, 3);
  }
}

}  // namespace avtest
