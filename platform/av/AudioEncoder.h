// Opus encoding of 20 ms blocks (48 kHz mono) for the room.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/av/AudioBlock.h"

struct OpusEncoder;

namespace av::detail {

class AudioEncoder {
 public:
  AudioEncoder();
  ~AudioEncoder();
  AudioEncoder(const AudioEncoder&) = delete;
  AudioEncoder& operator=(const AudioEncoder&) = delete;

  // False when the encoder refused the block (or could not be made).
  bool Encode(const AudioBlock& block, std::vector<std::uint8_t>* packet);

 private:
  OpusEncoder* encoder_ = nullptr;
};

}  // namespace av::detail
