/*
 * Plays the microphone back through a ring of buffers. The capture callback copies each block into
 * the write slot and the playback callback copies out of the read slot, each moving its own index
 * on. Both run as static functions that get the pipe as their argument, and one critical section
 * guards slots and indices. StartRecording allocates the slots, so playback finds nothing before
 * it has run.
 */
#include "media/av/Pipe.h"

#include <algorithm>
#include <cstring>

CPipe::CPipe() {
  InitializeCriticalSection(&m_ringLock);
  m_soundIn.m_dataCallback = &CPipe::StoreCapturedBlock;
  m_soundIn.m_callbackArgument = this;
  m_soundOut.m_dataCallback = &CPipe::FillPlaybackBuffer;
  m_soundOut.m_callbackArgument = this;
}

// Both devices stop before the lock is deleted, because their callbacks enter it. They are stopped
// outside the lock, so a callback waiting for it can still finish.
CPipe::~CPipe() {
  m_soundIn.Stop();
  m_soundOut.stop();
  EnterCriticalSection(&m_ringLock);
  for (auto& slot : m_ring) slot.reset();
  LeaveCriticalSection(&m_ringLock);
  DeleteCriticalSection(&m_ringLock);
}

void CPipe::StartRecording() {
  EnterCriticalSection(&m_ringLock);
  m_writeIndex = 0;
  for (auto& slot : m_ring) slot = std::make_unique<CBuffer>(kSlotBytes, true);
  LeaveCriticalSection(&m_ringLock);
  m_soundIn.Start(nullptr);
}

void CPipe::StartPlayback() {
  EnterCriticalSection(&m_ringLock);
  m_readIndex = 0;
  LeaveCriticalSection(&m_ringLock);
  m_soundOut.start(m_soundOut.GetFormat());
}

void CPipe::StopRecording() { m_soundIn.Stop(); }

void CPipe::StopPlayback() { m_soundOut.stop(); }

void CPipe::StoreCapturedBlock(CBuffer* block, void* pipe) {
  auto* self = static_cast<CPipe*>(pipe);
  EnterCriticalSection(&self->m_ringLock);
  CBuffer* slot = self->m_ring[self->m_writeIndex].get();
  if (slot && slot->m_data) {
    // A block longer than a slot (another format) is cut, never copied past the slot.
    const int length = std::clamp(block->m_length, 0, kSlotBytes);
    std::memcpy(slot->m_data, block->m_data, static_cast<std::size_t>(length));
    slot->m_length = length;
    slot->m_filled = 1;
    // The index wraps from 9 to 0, so the eleventh block lands on the first one, played or not.
    self->m_writeIndex = (self->m_writeIndex + 1) % kRingSlots;
  }
  LeaveCriticalSection(&self->m_ringLock);
}

int CPipe::FillPlaybackBuffer(CBuffer* block, void* pipe) {
  auto* self = static_cast<CPipe*>(pipe);
  EnterCriticalSection(&self->m_ringLock);
  const CBuffer* slot = self->m_ring[self->m_readIndex].get();
  // With nothing stored here yet, the read index stays put and the next call tries the same slot.
  if (!slot || !slot->m_filled) {
    LeaveCriticalSection(&self->m_ringLock);
    return 0;
  }
  const int length = std::clamp(slot->m_length, 0, block->m_length);
  std::memcpy(block->m_data, slot->m_data, static_cast<std::size_t>(length));
  block->m_length = length;
  self->m_readIndex = (self->m_readIndex + 1) % kRingSlots;
  LeaveCriticalSection(&self->m_ringLock);
  return 1;
}
