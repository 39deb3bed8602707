/*
 * Appends time-stamped lines to the log file and redirects the libraries' messages: FFmpeg errors
 * go through Log, while ALSA's messages are dropped. Log opens the file anew for each line under a
 * static mutex, so lines from different threads do not mix.
 */
#include "plugins/recorder/RecorderLog.h"

#include <sys/stat.h>

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

#include "plugins/recorder/RecorderSettings.h"

extern "C" {
#include <libavutil/log.h>
}

namespace recorder {

void Log(const std::string& line) {
  static std::mutex lock;
  std::lock_guard guard(lock);
  const std::string folder = RecorderSettings::ProgramFolder() + "log";
  ::mkdir(folder.c_str(), 0755);
  std::ofstream file(folder + "/recorder.log", std::ios::app);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "[%Y-%m-%d %H:%M:%S] ", &local);
  file << stamp << line << '\n';
}

namespace {

void FfmpegMessage(void*, int level, const char* format, va_list arguments) {
  // FFmpeg's levels grow as messages get less severe, so this drops warnings and everything below
  // them.
  if (level > AV_LOG_ERROR) return;
  char line[512];
  // Longer messages are cut to 511 characters.
  std::vsnprintf(line, sizeof line, format, arguments);
  std::string text = line;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  Log("ffmpeg: " + text);
}

void AlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Both handlers apply to the whole process; setting them again is harmless.
void QuietLibraries() {
  av_log_set_callback(FfmpegMessage);
  // ALSA explains every missing device on stderr; the plug-in logs what it means instead.
  snd_lib_error_set_handler(AlsaMessage);
}

}  // namespace recorder
