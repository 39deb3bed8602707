/*
 * Enabling a device opens its sound device first, so a failed open returns before anything is
 * attached or replaced. Capturing devices then feed the shared sender, and the speaker hands its
 * device to the shared playback. Each passes `this` as its owner token, by which a device that was
 * replaced is told apart from the current one.
 */
#include "platform/av/AudioDevices.h"

#include "platform/av/SdkLog.h"

namespace av::detail {

int MicDevice::Start() {
  auto device = open_();
  if (!device) {
    SdkLog::Write("microphone %s does not open", GetId().c_str());
    return AV_ERR_FAILED;
  }
  // Attach comes before the capture thread starts, because the sender discards blocks from an
  // owner it does not know.
  sender_->Attach(AudioSender::Source::Mic, this);
  capture_.Start(std::move(device), [this](const AudioBlock& block, std::uint64_t captured_us) {
    sender_->OnBlock(AudioSender::Source::Mic, this, block, captured_us, volume_);
  });
  return AV_OK;
}

int MicDevice::Stop() {
  capture_.Stop();
  sender_->Detach(AudioSender::Source::Mic, this);
  return AV_OK;
}

int PlayerDevice::Start() {
  auto device = open_();
  if (!device) {
    SdkLog::Write("speaker %s does not open", GetId().c_str());
    return AV_ERR_FAILED;
  }
  // Playback reads the volume through this pointer for each block, so SetVolume takes effect while
  // playing.
  playback_->Start(this, std::move(device), &volume_);
  return AV_OK;
}

int AccompanyDevice::SetSource(const std::string& player_path, const std::string& media_file_path, int source_type) {
  if (source_type != ACCOMPANY_SOURCE_SYSTEM && source_type != ACCOMPANY_SOURCE_PROCESS) return AV_ERR_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  player_path_ = player_path;
  media_file_path_ = media_file_path;
  source_type_ = source_type;
  return AV_OK;
}

// A player process's own sound cannot be captured alone (ALSA has no per-program capture): both
// source types take the system mix.
int AccompanyDevice::Start() {
  {
    std::lock_guard lock(mutex_);
    if (source_type_ == 0) return AV_ERR_FAILED;  // no source given yet
  }
  // Calling an empty std::function would throw, so a missing opener is treated like one that
  // fails.
  auto device = open_ ? open_() : nullptr;
  if (!device) {
    SdkLog::Write("accompaniment: the system mix does not open");
    return AV_ERR_DEVICE_NOT_EXIST;
  }
  sender_->Attach(AudioSender::Source::Accompany, this);
  capture_.Start(std::move(device), [this](const AudioBlock& block, std::uint64_t captured_us) {
    sender_->OnBlock(AudioSender::Source::Accompany, this, block, captured_us, volume_);
  });
  return AV_OK;
}

int AccompanyDevice::Stop() {
  capture_.Stop();
  sender_->Detach(AudioSender::Source::Accompany, this);
  return AV_OK;
}

}  // namespace av::detail
