// What reached a context's speaker (AVAudioCtrl::SetPlayerDataCallback), and the measures the
// sound tests take of it: power, the share of a frequency, when sound was last heard.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <vector>

#include "platform/av/qavsdk.h"
#include "tests/av/AvTestSupport.h"

namespace avtest {

class SpeakerTap {
 public:
  struct Block {
    std::chrono::steady_clock::time_point at;
    std::vector<std::int16_t> samples;
  };

  static void Callback(const av::AudioFrame* frame, void* self) {
    auto* tap = static_cast<SpeakerTap*>(self);
    std::lock_guard lock(tap->mutex_);
    tap->blocks_.push_back({std::chrono::steady_clock::now(),
                            std::vector<std::int16_t>(frame->samples, frame->samples + frame->sample_count)});
  }
  // Declare the tap before the context's owner: it must outlive the context's speaker.
  void Attach(av::AVContext* context) { context->GetAudioCtrl()->SetPlayerDataCallback(&Callback, this); }
  static void Detach(av::AVContext* context) { context->GetAudioCtrl()->SetPlayerDataCallback(nullptr, nullptr); }

  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return blocks_.size();
  }
  // The samples of the blocks written in the last `span` (by arrival).
  std::vector<std::int16_t> Last(std::chrono::milliseconds span) const {
    std::lock_guard lock(mutex_);
    std::vector<std::int16_t> out;
    if (blocks_.empty()) return out;
    const auto from = blocks_.back().at - span;
    for (const auto& b : blocks_)
      if (b.at > from) out.insert(out.end(), b.samples.begin(), b.samples.end());
    return out;
  }
  // When the last block holding sound louder than `rms` was written.
  std::chrono::steady_clock::time_point LastLoud(double rms) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Block> blocks_;
};

inline double Rms(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (auto s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / samples.size());
}

inline std::chrono::steady_clock::time_point SpeakerTap::LastLoud(double rms) const {
  std::lock_guard lock(mutex_);
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    if (Rms(it->samples) > rms) return it->at;
  return {};
}

// The RMS amplitude of the `hz` component (Goertzel at 48 kHz).
inline double ToneRms(const std::vector<std::int16_t>& samples, double hz) {
  if (samples.empty()) return 0;
  const double w = 2 * std::numbers::pi * hz / 48000;
  double s1 = 0, s2 = 0;
  for (auto x : samples) {
    const double s0 = x + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return std::sqrt(2 * power) / samples.size();
}

// The null microphone's tone: 8000 peak, so about 5657 RMS at full volume.
constexpr double kToneRms = 8000 / std::numbers::sqrt2;

// Sanitizers slow the sound threads so much that blocks go missing (concealed): levels are then
// only roughly right, and the silence after a stop comes later.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double kLevelTolerance = 0.6;
constexpr auto kStopBound = std::chrono::milliseconds(400);
#else
constexpr double kLevelTolerance = 0.15;
constexpr auto kStopBound = std::chrono::milliseconds(100);
#endif

// The tone of `hz` over the last `window` settles within `tolerance` of `rms`: a volume change
// is heard only once the blocks already queued have played out.
inline bool HearsLevel(const SpeakerTap& tap, double rms, double tolerance, std::chrono::milliseconds window,
                       int hz = 1000) {
  return WaitUntil([&] { return std::abs(ToneRms(tap.Last(window), hz) - rms) < tolerance; });
}

}  // namespace avtest
