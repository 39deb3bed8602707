/*
 * Moves raw group messages to the queues for chat display and dispatch. Run repeats Pass until
 * g_receiveRunning falls; Pass takes a batch and gives each message to Handle, which filters by
 * group and sender and sorts the elements. Text and fetched pictures become a ChatDisplayItem,
 * announced to the window by a posted message; custom elements are queued without one. Pictures
 * are fetched on this same thread, so the messages behind them wait.
 */
#include "classroom/ReceivePump.h"

#include <filesystem>
#include <vector>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomSender.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/IClassroomHost.h"
#include "classroom/PictureFetcher.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/im/TIMManager.h"
#include "platform/im/imcore.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/synchapi.h"

namespace {

std::string OwnIdentifier() { return NarrowString(std::wstring(g_userManager.GetUserId().GetString())); }

int ChatTypeOf(SenderKind kind) {
  switch (kind) {
    case SenderKind::Teacher:
      return 1;
    case SenderKind::Assistant:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

ReceivePump::ReceivePump(IClassroomHost& host, PictureFetcher& fetcher, SleepFunction sleep)
    : host_(host), fetcher_(fetcher), sleep_(std::move(sleep)) {}

std::string ReceivePump::NextPicturePath(int lectureId) {
  // Shared by all pumps in the process; being atomic, it gives simultaneous callers different
  // numbers.
  static std::atomic<unsigned> counter{0};
  const std::string folder = CStringToAnsi(GetResFolder()) + "QuellanTempImage/" + std::to_string(lectureId) + "/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder + "tempimage" + std::to_string(GetTickCount()) + "_" + std::to_string(++counter) + ".png";
}

bool ReceivePump::Pass() {
  if (!host_.IsInAvRoom()) return false;
  std::vector<TIMMessage> batch;
  EnterCriticalSection(&g_messageManager.m_rawLock);
  // The room is asked for again under the lock, as it may have been left since the first test. The
  // messages then stay in the raw vector.
  if (!g_messageManager.m_rawMessages.empty() && host_.IsInAvRoom()) batch.swap(g_messageManager.m_rawMessages);
  LeaveCriticalSection(&g_messageManager.m_rawLock);
  for (const TIMMessage& message : batch) Handle(message);
  return !batch.empty();
}

void ReceivePump::Handle(const TIMMessage& message) {
  const TIMConversation& conversation = message.GetConversation();
  if (conversation.type() != kCnvGroup || conversation.peer() != g_userManager.GetGroupId()) return;
  const std::string& sender = message.GetSender();
  // Recorded before the test for our own messages, so the echoes update the time too.
  host_.RecordMessageTime(sender, message.GetTimestamp());
  if (sender == OwnIdentifier()) return;  // the group echoes our own messages
  for (int i = 0; i < message.GetElemCount(); ++i) {
    const TIMElem* elem = message.GetElem(i);
    switch (elem->type()) {
      case kElemText:
        HandleText(sender, static_cast<const TIMTextElem*>(elem)->content());
        break;
      case kElemImage:
        HandlePicture(sender, *static_cast<const TIMImageElem*>(elem));
        break;
      case kElemCustom: {
        CustomMsgItem item;
        // Copied by value, because the batch ends with this pass while the queue item lives on.
        item.elem = *static_cast<const TIMCustomElem*>(elem);
        item.sender = sender;
        g_messageManager.m_inCustomQueue.Push(std::move(item));
        break;
      }
      default:
        break;
    }
  }
}

void ReceivePump::HandleText(const std::string& sender, const std::string& content) {
  // Without a chat box the text is dropped, neither logged nor queued.
  if (!host_.HasReceivedChatBox()) return;
  const std::wstring text = Utf8::ToWide(content);
  std::wstring logged;
  // Only the log copy loses its line breaks: "a\nb" is logged as "ab", while the display item
  // keeps the full text.
  for (wchar_t c : text) {
    if (c != L'\n') logged += c;
  }
  CString line;
  line.Format(L"Recv Success sender = <%s> desc = %s", WidenString(sender).c_str(), logged.c_str());
  WriteLog(line, 1);
  OutputDebugStringW((line + L"\r\n").GetString());
  ChatDisplayItem item;
  item.content = CString(text.c_str());
  item.sender = CString(WidenString(sender).c_str());
  g_messageManager.m_chatDisplayQueue.Push(std::move(item));
  // Posted after the push, so the window finds the item when it handles the message.
  PostMessageW(host_.MainWindowHandle(), WM_CLASS_CHAT_ARRIVED, 0, 0);
}

void ReceivePump::HandlePicture(const std::string& sender, const TIMImageElem& image) {
  const std::vector<TIMImage>& list = image.GetImageList();
  // Only the first image of the list is used; without a URL there the element is skipped.
  if (list.empty() || list.front().url().empty()) return;
  const std::string& url = list.front().url();
  const std::string path = NextPicturePath(g_userManager.GetLectureId());
  if (!fetcher_.Fetch(url, path)) {
    CString line;
    line.Format(L"downlode image failed  -url:%s path:%s", WidenString(url).c_str(), WidenString(path).c_str());
    WriteLog(line, 1);
    return;
  }
  // Asked after the fetch, which can take seconds in which the box may go away. The file then
  // stays on disk.
  if (!host_.HasReceivedChatBox()) return;
  // The picture travels as text inside the chat line: a file /r/a.png becomes /c["/r/a.png"].
  const std::string json = ClassroomMessage::ChatLine(g_userManager.GetKnownNickname(sender), 0, "",
                                                      "/c[\"" + path + "\"]", ChatTypeOf(KindOf(sender)));
  ChatDisplayItem item;
  item.content = CString(Utf8::ToWide(json).c_str());
  item.sender = CString(WidenString(sender).c_str());
  item.picturePath = CString(Utf8::ToWide(path).c_str());
  g_messageManager.m_chatDisplayQueue.Push(std::move(item));
  PostMessageW(host_.MainWindowHandle(), WM_CLASS_CHAT_ARRIVED, 0, 0);
}

DWORD ReceivePump::Run() {
  while (g_receiveRunning) {
    Pass();
    // The pause follows busy passes too. Its result is not needed, since the loop tests the flag
    // next.
    sleep_(10);
  }
  return kExitCode;
}

DWORD ReceivePumpThreadProc(IClassroomHost* host) {
  if (!host) return ReceivePump::kExitCode;
  // Must outlive the pump, which keeps only a reference to it.
  PictureFetcher fetcher(TIMManager::get().GetPictureFolder());
  ReceivePump pump(*host, fetcher, [](DWORD ms) { return g_classroomThreads.SleepFor(ms); });
  return pump.Run();
}
