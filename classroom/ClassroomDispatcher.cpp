#include "classroom/ClassroomDispatcher.h"

#include <array>
#include <string_view>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomSender.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/IClassroomHost.h"
#include "classroom/JsStringLiteral.h"
#include "classroom/PictureFetcher.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/im/TIMManager.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/synchapi.h"

std::atomic<bool> g_stateSyncPending{false};

namespace {

struct CommandMessage {
  std::string_view command;
  UINT message;
  bool passesUserId;  // wParam: the data "userid" as wide text, valid during the send
};

constexpr std::array<CommandMessage, 16> kCommandMessages{{
    {"allowraisehand", WM_CLASS_ALLOW_RAISE_HAND, false},
    {"banraisehand", WM_CLASS_BAN_RAISE_HAND, false},
    {"clearquestionseats", WM_CLASS_CLEAR_QUESTION_SEATS, false},
    {"raisehandsuccess", WM_CLASS_RAISE_HAND_SUCCESS, true},
    {"raisehandfail", WM_CLASS_RAISE_HAND_FAIL, false},
    {"beginclass", WM_CLASS_BEGIN_CLASS, false},
    {"endclass", WM_CLASS_END_CLASS, false},
    {"opencamera", WM_CLASS_OPEN_CAMERA, false},
    {"closecamera", WM_CLASS_CLOSE_CAMERA, false},
    {"openmic", WM_CLASS_OPEN_MIC, true},
    {"closemic", WM_CLASS_CLOSE_MIC, true},
    {"bantext", WM_CLASS_BAN_TEXT, true},
    {"allowtext", WM_CLASS_ALLOW_TEXT, true},
    {"beginscreenshare", WM_CLASS_BEGIN_SCREEN_SHARE_RECV, true},
    {"endscreenshare", WM_CLASS_END_SCREEN_SHARE_RECV, true},
    {"applyraisehand", WM_CLASS_APPLY_RAISE_HAND, true},
}};

std::string OwnAccount() {
  return NarrowString(std::wstring(g_userManager.GetLoginInfo()[LoginInfo::kIdentifier].GetString()));
}

void LogRefusal(const std::string& what, const std::string& sender, SenderKind kind) {
  CString line;
  line.Format(L"ClassroomDispatcher: refused %s from %s (%s)", WidenString(what).c_str(), WidenString(sender).c_str(),
              WidenString(SenderKindName(kind)).c_str());
  WriteLog(line, 1);
}

// The pushed course link shown as a chat line: every '/' doubled, so the display shows it as text
// and never reads markup (a picture path) out of it.
std::string AsChatText(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '/') out += '/';
  }
  return out;
}

}  // namespace

ClassroomDispatcher::ClassroomDispatcher(IClassroomHost& host, PictureFetcher& fetcher, SleepFunction sleep)
    : host_(host), sleep_(std::move(sleep)), classState_(host), presence_(host, fetcher) {}

void ClassroomDispatcher::LogTypeError() { WriteLog(L"Read Recv Json Data Erro!", 1); }

void ClassroomDispatcher::SendWithText(UINT message, const std::string& utf8) {
  const std::wstring text = Utf8::ToWide(utf8);
  SendMessageW(host_.MainWindowHandle(), message, reinterpret_cast<WPARAM>(text.c_str()), 0);
}

DWORD ClassroomDispatcher::Run() {
  while (g_receiveRunning) {
    if (!host_.IsImLoggedIn() || g_messageManager.m_inCustomQueue.Empty()) {
      sleep_(10);
      continue;
    }
    CustomMsgItem item;
    while (g_receiveRunning && g_messageManager.m_inCustomQueue.Pop(item)) Dispatch(item);
  }
  return kExitCode;
}

void ClassroomDispatcher::Dispatch(const CustomMsgItem& item) {
  const std::optional<ClassroomMessage> message = ClassroomMessage::Parse(item.elem.data());
  if (!message) return;  // not a classroom message
  const std::string type = message->Type();
  if (message->HasTypeError()) return LogTypeError();
  const std::string& sender = item.sender;
  const SenderKind kind = KindOf(sender);
  if (type == "heartbeat") {
    OnHeartbeat(*message, sender, kind);
  } else if (type == "pushclass") {
    OnPushClass(*message, sender, kind);
  } else if (type == "native") {
    OnNative(*message, sender, kind);
  } else if (type == "online") {
    if (!presence_.OnOnline(*message, sender)) LogTypeError();
  } else if (type == "outline") {
    presence_.OnOutline(sender);
  } else if (type == "classinfo") {
    OnClassInfo(*message, kind);
  } else if (type == "web") {
    OnWeb(*message, sender, kind);
  }
}

void ClassroomDispatcher::OnHeartbeat(const ClassroomMessage& message, const std::string& sender, SenderKind kind) {
  const std::string client = message.Root().Text("client");
  const bool hasData = message.Root().Has("data");
  const ReceivedClassState state = ReceivedClassState::Read(message.Root().Object("data"));
  if (message.HasTypeError()) return LogTypeError();
  if (!client.empty()) host_.SetClientKind(sender, client);
  if (kind != SenderKind::Teacher || !hasData || !g_stateSyncPending) return;
  classState_.Apply(state, true);
  g_stateSyncPending = false;
}

