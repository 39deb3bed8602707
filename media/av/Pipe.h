// Microphone loopback of the device check: captured blocks go into a ring of ten slots and are
// played back from it.
#pragma once

#include <memory>

#include "app/Buffer.h"
#include "media/av/SoundIn.h"
#include "media/av/SoundOut.h"
#include "platform/win32/synchapi.h"

class CPipe {
 public:
  static constexpr int kRingSlots = 10;
  static constexpr int kSlotBytes = 4096;

  CPipe();
  virtual ~CPipe();
  CPipe(const CPipe&) = delete;
  CPipe& operator=(const CPipe&) = delete;

  // A fresh, empty ring, then the capture with the default format.
  void StartRecording();
  void StartPlayback();
  void StopRecording();
  void StopPlayback();

  // The owner asks the capture whether the loopback runs and sets both device selectors.
  CSoundIn& GetSoundIn() { return m_soundIn; }
  CSoundOut& GetSoundOut() { return m_soundOut; }

  static void StoreCapturedBlock(CBuffer* block, void* pipe);
  static int FillPlaybackBuffer(CBuffer* block, void* pipe);

 private:
  CSoundOut m_soundOut;
  CSoundIn m_soundIn;
  std::unique_ptr<CBuffer> m_ring[kRingSlots];
  int m_readIndex = 0;
  int m_writeIndex = 0;
  CRITICAL_SECTION m_ringLock;
};
