#include "classroom/ClassStateReport.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/net/HttpClient.h"
#include "app/text/TextConversions.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

std::string PercentEncode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string ClassStateReport::BuildUrl(const std::wstring& base, const std::string& groupId, int isClass,
                                       const std::wstring& identifier) {
  // Only a teacher's own account ("t_" as its prefix) reports; "at_9" is not a teacher.
  if (identifier.rfind(L"t_", 0) != 0) return {};
  const std::string teacherNo = Utf8::FromWide(identifier.substr(2));
  return Utf8::FromWide(base) + "?roomId=" + PercentEncode(groupId) + "&isClass=" + std::to_string(isClass) +
         "&teacherNo=" + PercentEncode(teacherNo);
}

void ClassStateReport::Send(int isClass) {
  const LoginInfo login = g_userManager.GetLoginInfo();
  const std::string url = BuildUrl(g_sendClassStateUrl, g_userManager.GetGroupId(), isClass,
                                   std::wstring(login[LoginInfo::kIdentifier].GetString()));
  if (url.empty()) return;
  const std::string reply = CHttpClient::PostForm(url, "", kTimeoutSeconds);
  WriteLog(Utf8::ToWide(url).c_str(), 1);
  CString text;
  Utf8ToCString(reply.c_str(), text);
  WriteLog(text, 1);
}

DWORD ClassStateReportThreadProc(IClassroomHost*, int isClass) {
  ClassStateReport::Send(isClass);
  return ClassStateReport::kExitCode;
}
