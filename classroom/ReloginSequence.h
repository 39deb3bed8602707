// The teacher's re-login after the messaging connection came back: sends the main window the
// messages that stop and restart the audio/video connection and re-open the devices, with fixed
// pauses between them. Every pause is cut short, and nothing more is sent, once the lesson is left
// (g_heartbeatRunning or g_receiveRunning cleared).
#pragma once

#include <functional>

#include "platform/win32/wintypes.h"

class IClassroomHost;

class ReloginSequence {
 public:
  using SleepFunction = std::function<bool(DWORD)>;
  static constexpr DWORD kExitCode = 10008;
  static constexpr DWORD kStepMs = 500;

  ReloginSequence(IClassroomHost& host, SleepFunction sleep);
  // Room kept: 6540, 10 s, 6539. Room lost: 6546, 10 s, 6545, 1 s, 6539. Logs which path it took.
  DWORD Run();

 private:
  bool Wait(int steps);
  void Send(UINT message);

  IClassroomHost& host_;
  SleepFunction sleep_;
};

DWORD OpenCameraThreadProc(IClassroomHost* host);
