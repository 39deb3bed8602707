// Where the SDK finds its backend and broker: <program folder>config/config.ini, section
// "Config": AvBackend ("local", the default, or "loopback"), ImHost and ImPort (the messaging
// broker that local rooms share), AvCameraFps and AvJpegQuality.
#pragma once

#include <string>

namespace av::detail {

struct AvSettings {
  std::string backend = "local";
  std::string broker_host = "127.0.0.1";
  int broker_port = 1883;
  int camera_fps = 10;
  int jpeg_quality = 70;

  static AvSettings Load();
  static AvSettings LoadFile(const std::string& path);
  // VEKO_PROGRAM_FOLDER when set, else the folder of this library; ends with '/'.
  static std::string ProgramFolder();
};

}  // namespace av::detail
