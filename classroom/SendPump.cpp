/*
 * Turns the outgoing classroom and chat queues into group messages. Run calls SendOnce with a 10
 * ms pause between passes; SendOnce checks CanSend, drains the queues into one TIMMessage,
 * registers its texts with SendResultLog and hands the returned callback to the conversation. The
 * run id links these steps: it marks each send, and at the end WaitIdle waits for the results of
 * this run alone.
 */
#include "classroom/SendPump.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/IClassroomHost.h"
#include "classroom/SendResultLog.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/im/TIMManager.h"
#include "platform/win32/Utf8.h"

namespace {

std::wstring LogText(const std::string& utf8) {
  std::wstring text = Utf8::ToWide(utf8);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return text;
}

void LogAttempt(const std::wstring& sender, const std::wstring& description) {
  CString line;
  line.Format(L"Send sender = <%s> desc = %s", sender.c_str(), description.c_str());
  WriteLog(line, 1);
}

// Numbers start at 1 and are unique within the process, so a pump that starts while an earlier
// one's results are pending waits only for its own.
std::uint64_t NextRunId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

SendPump::SendPump(IClassroomHost& host)
    : SendPump(host, TIMManager::get(), [](DWORD ms) { return g_classroomThreads.SleepFor(ms); }) {}

SendPump::SendPump(IClassroomHost& host, TIMManager& manager, SleepFunction sleep)
    : host_(host), manager_(manager), sleep_(std::move(sleep)), runId_(NextRunId()) {}

bool SendPump::CanSend() const { return host_.IsImLoggedIn() && host_.IsInAvRoom() && g_uiState == 2; }

bool SendPump::SendOnce() {
  if (!CanSend()) return false;
  TIMMessage message;
  std::vector<std::wstring> descriptions;
  CustomMsgItem custom;
  while (g_messageManager.m_outCustomQueue.Pop(custom)) {
    message.AddElem(custom.elem);
    descriptions.push_back(LogText(custom.elem.data()));
    // The batch ends here; later classroom messages wait for the next call, but the chat queue
    // below is still emptied into this message.
    if (custom.lastInBatch) break;
  }
  ChatMsgItem chat;
  while (g_messageManager.m_outChatQueue.Pop(chat)) {
    if (chat.isImage) {
      // An unreadable picture would fail the whole message, classroom messages included.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(chat.image.path(), ec)) {
        WriteLog((L"SendPump: picture not sent, no file " + WidenString(chat.image.path())).c_str(), 1);
        continue;
      }
      message.AddElem(chat.image);
      descriptions.push_back(L"ImageFile");
    } else {
      message.AddElem(chat.text);
      descriptions.push_back(LogText(chat.text.content()));
    }
  }
  if (message.GetElemCount() == 0) return false;

  const std::wstring sender(g_userManager.GetUserId().GetString());
  for (const std::wstring& description : descriptions) LogAttempt(sender, description);
  // Registered before the send, so the callback already exists when a result arrives. The texts
  // are moved away here, hence logged first.
  TIMCallBack* result = SendResultLog::Instance().Track(runId_, sender, std::move(descriptions));
  try {
    manager_.GetConversation(kCnvGroup, g_userManager.GetGroupId()).SendMsg(message, result);
  } catch (...) {
    WriteLog(L"SendPump: the send threw; the message is lost", 1);
  }
  // A throw also returns true: the items have left the queues, and the last pass goes on to the
  // next batch.
  return true;
}

DWORD SendPump::Run() {
  for (;;) {
    // Read once before sending, so whatever was queued before the flag was cleared is still met by
    // the final drain, which repeats because a message stops at one batch.
    const bool last = !g_sendRunning;
    if (last) {
      while (SendOnce()) {
      }
      break;
    }
    SendOnce();
    sleep_(10);
  }
  if (!SendResultLog::Instance().WaitIdle(runId_, kDrainWait)) {
    WriteLog(L"SendPump: ended with sends still unanswered", 1);
  }
  return kExitCode;
}

DWORD SendPumpThreadProc(IClassroomHost* host) {
  if (!host) return SendPump::kExitCode;
  SendPump pump(*host);
  return pump.Run();
}
