// The speaker of a context: a thread that takes the next 20 ms of the room's mixed sound, applies
// the speaker's volume (0 mutes) and writes it to the sound device, whose pace drives the loop.
// One speaker plays at a time; starting another replaces it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/av/AVContext.h"
#include "platform/av/AudioReceiver.h"
#include "platform/av/RoomStats.h"
#include "platform/wave/WaveDevice.h"

namespace av::detail {

class AudioPlayback {
 public:
  AudioPlayback(AudioReceiver* receiver, RoomStats* stats) : receiver_(receiver), stats_(stats) {}
  ~AudioPlayback();
  AudioPlayback(const AudioPlayback&) = delete;
  AudioPlayback& operator=(const AudioPlayback&) = delete;

  // `volume` (0..100) belongs to the owner and outlives its playback.
  void Start(const void* owner, std::unique_ptr<WaveDevice> device, const std::atomic<int>* volume);
  // Only the owner's own playback stops.
  void Stop(const void* owner);
  void SetDataCallback(AudioDataCallback callback, void* custom);

 private:
  void Halt();
  void Run();

  AudioReceiver* const receiver_;
  RoomStats* const stats_;
  std::mutex callback_mutex_;
  AudioDataCallback callback_ = nullptr;
  void* custom_ = nullptr;

  // Start and Stop run on the SDK thread.
  const void* owner_ = nullptr;
  std::unique_ptr<WaveDevice> device_;
  const std::atomic<int>* volume_ = nullptr;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace av::detail
