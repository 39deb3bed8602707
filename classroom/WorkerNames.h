// The names the classroom's workers run under in g_classroomThreads: a name runs once at a time.
#pragma once

namespace WorkerName {

inline constexpr char kUpdateCheck[] = "update check";
// The classroom protocol's workers (classroom/ClassroomWorkers.h starts them).
inline constexpr char kReceivePump[] = "receive pump";
inline constexpr char kSendPump[] = "send pump";
inline constexpr char kDispatcher[] = "dispatcher";
inline constexpr char kHeartbeat[] = "heartbeat";
inline constexpr char kPictureList[] = "picture list";
inline constexpr char kClassStateReport[] = "class-state report";  // + " <isClass>"
inline constexpr char kRelogin[] = "re-login";

}  // namespace WorkerName
