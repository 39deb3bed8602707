// Where the plug-in lives and what it reads of the client's settings.
#pragma once

#include <string>

namespace recorder {

struct RecorderSettings {
  // The ALSA PCM that carries the computer's sound output (a loopback or monitor PCM), recorded
  // beside the microphone; "null:<Hz>" is a generated tone (tests); empty: none.
  std::string systemMixPcm;

  // [Config] AvSystemMixPcm of <program folder>config/config.ini.
  static RecorderSettings Load();
  static RecorderSettings LoadFile(const std::string& iniPath);
  // VEKO_PROGRAM_FOLDER when set, else the folder of this plug-in; ends with '/'.
  static std::string ProgramFolder();
};

}  // namespace recorder
