// Tells the back office that the teacher's class began (isClass 1) or ended (2): one POST to the
// configured class-state URL with the room and the teacher's number as query values.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

class IClassroomHost;

class ClassStateReport {
 public:
  static constexpr DWORD kExitCode = 10009;
  static constexpr long kTimeoutSeconds = 5;

  // "<base>?roomId=<group>&isClass=<n>&teacherNo=<after the first "t_">", the values
  // percent-encoded; empty when the identifier holds no "t_" (not a teacher account).
  static std::string BuildUrl(const std::wstring& base, const std::string& groupId, int isClass,
                              const std::wstring& identifier);
  // Sends the report of the current lesson record; logs the URL and the reply (empty when the
  // request failed or timed out). Nothing, not even a log line, for a non-teacher account.
  static void Send(int isClass);
};

// isClass is taken by value when the thread starts (two reports close together keep their own).
DWORD ClassStateReportThreadProc(IClassroomHost* host, int isClass);
