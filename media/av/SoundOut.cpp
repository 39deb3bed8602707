#include "media/av/SoundOut.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/Log.h"

CSoundOut::CSoundOut() {
  InitializeCriticalSection(&m_lock);
  m_thread = std::make_unique<CMessageThread>([this](const MSG& msg) {
    if (msg.message == MM_WOM_DONE)
      OnWOM_DONE(reinterpret_cast<HWAVEOUT>(msg.wParam), reinterpret_cast<WAVEHDR*>(msg.lParam));
  });
}

CSoundOut::~CSoundOut() {
  stop();
  // Blocks handed back by the stop are queued before the quit, so the thread frees them first.
  m_thread.reset();
  DeleteCriticalSection(&m_lock);
}

int CSoundOut::IsPlaying() {
  EnterCriticalSection(&m_lock);
  const int playing = m_playing;
  LeaveCriticalSection(&m_lock);
  return playing;
}

void CSoundOut::Fail(const wchar_t* call, MMRESULT error) {
  wchar_t text[100] = {};
  waveOutGetErrorTextW(error, text, 100);
  const std::wstring line = std::wstring(L"CSoundOut: ") + call + L" failed (" + std::to_wstring(error) +
                            L" " + text + L"), playback stopped";
  WriteLog(line.c_str(), 1);
}

bool CSoundOut::start(WAVEFORMATEX* format) {
  if (IsPlaying() || !m_dataCallback || !m_callbackArgument) return false;
  if (format && format != &m_Format) std::memcpy(&m_Format, format, sizeof(WAVEFORMATEX));

  EnterCriticalSection(&m_lock);
  UINT device = WAVE_MAPPER;
  if (m_deviceSelector) device = static_cast<UINT>(m_deviceSelector());
  const MMRESULT result = waveOutOpen(&m_hWaveOut, device, &m_Format, m_thread->ThreadId(), 0, CALLBACK_THREAD);
  if (result != MMSYSERR_NOERROR) {
    LeaveCriticalSection(&m_lock);
    wchar_t text[100];
    waveOutGetErrorTextW(result, text, 100);
    return false;
  }
  m_playing = 1;
  m_queuedBlocks = 0;
  const DWORD capacity = static_cast<DWORD>(BlockBytes());
  for (int i = 0; i < 3; ++i) {
    CBuffer block(static_cast<int>(capacity), false);
    if (!block.m_data) continue;
    // A priming block the callback leaves unfilled plays as silence, never as stale memory.
    std::memset(block.m_data, 0, capacity);
    m_dataCallback(&block, m_callbackArgument);
    if (!AddOutputBufferToQueue(&block, capacity)) {
      delete[] block.m_data;
      stop();
      LeaveCriticalSection(&m_lock);
      return false;
    }
  }
  LeaveCriticalSection(&m_lock);
  return true;
}

bool CSoundOut::AddOutputBufferToQueue(CBuffer* block, DWORD capacity) {
  auto* header = new WAVEHDR{};
  const int length = std::clamp(block->m_length, 0, static_cast<int>(capacity));
  for (int i = 0; i < length / 2; ++i) {
    std::int16_t sample;
    std::memcpy(&sample, block->m_data + i * 2, 2);
    if (sample != INT16_MIN) sample = static_cast<std::int16_t>(-sample);
    std::memcpy(block->m_data + i * 2, &sample, 2);
  }
  header->lpData = block->m_data;
  header->dwBufferLength = static_cast<DWORD>(length);
  header->dwUser = capacity;  // the memory's size, whatever length the callback chose
  header->dwFlags = 0;
  MMRESULT result = waveOutPrepareHeader(m_hWaveOut, header, sizeof(WAVEHDR));
  if (result != MMSYSERR_NOERROR) {
    Fail(L"waveOutPrepareHeader", result);
    delete header;
    return false;
  }
  result = waveOutWrite(m_hWaveOut, header, sizeof(WAVEHDR));
  if (result != MMSYSERR_NOERROR) {
    Fail(L"waveOutWrite", result);
    waveOutUnprepareHeader(m_hWaveOut, header, sizeof(WAVEHDR));
    delete header;
    return false;
  }
  ++m_queuedBlocks;
  return true;
}

void CSoundOut::OnWOM_DONE(HWAVEOUT device, WAVEHDR* header) {
  EnterCriticalSection(&m_lock);
  // Blocks of an earlier open (returned by its stop) are only freed, even after a new start.
  const bool current = device == m_hWaveOut;
  if (m_playing && current) {
    const MMRESULT result = waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
    if (result != MMSYSERR_NOERROR) {
      Fail(L"waveOutUnprepareHeader", result);
      stop();
    } else {
      --m_queuedBlocks;
      const auto capacity = static_cast<DWORD>(header->dwUser);
      CBuffer block(header->lpData, static_cast<int>(capacity));
      if (m_dataCallback(&block, m_callbackArgument) == 0) {
        // Nothing to play yet: keep the block circulating as silence, so the playback neither
        // plays stale memory nor runs dry and dies while its source catches up.
        std::memset(block.m_data, 0, capacity);
        block.m_length = static_cast<int>(capacity);
      }
      if (block.m_length > 0) {
        if (AddOutputBufferToQueue(&block, capacity)) {
          delete header;
          LeaveCriticalSection(&m_lock);
          return;
        }
      }
      stop();
      LeaveCriticalSection(&m_lock);
      delete[] header->lpData;
      delete header;
      return;
    }
  }
  delete[] header->lpData;
  delete header;
  if (current) {
    --m_queuedBlocks;
    if (m_queuedBlocks <= 0 && !m_playing) CloseDevice();
  }
  LeaveCriticalSection(&m_lock);
}

void CSoundOut::CloseDevice() {
  // A closed handle is forgotten: blocks of it that come back later are only freed, and it is never
  // closed twice (its value may belong to another device by then).
  if (m_hWaveOut && waveOutClose(m_hWaveOut) == MMSYSERR_NOERROR) m_hWaveOut = nullptr;
}

void CSoundOut::stop() {
  EnterCriticalSection(&m_lock);
  if (m_playing) {
    m_playing = 0;
    waveOutReset(m_hWaveOut);
    Sleep(50);
    CloseDevice();
    Sleep(30);
  }
  LeaveCriticalSection(&m_lock);
}
