// One open wave-in or wave-out handle: the queue of headers and the thread that moves their bytes
// to or from the device, returning each finished header through the chosen callback.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/wave/WaveDevice.h"
#include "platform/wave/mmsystem.h"

class WaveStream {
 public:
  struct Callback {
    DWORD type = CALLBACK_NULL;  // CALLBACK_NULL, CALLBACK_THREAD or CALLBACK_FUNCTION
    DWORD_PTR target = 0;        // thread id or WAVECALLBACK
    DWORD_PTR instance = 0;
  };

  WaveStream(WaveDirection direction, std::unique_ptr<WaveDevice> device, const WAVEFORMATEX& format,
             Callback callback, HANDLE handle);
  ~WaveStream();
  WaveStream(const WaveStream&) = delete;
  WaveStream& operator=(const WaveStream&) = delete;

  WaveDirection Direction() const { return m_direction; }

  MMRESULT Prepare(WAVEHDR* header, UINT size);
  MMRESULT Unprepare(WAVEHDR* header, UINT size);
  // waveInAddBuffer / waveOutWrite; playback starts at once, capture with Start.
  MMRESULT Queue(WAVEHDR* header, UINT size);
  MMRESULT Start();
  // Stops the device and returns every queued header, marked done, in queue order.
  MMRESULT Reset();
  // Refused while headers are queued; ends the thread and announces the close.
  MMRESULT Close();

  void Announce(UINT msg, WAVEHDR* header);

 private:
  void Run();
  void CompleteFront();  // caller holds m_lock

  const WaveDirection m_direction;
  const std::unique_ptr<WaveDevice> m_device;
  const WAVEFORMATEX m_format;
  const Callback m_callback;
  const HANDLE m_handle;
  const std::size_t m_chunkFrames;

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<WAVEHDR*> m_queue;
  DWORD m_playedBytes = 0;    // of the front header
  bool m_running;             // capture: started; playback: always
  bool m_transferring = false;
  bool m_resetting = false;
  bool m_failed = false;
  bool m_closing = false;
  std::uint64_t m_generation = 0;  // changes with every reset
  std::thread m_worker;
};
