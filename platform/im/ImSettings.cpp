#include "platform/im/ImSettings.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace veko::im {
namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool SameKey(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && !b[i];
}

}  // namespace

std::string ImSettings::ProgramFolder() {
  if (const char* env = std::getenv("VEKO_PROGRAM_FOLDER"); env && *env) {
    std::string folder = env;
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string exe(buf, static_cast<std::size_t>(n));
  return exe.substr(0, exe.find_last_of('/') + 1);
}

ImSettings ImSettings::Load() { return LoadFile(ProgramFolder() + "config/config.ini"); }

ImSettings ImSettings::LoadFile(const std::string& ini_path) {
  ImSettings settings;
  std::ifstream in(ini_path);
  std::string line;
  bool in_config = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      in_config = line.back() == ']' && SameKey(Trim(line.substr(1, line.size() - 2)), "Config");
      continue;
    }
    const auto eq = line.find('=');
    if (!in_config || eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    if (SameKey(key, "ImHost") && !value.empty()) {
      settings.host = value;
    } else if (SameKey(key, "ImPort")) {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      if (end && *end == '\0' && port > 0 && port < 65536) settings.port = static_cast<int>(port);
    }
  }
  return settings;
}

}  // namespace veko::im
