// Where the layer finds its server and how far its bounds go: config/config.ini of the program
// folder, section "Config": ImHost, ImPort, ImKeepAliveSeconds and the ImLimits keys. Missing or
// out-of-range values keep the defaults.
#pragma once

#include <string>

#include "platform/im/ImLimits.h"

namespace veko::im {

struct ImSettings {
  std::string host = "127.0.0.1";
  int port = 1883;
  int keep_alive_seconds = 10;  // 5..600; a dead link is noticed within about twice this
  ImLimits limits;

  // Reads <program folder>config/config.ini; missing keys keep the defaults.
  static ImSettings Load();
  static ImSettings LoadFile(const std::string& ini_path);
  // VEKO_PROGRAM_FOLDER when set, else the folder of the running program; ends with '/'.
  static std::string ProgramFolder();
};

}  // namespace veko::im
