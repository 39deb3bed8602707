// The name of the main window's own worker in g_classroomThreads (the lesson's are in
// ClassroomWorkers.h): a name runs once at a time.
#pragma once

namespace WorkerName {

inline constexpr char kUpdateCheck[] = "update-check";

}  // namespace WorkerName
