/*
 * Loads the settings by overlaying the ini file's values on a struct that already holds the
 * defaults, so a missing file, section or key leaves the default in place. The file is looked for
 * under the program folder, which comes from the environment or from the path of the loaded
 * library. Lines are handled one at a time, and section and key names are compared in lower case.
 */
#include "platform/av/AvSettings.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace av::detail {
namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A value out of range is replaced by the fallback, not clamped: with limits 1 to 30, "31" gives
// the fallback. Trailing text is ignored, so "15fps" gives 15.
int ToInt(const std::string& text, int fallback, int low, int high) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || v < low || v > high) return fallback;
  return static_cast<int>(v);
}

}  // namespace

AvSettings AvSettings::Load() { return LoadFile(ProgramFolder() + "config/config.ini"); }

AvSettings AvSettings::LoadFile(const std::string& path) {
  AvSettings s;
  std::ifstream in(path);
  std::string line;
  bool inConfig = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      inConfig = Lower(line) == "[config]";
      continue;
    }
    const auto eq = line.find('=');
    if (!inConfig || eq == std::string::npos) continue;
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string value = Trim(line.substr(eq + 1));
    // Each number's fallback is the field's current value, so a bad duplicate of a key keeps the
    // earlier good one.
    if (key == "avbackend" && !value.empty()) s.backend = Lower(value);
    else if (key == "imhost" && !value.empty()) s.broker_host = value;
    else if (key == "import") s.broker_port = ToInt(value, s.broker_port, 1, 65535);
    else if (key == "avcamerafps") s.camera_fps = ToInt(value, s.camera_fps, 1, 30);
    else if (key == "avjpegquality") s.jpeg_quality = ToInt(value, s.jpeg_quality, 10, 95);
    else if (key == "avsystemmixpcm") s.system_mix_pcm = value;
    else if (key == "avnullmictone") s.null_mic_tone_hz = ToInt(value, s.null_mic_tone_hz, 0, 20000);
    else if (key == "avdevicepollms") s.device_poll_ms = ToInt(value, s.device_poll_ms, 50, 60000);
    else if (key == "avroomresumems") s.room_resume_ms = ToInt(value, s.room_resume_ms, 500, 19000);
  }
  return s;
}

std::string AvSettings::ProgramFolder() {
  std::string folder;
  if (const char* env = std::getenv("VEKO_PROGRAM_FOLDER"); env && *env) {
    folder = env;
  } else {
    Dl_info info{};
    // Looks up the binary that contains this very function, which may be a shared library in
    // another folder than the executable.
    if (dladdr(reinterpret_cast<void*>(&AvSettings::ProgramFolder), &info) && info.dli_fname) {
      folder = info.dli_fname;
      const auto slash = folder.rfind('/');
      folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    }
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace av::detail
