// The custom-message dispatcher: turns received classroom messages into effects: window messages
// sent to the classroom window (handled on its thread), JavaScript calls into the page, member
// bookkeeping and answers queued for the group. Who may command what is decided once, here, from
// the sender the messaging layer vouches for; every refusal leaves a log line.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "classroom/ClassStateApplier.h"
#include "classroom/MemberPresence.h"
#include "classroom/WebReassembly.h"
#include "platform/win32/wintypes.h"

class ClassroomMessage;
class IClassroomHost;
class PictureFetcher;
struct CustomMsgItem;
enum class SenderKind;

// Set by the lesson entry and the reconnect handler: the teacher's next heartbeat brings the class
// state; cleared by it or by the teacher's classinfo.
extern std::atomic<bool> g_stateSyncPending;

class ClassroomDispatcher {
 public:
  using SleepFunction = std::function<bool(DWORD)>;
  static constexpr DWORD kExitCode = 10001;

  ClassroomDispatcher(IClassroomHost& host, PictureFetcher& fetcher, SleepFunction sleep);

  // While g_receiveRunning: drains the incoming custom queue while logged in.
  DWORD Run();
  void Dispatch(const CustomMsgItem& item);

 private:
  void OnHeartbeat(const ClassroomMessage& message, const std::string& sender, SenderKind kind);
  void OnClassInfo(const ClassroomMessage& message, SenderKind kind);
  void OnPushClass(const ClassroomMessage& message, const std::string& sender, SenderKind kind);
  void OnNative(const ClassroomMessage& message, const std::string& sender, SenderKind kind);
  void OnWeb(const ClassroomMessage& message, const std::string& sender, SenderKind kind);
  void AnswerClassInfoRequest(const std::string& requester);
  void SendWithText(UINT message, const std::string& utf8);
  static void LogTypeError();

  IClassroomHost& host_;
  SleepFunction sleep_;
  ClassStateApplier classState_;
  MemberPresence presence_;
  WebReassembly teacherParts_;    // buffer T
  WebReassembly assistantParts_;  // buffer A (only on the teacher's client)
};

DWORD CustomMessageThreadProc(IClassroomHost* host);
