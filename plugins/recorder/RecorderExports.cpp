// The four entry points the classroom finds by name. One recording at a time; every entry may be
// called from any thread (the classroom calls them on its main thread).
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>

#include "plugins/recorder/RecorderLog.h"
#include "plugins/recorder/RecorderSettings.h"
#include "plugins/recorder/Recording.h"

namespace {

std::mutex g_lock;
std::unique_ptr<recorder::Recording> g_recording;

std::string Utf8(const wchar_t* text) {
  std::string out;
  for (; text && *text; ++text) {
    const auto c = static_cast<char32_t>(*text);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int OBS_Init() {
  recorder::QuietLibraries();
  return 1;
}

// window: the desktop window (the whole X screen is recorded); the device names as the client's
// lists show them, "Default" for the default devices. 0 when nothing records.
__attribute__((visibility("default"))) int OBS_Start(void* window, const wchar_t* outputPath,
                                                    const wchar_t* deviceName1, const wchar_t* deviceName2) {
  std::lock_guard guard(g_lock);
  if (!window || !outputPath || !*outputPath) return 0;
  if (g_recording) {
    recorder::Log("a recording already runs");
    return 0;
  }
  recorder::QuietLibraries();
  recorder::Recording::Request request;
  request.path = Utf8(outputPath);
  request.playbackName = Utf8(deviceName1);
  request.captureName = Utf8(deviceName2);
  request.systemMixPcm = recorder::RecorderSettings::Load().systemMixPcm;
  g_recording = recorder::Recording::Start(request);
  return g_recording ? 1 : 0;
}

// Non-zero when the file of the recording is complete.
__attribute__((visibility("default"))) int OBS_Stop() {
  std::unique_ptr<recorder::Recording> recording;
  {
    std::lock_guard guard(g_lock);
    recording = std::move(g_recording);
  }
  return recording && recording->Stop() ? 1 : 0;
}

// A recording still running is finished first: its file stays usable.
__attribute__((visibility("default"))) int OBS_UnInit() {
  OBS_Stop();
  return 1;
}

}  // extern "C"
