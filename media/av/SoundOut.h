// Plays blocks that a data callback supplies on a wave-out device, on its own thread that receives
// MM_WOM_DONE. Played samples are inverted.
#pragma once

#include <functional>
#include <memory>

#include "app/Buffer.h"
#include "media/av/SoundBase.h"
#include "platform/win32/MessageThread.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

class CSoundOut : public CSoundBase {
 public:
  // Non-zero when it filled the block (length up to the block's length; length 0 stops playback).
  using DataCallback = int (*)(CBuffer* block, void* user);
  // The wave-out device number for the next start; -1 means WAVE_MAPPER.
  using DeviceSelector = std::function<int()>;

  // Starts the playback thread and waits until it can receive messages.
  CSoundOut();
  // Stops playback, ends and joins the playback thread.
  ~CSoundOut() override;
  CSoundOut(const CSoundOut&) = delete;
  CSoundOut& operator=(const CSoundOut&) = delete;

  virtual void stop();
  virtual bool start(WAVEFORMATEX* format = nullptr);
  int IsPlaying();
  // The open device, null while none is.
  HWAVEOUT Device() const { return m_hWaveOut; }
  void SetDeviceSelector(DeviceSelector selector) { m_deviceSelector = std::move(selector); }

  // Set by the owner right after construction.
  DataCallback m_dataCallback = nullptr;
  void* m_callbackArgument = nullptr;

 private:
  void OnWOM_DONE(HWAVEOUT device, WAVEHDR* header);
  void CloseDevice();
  // Inverts the samples and writes the block under a new header; false (logged) when the device
  // refused it, the block memory then still belongs to the caller.
  bool AddOutputBufferToQueue(CBuffer* block, DWORD capacity);
  void Fail(const wchar_t* call, MMRESULT error);

  CRITICAL_SECTION m_lock;
  int m_playing = 0;
  HWAVEOUT m_hWaveOut = nullptr;
  int m_queuedBlocks = 0;
  DeviceSelector m_deviceSelector;
  std::unique_ptr<CMessageThread> m_thread;  // receives the device's block messages
};
