// Microphone, player and accompaniment devices. The microphone measures its input level from
// ALSA when it names a capture device; the player and the accompaniment keep their settings
// only (the layer carries no sound between members).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/av/AlsaCapture.h"
#include "platform/av/DeviceImpl.h"

namespace av::detail {

class MicDevice final : public DeviceImpl<AVMicDevice> {
 public:
  // Without ALSA (null or loopback) the level is what SetLevel gives.
  MicDevice(std::string id, std::string name, bool alsa)
      : DeviceImpl(DEVICE_MIC, std::move(id), std::move(name)), alsa_(alsa) {}

  int SetVolume(int volume) override {
    if (volume < 0 || volume > 100) return AV_ERR_INVALID_ARGUMENT;
    volume_ = volume;
    return AV_OK;
  }
  int GetVolume() const override { return volume_; }
  int GetDynamicVolume() const override {
    if (!IsEnabled()) return 0;
    return alsa_ ? capture_.Level() : level_.load();
  }
  void SetLevel(int level) { level_ = level; }

 protected:
  int Start() override { return !alsa_ || capture_.Start(GetId()) ? AV_OK : AV_ERR_FAILED; }
  int Stop() override {
    capture_.Stop();
    return AV_OK;
  }

 private:
  const bool alsa_;
  std::atomic<int> volume_{100};
  std::atomic<int> level_{0};
  AlsaCapture capture_;  // kept for the life of the device: the level is read from any thread
};

class PlayerDevice final : public DeviceImpl<AVPlayerDevice> {
 public:
  PlayerDevice(std::string id, std::string name) : DeviceImpl(DEVICE_PLAYER, std::move(id), std::move(name)) {}
  int SetVolume(int volume) override {
    if (volume < 0 || volume > 100) return AV_ERR_INVALID_ARGUMENT;
    volume_ = volume;
    return AV_OK;
  }
  int GetVolume() const override { return volume_; }

 private:
  std::atomic<int> volume_{100};
};

class AccompanyDevice final : public DeviceImpl<AVAccompanyDevice> {
 public:
  AccompanyDevice() : DeviceImpl(DEVICE_ACCOMPANY, DEVICE_ACCOMPANY, "Accompaniment") {}
  int SetSource(const std::string& player_path, const std::string& media_file_path, int source_type) override {
    if (source_type != ACCOMPANY_SOURCE_SYSTEM && source_type != ACCOMPANY_SOURCE_PROCESS) return AV_ERR_INVALID_ARGUMENT;
    std::lock_guard lock(mutex_);
    player_path_ = player_path;
    media_file_path_ = media_file_path;
    source_type_ = source_type;
    return AV_OK;
  }
  int SetVolume(int volume) override {
    if (volume < 0 || volume > 100) return AV_ERR_INVALID_ARGUMENT;
    volume_ = volume;
    return AV_OK;
  }
  int GetVolume() const override { return volume_; }

 protected:
  int Start() override {
    std::lock_guard lock(mutex_);
    return source_type_ == 0 ? AV_ERR_FAILED : AV_OK;  // no source given yet
  }

 private:
  std::mutex mutex_;
  std::string player_path_;
  std::string media_file_path_;
  int source_type_ = 0;
  std::atomic<int> volume_{100};
};

}  // namespace av::detail
