// The student's leave report, sent when the classroom window goes (after the message loop).
#include "app/Log.h"
#include "app/Globals.h"
#include "app/net/HttpClient.h"
#include "app/text/TextConversions.h"
#include "classroom/CMainWindow.h"
#include "classroom/LeaveReport.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kStudent = 3;
// The report runs after the message loop, on the way out: a silent back office must not hold the exit.
constexpr long kReportTimeoutSeconds = 5;

}  // namespace

void CMainWindow::SendLeaveReport() {
  if (g_userManager.GetRole() != kStudent) return;
  // Keyed on the own identifier: only a student who entered a lesson has one.
  const std::string identifier = NarrowString(std::wstring(g_userManager.GetLoginInfo()[LoginInfo::kIdentifier].GetString()));
  if (identifier.empty()) return;
  const std::string url = LeaveReportUrl(NarrowString(g_sendStateUrl), identifier, g_userManager.GetGroupId());
  if (url.empty()) return;
  WriteLog(WidenString(url).c_str(), 1);
  const std::string reply = CHttpClient::PostForm(url, std::string(), kReportTimeoutSeconds);
  CString text;
  Utf8ToCString(ReplyForLog(reply).c_str(), text);
  WriteLog(text.GetString(), 1);
}
