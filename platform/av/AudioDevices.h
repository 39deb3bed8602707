// Microphone, speaker and accompaniment devices. A microphone and the accompaniment capture
// through the wave layer into the member's sound (AudioSender); a speaker plays the room's sound
// (AudioPlayback). Each opens its sound device when enabled, through the opener it was made with
// (an ALSA device, or the null device with a tone or silence).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/av/AudioCapture.h"
#include "platform/av/AudioPlayback.h"
#include "platform/av/AudioSender.h"
#include "platform/av/DeviceImpl.h"

namespace av::detail {

// Null when the device cannot be opened.
using SoundDeviceOpener = std::function<std::unique_ptr<WaveDevice>()>;

class MicDevice final : public DeviceImpl<AVMicDevice> {
 public:
  MicDevice(std::string id, std::string name, SoundDeviceOpener open, AudioSender* sender)
      : DeviceImpl(DEVICE_MIC, std::move(id), std::move(name)), open_(std::move(open)), sender_(sender),
        capture_("microphone " + GetId()) {}
  ~MicDevice() override { Stop(); }

  int SetVolume(int volume) override {
    if (volume < 0 || volume > 100) return AV_ERR_INVALID_ARGUMENT;
    volume_ = volume;
    return AV_OK;
  }
  int GetVolume() const override { return volume_; }
  // The level of what is sent.
  int GetDynamicVolume() const override {
    if (!IsEnabled()) return 0;
    const int forced = forced_level_;
    return forced >= 0 ? forced : sender_->Level();
  }
  // Loopback control: a level reported in place of the measured one.
  void SetLevel(int level) { forced_level_ = level; }

 protected:
  int Start() override;
  int Stop() override;

 private:
  const SoundDeviceOpener open_;
  AudioSender* const sender_;
  std::atomic<int> volume_{100};
  std::atomic<int> forced_level_{-1};
  AudioCapture capture_;
};

class PlayerDevice final : public DeviceImpl<AVPlayerDevice> {
 public:
  PlayerDevice(std::string id, std::string name, SoundDeviceOpener open, AudioPlayback* playback)
      : DeviceImpl(DEVICE_PLAYER, std::move(id), std::move(name)), open_(std::move(open)), playback_(playback) {}
  ~PlayerDevice() override { playback_->Stop(this); }

  int SetVolume(int volume) override {
    if (volume < 0 || volume > 100) return AV_ERR_INVALID_ARGUMENT;
    volume_ = volume;
    return AV_OK;
  }
  int GetVolume() const override { return volume_; }

 protected:
  int Start() override;
  int Stop() override {
    playback_->Stop(this);
    return AV_OK;
  }

 private:
  const SoundDeviceOpener open_;
  AudioPlayback* const playback_;
  std::atomic<int> volume_{100};
};

class AccompanyDevice final : public DeviceImpl<AVAccompanyDevice> {
 public:
  // `open` is the system mix, or null when none is configured.
  AccompanyDevice(SoundDeviceOpener open, AudioSender* sender)
      : DeviceImpl(DEVICE_ACCOMPANY, DEVICE_ACCOMPANY, "Accompaniment"), open_(std::move(open)), sender_(sender),
        capture_("accompaniment") {}
  ~AccompanyDevice() override { Stop(); }

  int SetSource(const std::string& player_path, const std::string& media_file_path, int source_type) override;
  int SetVolume(int volume) override {
    if (volume < 0 || volume > 100) return AV_ERR_INVALID_ARGUMENT;
    volume_ = volume;
    return AV_OK;
  }
  int GetVolume() const override { return volume_; }
  // Without a capture source it cannot start at all.
  int CheckStart() override { return open_ ? AV_OK : AV_ERR_DEVICE_NOT_EXIST; }

 protected:
  int Start() override;
  int Stop() override;

 private:
  const SoundDeviceOpener open_;
  AudioSender* const sender_;
  std::mutex mutex_;
  std::string player_path_;
  std::string media_file_path_;
  int source_type_ = 0;
  std::atomic<int> volume_{100};
  AudioCapture capture_;
};

}  // namespace av::detail
