// The audio control of a context: what reaches its speaker can be watched.
#pragma once

#include "platform/av/AVContext.h"
#include "platform/av/AudioPlayback.h"

namespace av::detail {

class AudioCtrl final : public AVAudioCtrl {
 public:
  explicit AudioCtrl(AudioPlayback* playback) : playback_(playback) {}
  void SetPlayerDataCallback(AudioDataCallback callback, void* custom) override {
    playback_->SetDataCallback(callback, custom);
  }

 private:
  AudioPlayback* const playback_;
};

}  // namespace av::detail
