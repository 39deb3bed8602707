#include "shell/browser/BindingTest.h"

#include <json/json.h>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "media/im/UserManager.h"
#include "platform/win32/synchapi.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/ClassroomWindowLink.h"
#include "shell/browser/LessonDecoder.h"
#include "shell/browser/MacAddress.h"
#include "shell/browser/PageNavigation.h"
#include "shell/browser/PageTrust.h"
#include "shell/browser/ScriptText.h"
#include "veko/BuildConfig.h"

namespace client::binding_test {

namespace {

constexpr char kGetMac[] = "veko://getMac";
constexpr char kReload[] = "veko://reload";
constexpr char kCall[] = "veko://call?data=";
constexpr char kToLive[] = "veko://toLive?data=";
constexpr char kInit[] = "veko://init";
constexpr char kToggle[] = "veko://toggle?show";

std::string Narrow(const std::wstring& text) { return CefString(text).ToString(); }

// The lecture id of a lesson, for the log; the lesson itself holds the login signature and is
// never written out.
std::string LectureIdOf(const std::string& lesson) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  Json::Value root;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(lesson.data(), lesson.data() + lesson.size(), &root, &errors) || !root.isObject()) return "?";
  std::vector<const Json::Value*> stack{&root};
  while (!stack.empty()) {
    const Json::Value* value = stack.back();
    stack.pop_back();
    if (!value->isObject()) continue;
    if (value->isMember("lecture_id")) return (*value)["lecture_id"].asString();
    for (const auto& name : value->getMemberNames()) stack.push_back(&(*value)[name]);
  }
  return "?";
}

void HandOverLesson(const std::string& data) {
  const std::string lesson = Narrow(DecodeLesson(data));
  WriteLog((L"veko://toLive: lesson of " + std::to_wstring(lesson.size()) + L" bytes, lecture " +
            CefString(LectureIdOf(lesson)).ToWString())
               .c_str(),
           1);
  classroom_link::InitClassroom(lesson);
}

void SendMac() {
  std::string mac;
  if (!GetMacAddress(mac)) WriteLog(L"veko://getMac: no network address found", 1);
  if (CefRefPtr<CefBrowser> browser = g_browser.get())
    browser->GetMainFrame()->ExecuteJavaScript(Handler::SetMacScript(mac), "", 0);
}

}  // namespace

bool Handler::IsTrustedUrl(const std::string& url) {
  PageTrust trust({Narrow(g_studentUrl), Narrow(g_teacherUrl)}, Narrow(GetExeDirectory()) + "web/");
  return trust.Trusts(url);
}

std::string Handler::SetMacScript(const std::string& mac) { return "window.setMac(" + JsonStringLiteral(mac) + ");"; }

std::string Handler::PageInitAnswer() {
  std::string answer;
  const std::wstring teacher = g_userManager.GetTeacherId().GetString();
  if (teacher.size() == 1 && teacher[0] == L'\x03') {
    answer = "Success";
  } else {
    // The lecture name is already UTF-8 here (the ANSI code page is UTF-8), so it is stored as it
    // stands; converting it again on a second "veko://init" can change nothing.
    Json::Value data(Json::objectValue);
    const int role = g_userManager.GetRole();
    data["app_url"] = (role == 3 || g_onlineType != 0) ? VEKO_APP_TEST_URL : VEKO_APP_URL;
    data["isAssistant"] = role == 2 ? 1 : 0;
    data["lecture_id"] = g_userManager.GetLectureId();
    data["lecture_name"] = g_userManager.GetLectureName();
    data["lecture_time"] = g_userManager.GetLectureTime();
    data["user_id"] = g_userManager.GetUserNumber();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    answer = Json::writeString(builder, data) + "\n";
  }
  g_pageInitDone = true;
  return answer;
}

bool Handler::OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t, const CefString& request,
                      bool, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  const std::string frameUrl = frame ? frame->GetURL().ToString() : std::string();
  const std::string mainUrl = browser ? browser->GetMainFrame()->GetURL().ToString() : std::string();
  if (!IsTrustedUrl(frameUrl) || !IsTrustedUrl(mainUrl)) {
    OutputDebugStringA(("[bridge] query from an untrusted page refused: " + frameUrl.substr(0, 128) + "\n").c_str());
    return false;
  }
  const std::string text = request.ToString();
  if (text.empty()) return true;
  auto has = [&text](const char* command) { return text.find(command) != std::string::npos; };
  const char* command = has(kGetMac)     ? kGetMac
                        : has(kReload)   ? kReload
                        : has(kCall)     ? kCall
                        : has(kToLive)   ? kToLive
                        : has(kInit)     ? kInit
                        : has(kToggle)   ? kToggle
                                         : nullptr;
  OutputDebugStringA(("[bridge] " + std::string(command ? command : "unknown command") + ", " +
                      std::to_string(text.size()) + " bytes\n")
                         .c_str());
  if (command == kGetMac) SendMac();
  else if (command == kReload) LoadMainIndexPage();
  else if (command == kToLive) HandOverLesson(text.substr(text.find(kToLive) + sizeof(kToLive) - 1));
  else if (command == kInit) callback->Success(PageInitAnswer());
  return true;
}

void AddBindingHandler(std::set<CefMessageRouterBrowserSide::Handler*>& handlers) { handlers.insert(new Handler()); }

}  // namespace client::binding_test
