// The names the classroom's workers run under in g_classroomThreads: a name runs once at a time.
#pragma once

namespace WorkerName {

inline constexpr char kUpdateCheck[] = "update check";

}  // namespace WorkerName
