// Chat sending: the input box as chat lines and pictures for the group, praise and flowers.
#include <filesystem>
#include <string>

#include "app/FileHelpers.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/CMainWindow.h"
#include "classroom/ChatMessage.h"
#include "classroom/ChatSendPlan.h"
#include "dialogs/ChatRichEdit.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/CopyFile.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/fileapi.h"

// Ticks of the last chat send attempt, praise and flower (monotonic milliseconds; 0 never).
ULONGLONG g_lastChatSendTick = 0;
// Praise and flowers keep separate ticks, so sending one does not hold up the other.
ULONGLONG g_lastPraiseTick = 0;
ULONGLONG g_lastFlowerTick = 0;

namespace {

// Shortest gap between two praises or two flowers. After one at tick 10000, a click at 14999 is
// refused and one at 15000 goes out.
constexpr ULONGLONG kPraiseRateMs = 5000;

CRichEditUI* Rich(CControlUI* control) {
  return control ? static_cast<CRichEditUI*>(control->GetInterface(L"RichEdit")) : nullptr;
}

// Wraps the text with the user's name, picture and sex and queues it; the sending itself happens
// behind the queue. Praise and flowers pass false and leave the type at its default, while chat
// lines carry the role.
void PushText(const std::wstring& content, bool withType) {
  ChatMessage message;
  message.content = content;
  message.headimage = g_userManager.GetHeadImage().GetString();
  message.nickname = g_userManager.GetNickname().GetString();
  message.sex = g_userManager.GetSex();
  if (withType) message.type = g_userManager.GetRole();
  ChatMsgItem item;
  item.text.set_content(WriteChatMessage(message));
  g_messageManager.m_outChatQueue.Push(item);
}

// The queue gets the path and not the picture's bytes, so the file has to stay in place until the
// item has been handled.
void PushPicture(const std::wstring& path) {
  ChatMsgItem item;
  item.image.set_path(Utf8::FromWide(path));
  item.isImage = true;
  g_messageManager.m_outChatQueue.Push(item);
}

}  // namespace

void CMainWindow::OnSendTextClick() { SendChatText(); }

std::optional<std::wstring> CMainWindow::CopyChatPicture(const std::wstring& source) {
  // The lesson's picture folder under the program folder's res/, where received pictures land too.
  const std::wstring res = GetResFolder().GetString();
  const std::wstring folder = res + L"QuellanTempImage/" + std::to_wstring(g_userManager.GetLectureId());
  // CreateDirectoryW makes one level at a time, so the parents come first: for lecture 42 res/,
  // then QuellanTempImage, then 42 inside it.
  for (const std::wstring& dir : {res, res + L"QuellanTempImage", folder})
    if (!DirectoryExists(dir.c_str())) CreateDirectoryW(dir.c_str(), nullptr);
  const size_t slash = source.find_last_of(L"/\\");
  const std::wstring name = slash == std::wstring::npos ? source : source.substr(slash + 1);
  // The last dot splits the name: "photo.v2.png" gives the stem "photo.v2" and ".png". Without a
  // dot the extension is empty.
  const size_t dot = name.rfind(L'.');
  const std::wstring stem = dot == std::wstring::npos ? name : name.substr(0, dot);
  const std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot);
  // A name taken by an earlier copy gets a number: the older copy is never sent in its place.
  for (int n = 1; n < 1000; ++n) {
    const std::wstring target = folder + L"/" + (n == 1 ? name : stem + L"-" + std::to_wstring(n) + ext);
    if (CopyFileW(source.c_str(), target.c_str(), TRUE)) return target;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  WriteLog((L"CMainWindow::SendChatText: picture left out, cannot copy " + source).c_str(), 1);
  return std::nullopt;
}

// Updates the open panel and the stored list together, so both show the same emoji.
void CMainWindow::StoreRecentEmoji(const std::vector<std::string>& recent) {
  m_emojiRecentDlg.SetRecent(recent);
  EmojiRecentDlg::WriteRecent(recent);
}

// Collects the input and the current state, lets PlanChatSend decide, and then carries out the
// plan. Rules about what may be sent therefore belong in the planner, and this method holds the
// effects on queue, window and ticks.
void CMainWindow::SendChatText() {
  CRichEditUI* send = Rich(m_ui.richSend);
  if (!send) return;
  ChatSendInput in;
  RichEditToMarkup(send->GetTextServices(), in.markup);
  in.role = g_userManager.GetRole();
  in.textAllowed = m_textAllowed;
  // Read once, so the time the plan was judged by is also the one stored as the last attempt.
  in.now = GetTickCount64();
  in.lastSendTick = g_lastChatSendTick;
  in.emojiFolder = GetProgramFolder().GetString() + std::wstring(L"emoji/");
  in.resFolder = GetResFolder().GetString();
  in.unicodeToShortname = &m_emojiDlg.unicodeToShortname;
  in.recent = m_emojiRecentDlg.Recent();
  in.copyPicture = [this](const std::wstring& source) { return CopyChatPicture(source); };
  const ChatSendPlan plan = PlanChatSend(in);

  // Comes before the refusal check, so a changed list is kept even when nothing is sent.
  if (plan.recentChanged) StoreRecentEmoji(plan.recent);
  if (plan.refused) {
    if (!plan.toast.empty()) ShowToast(plan.toast.c_str());
    if (plan.touchTick) g_lastChatSendTick = in.now;
    return;
  }
  // Texts and pictures share one queue and are pushed in the plan's order, which keeps a picture
  // between the lines it was written between.
  for (const ChatSendItem& item : plan.items) {
    if (item.picture) PushPicture(item.path);
    else PushText(item.content, true);
  }
  if (plan.clearInput) {
    send->SetText(L"");
    AppendChatLine(plan.echo, g_userManager.GetNickname().GetString(), in.role);
  }
  g_lastChatSendTick = in.now;
  send->SetSel(0, 0);
}

// Refusals return before the tick is stored, so impatient clicks do not lengthen the wait.
void CMainWindow::SendPraiseOrFlower(bool flower) {
  if (!m_textAllowed) {
    ShowToast(L"你已被老师禁言");
    return;
  }
  // A reference, so the assignment at the end reaches the counter of the chosen kind.
  ULONGLONG& last = flower ? g_lastFlowerTick : g_lastPraiseTick;
  const ULONGLONG now = GetTickCount64();
  if (last != 0 && now - last < kPraiseRateMs) {
    ShowToast(flower ? L"送花频率太高，请稍后再试！" : L"点赞频率太高，请稍后再试！", 1000);
    return;
  }
  // The lock covers the change to the chat view and is released before the message is queued.
  EnterCriticalSection(&m_chatLock);
  Chat().AppendOwnPraiseLine(g_userManager.GetNickname().GetString(), flower);
  LeaveCriticalSection(&m_chatLock);
  PushText(flower ? L"[送花]" : L"[点赞]", false);
  last = now;
}

void CMainWindow::OnPraiseClick() { SendPraiseOrFlower(false); }
void CMainWindow::OnFlowerClick() { SendPraiseOrFlower(true); }
