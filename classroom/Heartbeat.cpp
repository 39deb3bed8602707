#include "classroom/Heartbeat.h"

#include <atomic>

#include "app/Globals.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/IClassroomHost.h"
#include "media/im/UserManager.h"

namespace {
std::atomic<int> s_tickCounter{0};
}  // namespace

ClassStateSnapshot TakeClassStateSnapshot(const IClassroomHost& host) {
  ClassStateSnapshot state;
  state.classState = g_classState;
  state.classClock = host.ClassClock();
  state.cameraOn = host.IsCameraOn();
  state.raiseHandMode = host.RaiseHandMode();
  state.screenShareOn = host.ScreenShareOn();
  if (host.HasSpeaker()) state.speaker = host.FindMember(host.SpeakerId());
  return state;
}

std::string BuildHeartbeat(int role, const ClassStateSnapshot& state) {
  return ClassroomMessage::Heartbeat(role == 1 ? &state : nullptr);
}

HeartbeatSender::HeartbeatSender(IClassroomHost& host, SleepFunction sleep) : host_(host), sleep_(std::move(sleep)) {}

void HeartbeatSender::ResetTickCounterForTesting() { s_tickCounter = 0; }

void HeartbeatSender::Tick() {
  if (++s_tickCounter % kTicksPerBeat != 0) return;
  s_tickCounter = 0;
  if (g_uiState != 2 || !host_.IsInAvRoom()) return;
  ClassroomMessage::Queue(BuildHeartbeat(g_userManager.GetRole(), TakeClassStateSnapshot(host_)));
}

DWORD HeartbeatSender::Run() {
  while (g_heartbeatRunning) {
    Tick();
    sleep_(kTickMs);
  }
  return kExitCode;
}

DWORD HeartbeatThreadProc(IClassroomHost* host) {
  if (!host) return HeartbeatSender::kExitCode;
  HeartbeatSender sender(*host, [](DWORD ms) { return g_classroomThreads.SleepFor(ms); });
  return sender.Run();
}
