// Starting the classroom's worker threads under g_classroomThreads by their names. A start while a
// thread of that name still runs does nothing (false). StopAll of g_classroomThreads stops them;
// the host must outlive them (the window stops them before it goes).
#pragma once

class IClassroomHost;

namespace classroom_workers {

// The names the lesson's workers run under (the main window's own are in WorkerNames.h).
constexpr const char* kReceivePump = "receive-pump";
constexpr const char* kSendPump = "send-pump";
constexpr const char* kDispatcher = "dispatcher";
constexpr const char* kHeartbeat = "heartbeat";
constexpr const char* kPictureList = "picture-list";
constexpr const char* kClassStateReport = "class-state-report";  // + "-<isClass>"
constexpr const char* kRelogin = "relogin";

// The lesson entry's threads, after it set the run flags: empties what a past lesson left in the
// messaging queues, then starts the receive pump, the send pump, the dispatcher and, for role 1,
// the heartbeat.
void StartLessonThreads(IClassroomHost& host, int role);
bool StartReceivePump(IClassroomHost& host);  // also the reconnect handler's
bool StartPictureList(IClassroomHost& host);
bool StartClassStateReport(IClassroomHost& host, int isClass);
bool StartRelogin(IClassroomHost& host);

}  // namespace classroom_workers