void ClassroomDispatcher::OnClassInfo(const ClassroomMessage& message, SenderKind kind) {
  const std::string userId = message.Root().Text("userid");
  const ReceivedClassState state = ReceivedClassState::Read(message.Root().Object("data"));
  if (message.HasTypeError()) return LogTypeError();
  if (kind != SenderKind::Teacher) return;
  g_stateSyncPending = false;
  const std::string own = NarrowString(std::wstring(g_userManager.GetUserId().GetString()));
  if (!own.empty() && userId == own) classState_.Apply(state, false);
}

void ClassroomDispatcher::OnPushClass(const ClassroomMessage& message, const std::string& sender, SenderKind kind) {
  const std::string info = message.Root().Text("info");
  const std::string nickname = message.Root().Text("nickname");
  const std::string url = message.Root().Text("url");
  if (message.HasTypeError()) return LogTypeError();
  if (!IsTeacherOrAssistant(kind)) return LogRefusal("pushclass", sender, kind);
  if (!PictureFetcher::IsHttpUrl(url)) return LogRefusal("pushclass without an http(s) link", sender, kind);
  SendWithText(WM_CLASS_PUSH_CLASS_CARD, info);
  const int type = kind == SenderKind::Assistant ? 2 : 1;
  ChatDisplayItem line;
  line.content = CString(Utf8::ToWide(ClassroomMessage::ChatLine(nickname, 0, "", AsChatText(url), type)).c_str());
  line.sender = CString(WidenString(sender).c_str());
  g_messageManager.m_chatDisplayQueue.Push(std::move(line));
  PostMessageW(host_.MainWindowHandle(), WM_CLASS_CHAT_ARRIVED, 0, 0);
}

void ClassroomDispatcher::OnNative(const ClassroomMessage& message, const std::string& sender, SenderKind kind) {
  const ClassroomFields data = message.Root().Object("data");
  NativeCommandContext context;
  context.userId = data.Text("userid");
  context.command = data.Text("type");
  if (message.HasTypeError()) return LogTypeError();
  context.sender = sender;
  context.kind = kind;
  context.ownId = OwnAccount();
  context.ownRole = g_userManager.GetRole();
  const CommandMessage* entry = nullptr;
  for (const CommandMessage& candidate : kCommandMessages) {
    if (candidate.command == context.command) entry = &candidate;
  }
  const bool classInfoRequest = context.command == "applyclassinfo";
  if (!entry && !classInfoRequest) return;  // the whiteboard commands of other client kinds, unknown ones
  if (!IsNativeCommandObeyed(context)) return LogRefusal(context.command, sender, kind);
  if (classInfoRequest) return AnswerClassInfoRequest(context.userId);
  if (entry->passesUserId) {
    SendWithText(entry->message, context.userId);
  } else {
    SendMessageW(host_.MainWindowHandle(), entry->message, 0, 0);
  }
}

void ClassroomDispatcher::AnswerClassInfoRequest(const std::string& requester) {
  for (const std::string& text : host_.PageStateTexts()) {
    if (!text.empty()) ClassroomMessage::Queue(ClassroomMessage::Web(requester, text));
  }
}

void ClassroomDispatcher::OnWeb(const ClassroomMessage& message, const std::string& sender, SenderKind kind) {
  const ClassroomFields& root = message.Root();
  const bool addressed = root.Has("userid");
  const std::string userId = root.Text("userid");
  const std::string data = root.Text("data");
  const bool packaged = root.Has("package");
  const ClassroomFields package = root.Object("package");
  const int id = package.Integer("id");
  const int count = package.Integer("count");
  const int part = package.Integer("part");
  if (message.HasTypeError()) return LogTypeError();

  WebReassembly* parts = nullptr;
  if (kind == SenderKind::Teacher) {
    parts = &teacherParts_;
  } else if (kind == SenderKind::Assistant && g_userManager.GetRole() == 1) {
    parts = &assistantParts_;
  } else {
    return LogRefusal("web", sender, kind);
  }
  // Packages too: a page message for another member is not run here.
  if (addressed && userId != OwnAccount()) return;
  if (!packaged) return host_.RunJavaScript(CallFromNativeScript(data));

  CString debug;
  debug.Format(L"-------------------------------id<%d>-count<%d>-part<%d>---------\r\n", id, count, part);
  OutputDebugStringW(debug);
  std::string joined;
  switch (parts->Add(id, count, part, data, &joined)) {
    case WebReassembly::Result::Complete:
      host_.RunJavaScript(CallFromNativeScript(joined));
      break;
    case WebReassembly::Result::Refused:
      LogRefusal("web part " + std::to_string(part) + "/" + std::to_string(count) + " of " + std::to_string(id),
                 sender, kind);
      break;
    case WebReassembly::Result::Stored:
      break;
  }
}

DWORD CustomMessageThreadProc(IClassroomHost* host) {
  if (!host) return ClassroomDispatcher::kExitCode;
  PictureFetcher fetcher(TIMManager::get().GetPictureFolder());
  ClassroomDispatcher dispatcher(*host, fetcher, [](DWORD ms) { return g_classroomThreads.SleepFor(ms); });
  return dispatcher.Run();
}
