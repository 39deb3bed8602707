/*
 * Keeps a wave format whose two derived fields are recomputed on every change, so the setters work
 * in any order.
 */
#include "media/av/SoundBase.h"

CSoundBase::CSoundBase() {
  m_Format.wFormatTag = WAVE_FORMAT_PCM;
  m_Format.nChannels = 1;
  m_Format.nSamplesPerSec = 44100;
  m_Format.wBitsPerSample = 16;
  m_Format.cbSize = 0;
  Update();
}

CSoundBase::~CSoundBase() = default;

void CSoundBase::SetBitsPerSample(int bits) {
  m_Format.wBitsPerSample = static_cast<WORD>(bits);
  Update();
}

void CSoundBase::SetSamplesPerSec(int samples) {
  m_Format.nSamplesPerSec = static_cast<DWORD>(samples);
  Update();
}

void CSoundBase::SetChannels(int channels) {
  m_Format.nChannels = static_cast<WORD>(channels);
  Update();
}

void CSoundBase::Update() {
  // The defaults give 16 / 8 * 1 = 2, from which the next line gets 44100 * 2 = 88200.
  m_Format.nBlockAlign = static_cast<WORD>(m_Format.wBitsPerSample / 8 * m_Format.nChannels);
  m_Format.nAvgBytesPerSec = m_Format.nSamplesPerSec * m_Format.nBlockAlign;
}
