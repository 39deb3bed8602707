// Records blocks from a wave-in device and hands each to a data callback, on its own thread that
// receives MM_WIM_DATA; publishes the input level in g_micInputLevel.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "app/Buffer.h"
#include "media/av/SoundBase.h"
#include "platform/win32/MessageThread.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

// Input level of the capture, 0..110, read by the device dialog's level display.
extern std::atomic<int> g_micInputLevel;

class CSoundIn : public CSoundBase {
 public:
  using DataCallback = void (*)(CBuffer* block, void* user);
  // The wave-in device number for the next start; -1 means WAVE_MAPPER. The device dialog answers
  // WAVE_MAPPER while the microphone list is empty, else its microphone selection.
  using DeviceSelector = std::function<int()>;

  // Starts the capture thread and waits until it can receive messages.
  CSoundIn();
  // Stops recording, ends and joins the capture thread.
  ~CSoundIn() override;
  CSoundIn(const CSoundIn&) = delete;
  CSoundIn& operator=(const CSoundIn&) = delete;

  virtual void Stop();
  // A given format (18 bytes) replaces the object's format first.
  virtual bool Start(WAVEFORMATEX* format = nullptr);
  int IsRecording();
  void SetDeviceSelector(DeviceSelector selector) { m_deviceSelector = std::move(selector); }

  // On every second block: the level of samples 0 and 1000, the latter staying.
  void MeasureLevel(const CBuffer& block);

  // Set by the owner right after construction.
  DataCallback m_dataCallback = nullptr;
  void* m_callbackArgument = nullptr;

 private:
  void OnWIM_DATA(HWAVEIN device, WAVEHDR* header);
  void AddInputBufferToQueue();

  CRITICAL_SECTION m_lock;
  int m_recording = 0;
  HWAVEIN m_hWaveIn = nullptr;
  int m_queuedBlocks = 0;
  DeviceSelector m_deviceSelector;
  std::unique_ptr<CMessageThread> m_thread;  // receives the device's block messages
};
