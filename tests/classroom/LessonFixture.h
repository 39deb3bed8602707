// A lesson as the lesson entry leaves it, for the protocol tests: teacher "t_100", assistant
// "a_200", the students "s_300" and "s_400", group "G1", lecture 42; the classroom shown and the
// queues empty.
#pragma once

#include <string>

#include "app/Globals.h"
#include "classroom/ClassroomDispatcher.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/CString.h"

namespace classroomtest {

constexpr const char* kTeacher = "t_100";
constexpr const char* kAssistant = "a_200";
constexpr const char* kStudent = "s_300";
constexpr const char* kOtherStudent = "s_400";
constexpr const char* kStranger = "x_999";
constexpr const char* kGroup = "G1";

inline void EnterTestLesson(int role, const std::string& self) {
  g_userManager.ResetClassroom();
  g_userManager.SetRole(role);
  g_userManager.SetTeacherId(CString(L"t_100"));
  g_userManager.SetListedIds({CString(L"a_200")});
  g_userManager.SetUserId(CString(std::wstring(self.begin(), self.end()).c_str()));
  LoginInfo login;
  login[LoginInfo::kIdentifier] = CString(std::wstring(self.begin(), self.end()).c_str());
  g_userManager.SetLoginInfo(login);
  g_userManager.SetGroupId(kGroup);
  g_userManager.SetLectureId(42);
  g_userManager.SetKnownUsers({{kTeacher, "王老师"}, {kAssistant, "李助教"}, {kStudent, "张三"}, {kOtherStudent, "李四"}});
  g_uiState = 2;
  g_classState = 0;
  g_receiveRunning = true;
  g_sendRunning = true;
  g_heartbeatRunning = true;
  g_stateSyncPending = false;
  g_messageManager.ClearForLesson();
}

}  // namespace classroomtest
