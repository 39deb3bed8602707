// The teacher's heartbeat: every sixth tick of 500 ms (3 s) one "heartbeat" classroom message with
// the class state, while the classroom is shown and the audio/video room is entered. The tick
// counter is process-wide and survives a new thread, as the first heartbeat of a new lesson may
// come sooner than 3 s.
#pragma once

#include <functional>
#include <string>

#include "classroom/ClassStateSnapshot.h"
#include "platform/win32/wintypes.h"

class IClassroomHost;

// The class state of the window at this moment; the speaker's card is copied by the host under
// m_memberLock, and nothing is held once this returns.
ClassStateSnapshot TakeClassStateSnapshot(const IClassroomHost& host);

// The heartbeat text: the class state goes in only for role 1.
std::string BuildHeartbeat(int role, const ClassStateSnapshot& state);

class HeartbeatSender {
 public:
  using SleepFunction = std::function<bool(DWORD)>;
  static constexpr DWORD kExitCode = 10003;
  static constexpr DWORD kTickMs = 500;
  static constexpr int kTicksPerBeat = 6;

  HeartbeatSender(IClassroomHost& host, SleepFunction sleep);
  DWORD Run();
  // One tick: counts, and queues a heartbeat on every sixth when the classroom is live.
  void Tick();

  static void ResetTickCounterForTesting();

 private:
  IClassroomHost& host_;
  SleepFunction sleep_;
};

DWORD HeartbeatThreadProc(IClassroomHost* host);
