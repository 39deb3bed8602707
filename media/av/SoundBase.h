// The wave format (16-bit mono PCM at 44100 Hz by default) and block size shared by capture and
// playback.
#pragma once

#include "platform/wave/mmsystem.h"

class CSoundBase {
 public:
  CSoundBase();
  virtual ~CSoundBase();

  // Each setter recomputes block align and average bytes per second.
  void SetBitsPerSample(int bits);
  void SetSamplesPerSec(int samples);
  void SetChannels(int channels);
  WAVEFORMATEX* GetFormat() { return &m_Format; }

  // Bytes of one block: block align x buffer size.
  int BlockBytes() const { return m_Format.nBlockAlign * m_BufferSize; }

 protected:
  void Update();

  WAVEFORMATEX m_Format;
  int m_BufferSize = 2048;  // samples per block
};
