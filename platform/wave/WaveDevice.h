// One opened PCM stream of a sound device (ALSA or the null device), driven by one thread at a time.
#pragma once

#include <cstddef>

enum class WaveDirection { Capture, Playback };

class WaveDevice {
 public:
  virtual ~WaveDevice() = default;

  // Capture: fills data with up to frames frames; playback: consumes them. Both block at the
  // device's pace. Answer: frames moved, or -1 when the device failed for good.
  virtual long Transfer(void* data, std::size_t frames) = 0;

  // Throws away what is buffered; the next transfer starts a fresh stream.
  virtual void Drop() = 0;
};
