// A PCM stream of an ALSA device, opened blocking with about 100 ms of device buffer.
#pragma once

#include <memory>
#include <string>

#include "platform/wave/WaveDevice.h"
#include "platform/wave/mmsystem.h"

struct _snd_pcm;

class AlsaWaveDevice final : public WaveDevice {
 public:
  // Null when the device cannot be opened with this format.
  static std::unique_ptr<AlsaWaveDevice> Open(const std::string& name, WaveDirection direction,
                                              const WAVEFORMATEX& format);
  ~AlsaWaveDevice() override;

  long Transfer(void* data, std::size_t frames) override;
  void Drop() override;

 private:
  AlsaWaveDevice(_snd_pcm* pcm, WaveDirection direction) : m_pcm(pcm), m_direction(direction) {}

  _snd_pcm* m_pcm;
  WaveDirection m_direction;
};
