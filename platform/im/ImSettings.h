// Where the layer finds its server: config/config.ini of the program folder, section "Config",
// keys ImHost and ImPort (loopback defaults).
#pragma once

#include <string>

namespace veko::im {

struct ImSettings {
  std::string host = "127.0.0.1";
  int port = 1883;

  // Reads <program folder>config/config.ini; missing keys keep the defaults.
  static ImSettings Load();
  static ImSettings LoadFile(const std::string& ini_path);
  // VEKO_PROGRAM_FOLDER when set, else the folder of the running program; ends with '/'.
  static std::string ProgramFolder();
};

}  // namespace veko::im
