// Opus decoding of one sender's stream: packets in order, and concealment for the missing ones.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/av/AudioBlock.h"

struct OpusDecoder;

namespace av::detail {

class AudioDecoder {
 public:
  AudioDecoder();
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // False for a packet that is not one 20 ms Opus frame; the block is then untouched.
  bool Decode(const std::uint8_t* packet, std::size_t size, AudioBlock* block);
  // The decoder's guess of a lost block, from what it heard before.
  void Conceal(AudioBlock* block);
  // A new talk spurt: forget the past.
  void Reset();

 private:
  OpusDecoder* decoder_ = nullptr;
};

}  // namespace av::detail
