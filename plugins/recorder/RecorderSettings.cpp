/*
 * Finds the program folder and reads one value from its INI file. Load joins the two steps, and a
 * missing file or key leaves systemMixPcm empty, which Recording takes as no system mix.
 */
#include "plugins/recorder/RecorderSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>

namespace recorder {

namespace {

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string RecorderSettings::ProgramFolder() {
  if (const char* folder = std::getenv("VEKO_PROGRAM_FOLDER"); folder && *folder) {
    std::string value = folder;
    if (value.back() != '/') value += '/';
    return value;
  }
  Dl_info info{};
  // dladdr names the loaded binary that contains this function, so "/opt/app/x.so" gives
  // "/opt/app/". The slash is kept because callers append directly.
  if (dladdr(reinterpret_cast<void*>(&RecorderSettings::ProgramFolder), &info) && info.dli_fname) {
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) return path.substr(0, slash + 1);
  }
  return "./";
}

RecorderSettings RecorderSettings::Load() { return LoadFile(ProgramFolder() + "config/config.ini"); }

RecorderSettings RecorderSettings::LoadFile(const std::string& iniPath) {
  RecorderSettings settings;
  std::ifstream file(iniPath);
  bool inConfig = false;
  for (std::string line; std::getline(file, line);) {
    // Trimming also removes the '\r' of Windows line ends, which would break the comparison with
    // "[Config]".
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      inConfig = line == "[Config]";
      continue;
    }
    const std::size_t equals = line.find('=');
    // The line splits at its first '=', so the value may contain more of them. If the key is
    // repeated, the last one wins.
    if (inConfig && equals != std::string::npos && Trim(line.substr(0, equals)) == "AvSystemMixPcm")
      settings.systemMixPcm = Trim(line.substr(equals + 1));
  }
  return settings;
}

}  // namespace recorder
