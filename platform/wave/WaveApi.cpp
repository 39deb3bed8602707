// The waveIn…/waveOut… functions: a registry of open streams keyed by never-reused handle values,
// so a stale or foreign handle answers MMSYSERR_INVALHANDLE instead of touching freed memory.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>

#include "platform/wave/WaveDevices.h"
#include "platform/wave/WaveStream.h"
#include "platform/wave/mmsystem.h"

namespace {

// Guards g_streams and g_nextHandle. Calls into a registered stream are made after it is released,
// so one that blocks does not hold up the other streams.
std::mutex g_streamsLock;
std::map<std::uintptr_t, std::shared_ptr<WaveStream>> g_streams;
// Starts at 1 so that no stream gets the null handle.
std::uintptr_t g_nextHandle = 1;

// The returned shared_ptr keeps the stream alive for the caller even when another thread closes
// the handle and erases the entry meanwhile.
std::shared_ptr<WaveStream> Find(const void* handle, WaveDirection direction) {
  std::lock_guard<std::mutex> lock(g_streamsLock);
  auto it = g_streams.find(reinterpret_cast<std::uintptr_t>(handle));
  // A capture handle passed to a waveOut function is treated as unknown, and the other way round.
  if (it == g_streams.end() || it->second->Direction() != direction) return nullptr;
  return it->second;
}

// Flags and pointers are checked before the device is opened, so a bad argument never takes hold
// of one.
MMRESULT Open(WaveDirection direction, void** handleOut, UINT deviceId, LPCWAVEFORMATEX format,
              DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
  if (!handleOut || !format) return MMSYSERR_INVALPARAM;
  if (flags & WAVE_FORMAT_QUERY) return MMSYSERR_NOTSUPPORTED;
  const DWORD type = flags & CALLBACK_TYPEMASK;
  if (type != CALLBACK_NULL && type != CALLBACK_THREAD && type != CALLBACK_FUNCTION) return MMSYSERR_INVALFLAG;
  if (type == CALLBACK_FUNCTION && !callback) return MMSYSERR_INVALPARAM;

  std::unique_ptr<WaveDevice> device;
  const MMRESULT result = WaveDevices::Open(direction, deviceId, *format, &device);
  if (result != MMSYSERR_NOERROR) return result;

  std::shared_ptr<WaveStream> stream;
  void* handle;
  {
    std::lock_guard<std::mutex> lock(g_streamsLock);
    // The stream needs its handle at construction, since it passes it along with its messages, so
    // the number is taken first.
    handle = reinterpret_cast<void*>(g_nextHandle++);
    stream = std::make_shared<WaveStream>(direction, std::move(device), *format,
                                          WaveStream::Callback{type, callback, instance}, handle);
    g_streams[reinterpret_cast<std::uintptr_t>(handle)] = stream;
  }
  *handleOut = handle;
  // Sent on the caller's thread with g_streamsLock released and *handleOut set, so a callback
  // function can already look the handle up.
  stream->Announce(direction == WaveDirection::Capture ? MM_WIM_OPEN : MM_WOM_OPEN, nullptr);
  return MMSYSERR_NOERROR;
}

// A stream with queued buffers refuses to close and its entry then stays, so the caller can reset
// it and close again. On success the entry is erased only after the close message has gone out.
MMRESULT Close(const void* handle, WaveDirection direction) {
  auto stream = Find(handle, direction);
  if (!stream) return MMSYSERR_INVALHANDLE;
  const MMRESULT result = stream->Close();
  if (result == MMSYSERR_NOERROR) {
    std::lock_guard<std::mutex> lock(g_streamsLock);
    g_streams.erase(reinterpret_cast<std::uintptr_t>(handle));
  }
  return result;
}

// Fills a complete structure first and copies no more bytes than the caller's size, so a caller
// with a smaller structure gets its leading fields and nothing is written beyond them.
template <typename Caps>
MMRESULT GetCaps(WaveDirection direction, UINT_PTR deviceId, Caps* caps, UINT size) {
  if (!caps || size == 0) return MMSYSERR_INVALPARAM;
  const auto devices = WaveDevices::List(direction);
  // WAVE_MAPPER means the first entry, as in WaveDevices::Open, so the answer describes the device
  // that would be opened.
  const std::size_t index = deviceId == WAVE_MAPPER ? 0 : deviceId;
  if (index >= devices.size()) return MMSYSERR_BADDEVICEID;
  Caps full{};
  full.vDriverVersion = 0x0100;
  const std::wstring& name = devices[index].name;
  // Leaves room for the terminator: a longer name is cut to MAXPNAMELEN - 1 characters.
  const std::size_t n = std::min<std::size_t>(name.size(), MAXPNAMELEN - 1);
  std::copy_n(name.begin(), n, full.szPname);
  full.szPname[n] = L'\0';
  full.dwFormats = 0x0FFF;  // 11, 22 and 44 kHz, mono and stereo, 8 and 16 bits
  full.wChannels = 2;
  std::memcpy(caps, &full, std::min<std::size_t>(size, sizeof(Caps)));
  return MMSYSERR_NOERROR;
}

MMRESULT ErrorText(MMRESULT error, LPWSTR text, UINT size) {
  if (!text || size == 0) return MMSYSERR_INVALPARAM;
  const wchar_t* message = nullptr;
  switch (error) {
    case MMSYSERR_NOERROR: message = L"The command completed."; break;
    case MMSYSERR_ERROR: message = L"Unspecified error."; break;
    case MMSYSERR_BADDEVICEID: message = L"The device identifier is out of range."; break;
    case MMSYSERR_NOTENABLED: message = L"The driver is not enabled."; break;
    case MMSYSERR_ALLOCATED: message = L"The device is already in use or cannot be opened."; break;
    case MMSYSERR_INVALHANDLE: message = L"The device handle is not valid."; break;
    case MMSYSERR_NODRIVER: message = L"No device driver is present."; break;
    case MMSYSERR_NOMEM: message = L"Not enough memory."; break;
    case MMSYSERR_NOTSUPPORTED: message = L"The function is not supported."; break;
    case MMSYSERR_BADERRNUM: message = L"The error number is out of range."; break;
    case MMSYSERR_INVALFLAG: message = L"A flag is not valid."; break;
    case MMSYSERR_INVALPARAM: message = L"A parameter is not valid."; break;
    case WAVERR_BADFORMAT: message = L"The wave format is not supported."; break;
    case WAVERR_STILLPLAYING: message = L"Buffers are still queued."; break;
    case WAVERR_UNPREPARED: message = L"The header is not prepared."; break;
    case WAVERR_SYNC: message = L"The device is synchronous."; break;
    default: return MMSYSERR_BADERRNUM;
  }
  // wcsncpy writes no terminator when it cuts the message, so the next line sets it: with size 4
  // the first message becomes "The".
  std::wcsncpy(text, message, size - 1);
  text[size - 1] = L'\0';
  return MMSYSERR_NOERROR;
}

// Returns from the enclosing function on both paths, so nothing placed after it would run. The
// local shared_ptr holds the stream until the call ends.
#define WITH_STREAM(handle, direction, call)         \
  do {                                               \
    auto stream = Find((handle), (direction));       \
    if (!stream) return MMSYSERR_INVALHANDLE;        \
    return stream->call;                             \
  } while (false)

}  // namespace

