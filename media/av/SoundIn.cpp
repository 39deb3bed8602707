#include "media/av/SoundIn.h"

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <cstring>

std::atomic<int> g_micInputLevel{0};

namespace {
// Alternates so that the level is measured on every second block (of any capture).
std::atomic<int> g_levelBlockCounter{0};

void DropErrorText(MMRESULT error) {
  // The wave calls of the capture fail silently: the text is fetched and dropped.
  wchar_t text[100];
  waveInGetErrorTextW(error, text, 100);
}
}  // namespace

CSoundIn::CSoundIn() {
  InitializeCriticalSection(&m_lock);
  m_thread = std::make_unique<CMessageThread>([this](const MSG& msg) {
    if (msg.message == MM_WIM_DATA)
      OnWIM_DATA(reinterpret_cast<HWAVEIN>(msg.wParam), reinterpret_cast<WAVEHDR*>(msg.lParam));
  });
}

CSoundIn::~CSoundIn() {
  Stop();
  // Blocks handed back by the stop are queued before the quit, so the thread frees them first.
  m_thread.reset();
  DeleteCriticalSection(&m_lock);
}

int CSoundIn::IsRecording() {
  EnterCriticalSection(&m_lock);
  const int recording = m_recording;
  LeaveCriticalSection(&m_lock);
  return recording;
}

bool CSoundIn::Start(WAVEFORMATEX* format) {
  if (IsRecording() || !m_dataCallback || !m_callbackArgument) return false;
  if (format) std::memcpy(&m_Format, format, sizeof(WAVEFORMATEX));

  UINT device = WAVE_MAPPER;
  if (m_deviceSelector) device = static_cast<UINT>(m_deviceSelector());
  HWAVEIN handle = nullptr;
  MMRESULT result = waveInOpen(&handle, device, &m_Format, m_thread->ThreadId(), 0, CALLBACK_THREAD);
  if (result != MMSYSERR_NOERROR) {
    DropErrorText(result);
    return false;
  }
  EnterCriticalSection(&m_lock);
  m_hWaveIn = handle;
  m_queuedBlocks = 0;
  LeaveCriticalSection(&m_lock);

  for (int i = 0; i < 3; ++i) AddInputBufferToQueue();

  EnterCriticalSection(&m_lock);
  result = waveInStart(m_hWaveIn);
  if (result == MMSYSERR_NOERROR) m_recording = 1;
  LeaveCriticalSection(&m_lock);
  if (result == MMSYSERR_NOERROR) return true;

  // Left open, the device would stay busy and every later start would fail.
  DropErrorText(result);
  waveInReset(handle);
  waveInClose(handle);
  return false;
}

void CSoundIn::AddInputBufferToQueue() {
  auto* header = new WAVEHDR{};
  CBuffer block(BlockBytes(), false);
  if (!block.m_data) {
    delete header;
    return;
  }
  std::memset(block.m_data, 0, static_cast<std::size_t>(block.m_length));
  header->lpData = block.m_data;
  header->dwBufferLength = static_cast<DWORD>(block.m_length);
  MMRESULT result = waveInPrepareHeader(m_hWaveIn, header, sizeof(WAVEHDR));
  if (result == MMSYSERR_NOERROR) result = waveInAddBuffer(m_hWaveIn, header, sizeof(WAVEHDR));
  if (result != MMSYSERR_NOERROR) {
    DropErrorText(result);
    delete[] header->lpData;
    delete header;
    return;
  }
  EnterCriticalSection(&m_lock);
  ++m_queuedBlocks;
  LeaveCriticalSection(&m_lock);
}

void CSoundIn::OnWIM_DATA(HWAVEIN device, WAVEHDR* header) {
  EnterCriticalSection(&m_lock);
  // Blocks of an earlier open (returned by its stop) are only freed, even after a new start.
  const bool current = device == m_hWaveIn;
  if (m_recording && current && waveInUnprepareHeader(device, header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR) {
    // The bytes recorded: a block handed back early (a failing device) is only partly filled.
    CBuffer block(header->lpData, static_cast<int>(std::min(header->dwBytesRecorded, header->dwBufferLength)));
    MeasureLevel(block);
    m_dataCallback(&block, m_callbackArgument);
    MMRESULT result = waveInPrepareHeader(device, header, sizeof(WAVEHDR));
    if (result == MMSYSERR_NOERROR) result = waveInAddBuffer(device, header, sizeof(WAVEHDR));
    if (result == MMSYSERR_NOERROR) {
      LeaveCriticalSection(&m_lock);
      return;
    }
    DropErrorText(result);
  }
  delete[] header->lpData;
  delete header;
  if (current) --m_queuedBlocks;
  LeaveCriticalSection(&m_lock);
}

void CSoundIn::MeasureLevel(const CBuffer& block) {
  if (g_levelBlockCounter.load() != 1) {
    g_levelBlockCounter.fetch_add(1);
    return;
  }
  for (int i = 0; i < m_BufferSize / 2; i += 1000) {
    if ((i + 1) * 2 > block.m_length) break;
    std::int16_t sample;
    std::memcpy(&sample, block.m_data + i * 2, 2);
    g_micInputLevel.store(std::abs(sample * 110 / 32767));
  }
  g_levelBlockCounter.store(0);
}

void CSoundIn::Stop() {
  EnterCriticalSection(&m_lock);
  if (!m_recording) {
    LeaveCriticalSection(&m_lock);
    return;
  }
  m_recording = 0;
  const HWAVEIN handle = m_hWaveIn;
  const MMRESULT result = waveInReset(handle);
  LeaveCriticalSection(&m_lock);
  if (result != MMSYSERR_NOERROR) {
    DropErrorText(result);
    return;
  }
  Sleep(50);
  waveInClose(handle);
  Sleep(10);
}
