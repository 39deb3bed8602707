// The send pump: packs queued classroom messages and chat lines into group messages of the lesson.
// One message holds the queued classroom messages up to and including the first marked
// lastInBatch (or all of them), then every queued chat line. Nothing is taken from the queues
// while the message could not be sent (not logged in, not in the room, classroom not shown): it
// waits there. When g_sendRunning is cleared, a last pass sends what is queued (the "outline" and
// "endclass" of a leave), then the pump waits up to kDrainWait for the results.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/win32/wintypes.h"

class IClassroomHost;
class TIMManager;

class SendPump {
 public:
  using SleepFunction = std::function<bool(DWORD)>;
  static constexpr DWORD kExitCode = 10006;
  static constexpr std::chrono::milliseconds kDrainWait{2000};

  explicit SendPump(IClassroomHost& host);
  SendPump(IClassroomHost& host, TIMManager& manager, SleepFunction sleep);

  DWORD Run();
  // Sends one message when something is queued and sendable; false when nothing was sent.
  bool SendOnce();
  // Names this run's sends in SendResultLog.
  std::uint64_t RunId() const { return runId_; }

 private:
  bool CanSend() const;

  IClassroomHost& host_;
  TIMManager& manager_;
  SleepFunction sleep_;
  const std::uint64_t runId_;  // names this run's sends in the result log
};

// The thread procedure (ClassroomThreads): runs a SendPump on the host.
DWORD SendPumpThreadProc(IClassroomHost* host);