// At least 1, because the list falls back to the null device. It is built anew on each call, so a
// number may mean another device after sound cards change.
UINT waveInGetNumDevs() { return static_cast<UINT>(WaveDevices::List(WaveDirection::Capture).size()); }
UINT waveOutGetNumDevs() { return static_cast<UINT>(WaveDevices::List(WaveDirection::Playback).size()); }

MMRESULT waveInGetDevCapsW(UINT_PTR deviceId, LPWAVEINCAPSW caps, UINT size) {
  return GetCaps(WaveDirection::Capture, deviceId, caps, size);
}
MMRESULT waveOutGetDevCapsW(UINT_PTR deviceId, LPWAVEOUTCAPSW caps, UINT size) {
  return GetCaps(WaveDirection::Playback, deviceId, caps, size);
}
MMRESULT waveInGetErrorTextW(MMRESULT error, LPWSTR text, UINT size) { return ErrorText(error, text, size); }
MMRESULT waveOutGetErrorTextW(MMRESULT error, LPWSTR text, UINT size) { return ErrorText(error, text, size); }

MMRESULT waveInOpen(LPHWAVEIN handle, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags) {
  return Open(WaveDirection::Capture, reinterpret_cast<void**>(handle), deviceId, format, callback, instance,
              flags);
}
MMRESULT waveOutOpen(LPHWAVEOUT handle, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags) {
  return Open(WaveDirection::Playback, reinterpret_cast<void**>(handle), deviceId, format, callback, instance,
              flags);
}

MMRESULT waveInClose(HWAVEIN handle) { return Close(handle, WaveDirection::Capture); }
MMRESULT waveOutClose(HWAVEOUT handle) { return Close(handle, WaveDirection::Playback); }

MMRESULT waveInPrepareHeader(HWAVEIN handle, LPWAVEHDR header, UINT size) {
  WITH_STREAM(handle, WaveDirection::Capture, Prepare(header, size));
}
MMRESULT waveInUnprepareHeader(HWAVEIN handle, LPWAVEHDR header, UINT size) {
  WITH_STREAM(handle, WaveDirection::Capture, Unprepare(header, size));
}
// Only queues the buffer; it is filled once waveInStart has run, and is handed back with
// MM_WIM_DATA.
MMRESULT waveInAddBuffer(HWAVEIN handle, LPWAVEHDR header, UINT size) {
  WITH_STREAM(handle, WaveDirection::Capture, Queue(header, size));
}
MMRESULT waveInStart(HWAVEIN handle) { WITH_STREAM(handle, WaveDirection::Capture, Start()); }
// Hands back the queued buffers with what was recorded so far, and stops the capture until the
// next waveInStart.
MMRESULT waveInReset(HWAVEIN handle) { WITH_STREAM(handle, WaveDirection::Capture, Reset()); }

MMRESULT waveOutPrepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT size) {
  WITH_STREAM(handle, WaveDirection::Playback, Prepare(header, size));
}
MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT size) {
  WITH_STREAM(handle, WaveDirection::Playback, Unprepare(header, size));
}
// Playback needs no start call: the stream runs from its opening, so the first write begins to
// play.
MMRESULT waveOutWrite(HWAVEOUT handle, LPWAVEHDR header, UINT size) {
  WITH_STREAM(handle, WaveDirection::Playback, Queue(header, size));
}
// Also empties the queue before waveOutClose, which answers WAVERR_STILLPLAYING while buffers are
// queued.
MMRESULT waveOutReset(HWAVEOUT handle) { WITH_STREAM(handle, WaveDirection::Playback, Reset()); }
