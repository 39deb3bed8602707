#include "classroom/ClassroomWorkers.h"

#include <string>

#include "classroom/ClassStateReport.h"
#include "classroom/ClassroomDispatcher.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/Heartbeat.h"
#include "classroom/PictureListDownload.h"
#include "classroom/ReceivePump.h"
#include "classroom/ReloginSequence.h"
#include "classroom/SendPump.h"
#include "media/im/MessageManager.h"

namespace classroom_workers {

void StartLessonThreads(IClassroomHost& host, int role) {
  g_messageManager.ClearForLesson();
  StartReceivePump(host);
  g_classroomThreads.Start(kSendPump, [&host] { return SendPumpThreadProc(&host); });
  g_classroomThreads.Start(kDispatcher, [&host] { return CustomMessageThreadProc(&host); });
  if (role == 1) g_classroomThreads.Start(kHeartbeat, [&host] { return HeartbeatThreadProc(&host); });
}

bool StartReceivePump(IClassroomHost& host) {
  return g_classroomThreads.Start(kReceivePump, [&host] { return ReceivePumpThreadProc(&host); });
}

bool StartPictureList(IClassroomHost& host) {
  return g_classroomThreads.Start(kPictureList, [&host] { return ImageListDownloadThreadProc(&host); });
}

bool StartClassStateReport(IClassroomHost& host, int isClass) {
  // One name per value: a begin report still running does not swallow the end report.
  const std::string name = std::string(kClassStateReport) + "-" + std::to_string(isClass);
  return g_classroomThreads.Start(name, [&host, isClass] { return ClassStateReportThreadProc(&host, isClass); });
}

bool StartRelogin(IClassroomHost& host) {
  return g_classroomThreads.Start(kRelogin, [&host] { return OpenCameraThreadProc(&host); });
}

}  // namespace classroom_workers
