// Where the SDK finds its backend and broker: <program folder>config/config.ini, section
// "Config": AvBackend ("local", the default, or "loopback"), ImHost and ImPort (the messaging
// broker that local rooms share), AvCameraFps, AvJpegQuality, AvSystemMixPcm (the ALSA PCM the
// accompaniment captures; "null:<Hz>" is the null device's tone), AvNullMicTone (Hz of the null
// microphones' tone, 0 silence) and AvRoomResumeMs (how long a lost broker connection is retried
// before the room is reported disconnected), AvDevicePollMs (how often devices plugged in or out
// are looked for).
#pragma once

#include <string>

namespace av::detail {

struct AvSettings {
  std::string backend = "local";
  std::string broker_host = "127.0.0.1";
  int broker_port = 1883;
  int camera_fps = 10;
  int jpeg_quality = 70;
  std::string system_mix_pcm;  // empty: the accompaniment has no source
  int null_mic_tone_hz = 0;
  // Below the classroom's own 20 s network-loss time, so its re-login handles longer outages.
  int room_resume_ms = 10000;
  int device_poll_ms = 3000;  // how often plugged devices are looked for

  static AvSettings Load();
  static AvSettings LoadFile(const std::string& path);
  // VEKO_PROGRAM_FOLDER when set, else the folder of this library; ends with '/'.
  static std::string ProgramFolder();
};

}  // namespace av::detail
