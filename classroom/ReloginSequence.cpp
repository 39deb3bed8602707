/*
 * Sends the classroom window a paced series of messages from a worker thread. If the room is still
 * entered, the devices are reopened and restored; otherwise the session exits, logs in again and
 * then restores them. SendMessageW returns once the window has handled the message, so each pause
 * starts after the step before it is done.
 */
#include "classroom/ReloginSequence.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/IClassroomHost.h"
#include "classroom/WindowMessages.h"

ReloginSequence::ReloginSequence(IClassroomHost& host, SleepFunction sleep) : host_(host), sleep_(std::move(sleep)) {}

// Sleeps in short steps so that a lesson left meanwhile is noticed between them. False means that
// Run must send nothing more.
bool ReloginSequence::Wait(int steps) {
  for (int i = 0; i < steps; ++i) {
    if (!g_heartbeatRunning || !g_receiveRunning) {
      WriteLog(L"OpenCameraThreadProc: the lesson was left, nothing more is sent", 1);
      return false;
    }
    sleep_(kStepMs);
  }
  return true;
}

void ReloginSequence::Send(UINT message) { SendMessageW(host_.MainWindowHandle(), message, 0, 0); }

DWORD ReloginSequence::Run() {
  WriteLog(L"OpenCameraThreadProc-Begin", 1);
  if (host_.IsInAvRoom()) {
    WriteLog(L"OpenCameraThreadProc: the room was kept, the devices are reopened", 1);
    Send(WM_CLASS_REOPEN_AV);
    if (!Wait(20)) return kExitCode;
    Send(WM_CLASS_RESTORE_DEVICES);
    return kExitCode;
  }
  WriteLog(L"OpenCameraThreadProc: the room was lost, the session starts again", 1);
  Send(WM_CLASS_OUTLINE_EXIT);
  if (!Wait(20)) return kExitCode;
  Send(WM_CLASS_OUTLINE_LOGIN);
  if (!Wait(2)) return kExitCode;
  Send(WM_CLASS_RESTORE_DEVICES);
  WriteLog(L"OpenCameraThreadProc-End", 1);
  return kExitCode;
}

DWORD OpenCameraThreadProc(IClassroomHost* host) {
  if (!host) return ReloginSequence::kExitCode;
  ReloginSequence sequence(*host, [](DWORD ms) { return g_classroomThreads.SleepFor(ms); });
  return sequence.Run();
}
