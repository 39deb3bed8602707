/*
 * Moves the caller's buffers through a sound device on a worker thread and announces each finished
 * one. A header must be prepared, then queued; the worker takes the front one, transfers it in
 * chunks of about 10 ms and marks it done. m_lock guards the queue and the state flags but is
 * released while the device blocks, a time marked by m_transferring. Closing needs an empty queue,
 * which Reset provides.
 */
#include "platform/wave/WaveStream.h"

#include <algorithm>

#include "platform/win32/winuser.h"
#include "platform/win32/ExceptionFilter.h"

// Playback runs from the start, while capture waits for Start. The worker is started in the body,
// after the initializers have run. At 44100 Hz a chunk is 441 frames.
WaveStream::WaveStream(WaveDirection direction, std::unique_ptr<WaveDevice> device, const WAVEFORMATEX& format,
                       Callback callback, HANDLE handle)
    : m_direction(direction),
      m_device(std::move(device)),
      m_format(format),
      m_callback(callback),
      m_handle(handle),
      m_chunkFrames(std::max<std::size_t>(1, format.nSamplesPerSec / 100)),
      m_running(direction == WaveDirection::Playback) {
  m_worker = std::thread([this] {
    UseAlternateSignalStack();
    Run();
  });
}

WaveStream::~WaveStream() {
  {
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep.
    std::lock_guard<std::mutex> lock(m_lock);
    m_closing = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable()) {
    if (m_worker.get_id() == std::this_thread::get_id())
      m_worker.detach();
    else
      m_worker.join();
  }
}

void WaveStream::Announce(UINT msg, WAVEHDR* header) {
  switch (m_callback.type) {
    case CALLBACK_THREAD:
      PostThreadMessageW(static_cast<DWORD>(m_callback.target), msg, reinterpret_cast<WPARAM>(m_handle),
                         reinterpret_cast<LPARAM>(header));
      break;
    case CALLBACK_FUNCTION:
      reinterpret_cast<WAVECALLBACK>(m_callback.target)(m_handle, msg, m_callback.instance,
                                                        reinterpret_cast<DWORD_PTR>(header), 0);
      break;
    default:
      break;
  }
}

MMRESULT WaveStream::Prepare(WAVEHDR* header, UINT size) {
  if (!header || size < sizeof(WAVEHDR) || !header->lpData) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(m_lock);
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::Unprepare(WAVEHDR* header, UINT size) {
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(m_lock);
  // The worker may still be using the buffer, so the caller must keep it.
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::Queue(WAVEHDR* header, UINT size) {
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(m_lock);
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  if (m_failed) return MMSYSERR_NODRIVER;
  // Run uses this as its position in the buffer, so a reused header must start at 0.
  if (m_direction == WaveDirection::Capture) header->dwBytesRecorded = 0;
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
  m_queue.push_back(header);
  m_wake.notify_all();
  return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::Start() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_failed) return MMSYSERR_NODRIVER;
  m_running = true;
  m_wake.notify_all();
  return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::Reset() {
  std::unique_lock<std::mutex> lock(m_lock);
  m_resetting = true;
  // m_resetting keeps the worker from starting another transfer, and this wait keeps Drop from
  // running beside the current one. A capture chunk in flight is not counted in dwBytesRecorded.
  m_wake.wait(lock, [this] { return !m_transferring; });
  m_device->Drop();
  ++m_generation;
  if (m_direction == WaveDirection::Capture) m_running = false;
  while (!m_queue.empty()) CompleteFront();
  m_resetting = false;
  return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::Close() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_queue.empty()) return WAVERR_STILLPLAYING;
    // From inside a callback the thread cannot be joined.
    if (m_worker.get_id() == std::this_thread::get_id()) return MMSYSERR_ERROR;
    m_closing = true;
  }
  m_wake.notify_all();
  // Joined without the lock, which the worker needs in order to wake and leave. The close message
  // then follows everything the worker announced.
  if (m_worker.joinable()) m_worker.join();
  Announce(m_direction == WaveDirection::Capture ? MM_WIM_CLOSE : MM_WOM_CLOSE, nullptr);
  return MMSYSERR_NOERROR;
}

// Callers hold m_lock. The flags change before the announcement, so its receiver finds the header
// done and out of the queue.
void WaveStream::CompleteFront() {
  WAVEHDR* header = m_queue.front();
  m_queue.pop_front();
  m_playedBytes = 0;
  header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  Announce(m_direction == WaveDirection::Capture ? MM_WIM_DATA : MM_WOM_DONE, header);
}

void WaveStream::Run() {
  const DWORD blockAlign = m_format.nBlockAlign;
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;) {
    m_wake.wait(lock, [this] {
      return m_closing || (m_running && !m_resetting && !m_failed && !m_queue.empty());
    });
    if (m_closing) return;

    WAVEHDR* header = m_queue.front();
    // Only whole frames are moved: 1002 bytes at 4 bytes a frame give 1000. A buffer shorter than
    // one frame is completed at once.
    const DWORD usable = header->dwBufferLength - header->dwBufferLength % blockAlign;
    const DWORD done = m_direction == WaveDirection::Capture ? header->dwBytesRecorded : m_playedBytes;
    if (done >= usable) {
      CompleteFront();
      continue;
    }
    const std::size_t frames = std::min<std::size_t>((usable - done) / blockAlign, m_chunkFrames);
    BYTE* data = reinterpret_cast<BYTE*>(header->lpData) + done;
    const std::uint64_t generation = m_generation;

    m_transferring = true;
    lock.unlock();
    const long moved = m_device->Transfer(data, frames);
    lock.lock();
    m_transferring = false;
    m_wake.notify_all();

    // A reset took the header meanwhile; it is no longer ours.
    if (m_resetting || generation != m_generation) continue;
    if (moved < 0) {
      // The device is gone: hand every header back; later queueing reports the failure.
      m_failed = true;
      while (!m_queue.empty()) CompleteFront();
      continue;
    }
    // After a short transfer the next round goes on from the new position. A playback header is
    // done once the device has taken its bytes, which can be before they are heard.
    const DWORD bytes = static_cast<DWORD>(moved) * blockAlign;
    if (m_direction == WaveDirection::Capture)
      header->dwBytesRecorded += bytes;
    else
      m_playedBytes += bytes;
  }
}
