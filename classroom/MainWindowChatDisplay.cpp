// Chat display: received lines, the own lines, praise, flower, tip and failed-entry lines.
#include <string>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/CMainWindow.h"
#include "classroom/ChatMarkup.h"
#include "classroom/ChatMessage.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

namespace {

CRichEditUI* Rich(CControlUI* control) {
  return control ? static_cast<CRichEditUI*>(control->GetInterface(L"RichEdit")) : nullptr;
}

// The sender's role by identifier, byte for byte: 1 the lesson's teacher, 2 a listed assistant,
// else 3. What a line says of itself ("type") is not believed.
int RoleOfSender(const CString& sender) {
  if (!sender.IsEmpty() && sender == g_userManager.GetTeacherId()) return 1;
  if (g_userManager.IsListedId(sender)) return 2;
  return 3;
}

class ChatLock {
 public:
  explicit ChatLock(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
  ~ChatLock() { LeaveCriticalSection(&m_lock); }

 private:
  CRITICAL_SECTION& m_lock;
};

}  // namespace

ChatDisplay& CMainWindow::Chat() {
  const int lecture = g_userManager.GetLectureId();
  if (lecture != m_chatLectureId) {
    m_chatLectureId = lecture;
    m_chatDisplay.SetFolders(GetResFolder().GetString(), GetProgramFolder().GetString() + std::wstring(L"emoji/"),
                             GetResFolder().GetString() + std::wstring(L"QuellanTempImage/") + std::to_wstring(lecture) + L"/");
  }
  m_chatDisplay.m_chatFont = m_chatFont;
  return m_chatDisplay;
}

LRESULT CMainWindow::OnNewChatLines(UINT, WPARAM, LPARAM, BOOL&) {
  DisplayQueuedChat();
  return 0;
}

void CMainWindow::DisplayQueuedChat() {
  ChatLock lock(m_chatLock);
  ChatDisplayItem item;
  while (g_messageManager.m_chatDisplayQueue.Pop(item)) {
    ChatMessage message;
    if (!ReadChatMessage(Utf8::FromWide(item.content.GetString()), message)) {
      WriteLog((L"CMainWindow::DisplayQueuedChat: dropped a line of " + std::wstring(item.sender.GetString())).c_str(), 1);
      continue;
    }
    if (message.content.empty() || message.content == L"\r") continue;
    const int type = RoleOfSender(item.sender);
    if (message.content == L"[点赞]") {
      Chat().AppendPraiseLine(message.nickname, type);
      continue;
    }
    if (message.content == L"[送花]") {
      Chat().AppendFlowerLine(message.nickname, type);
      continue;
    }
    // A peer's text shows as text: its only picture is the one the receive pump stored.
    const std::wstring received = item.picturePath.GetString();
    ChatMarkupTokens tokens;
    for (const ChatMarkupToken& t : TokenizeChatMarkup(message.content)) {
      const bool stored = t.kind == ChatMarkupToken::Kind::Picture && !received.empty() && t.value == received &&
                          Chat().IsLessonPicture(received);
      if (stored) tokens.push_back(t);
      else for (const ChatMarkupToken& text : PicturesAsText({t})) tokens.push_back(text);
    }
    tokens = EmojiShortnamesToPictures(tokens, m_emojiDlg.shortnameToUnicode, Chat().EmojiFolder());
    const std::wstring markup = SerializeChatMarkup(tokens);
    Chat().AppendChatLine(markup, message.nickname, type);
    if (g_userManager.GetRole() == 3 && m_ui.richRecvTeacher && type != 3)
      Chat().AppendTeacherOnlyChatLine(markup, message.nickname);
  }
}

void CMainWindow::AppendChatLine(const std::wstring& markup, const std::wstring& nickname, int type) {
  ChatLock lock(m_chatLock);
  Chat().AppendChatLine(markup, nickname, type);
}

void CMainWindow::AppendTeacherOnlyChatLine(const std::wstring& markup, const std::wstring& nickname) {
  ChatLock lock(m_chatLock);
  Chat().AppendTeacherOnlyChatLine(markup, nickname);
}

void CMainWindow::AppendPraiseLine(const std::wstring& nickname, int type) {
  ChatLock lock(m_chatLock);
  Chat().AppendPraiseLine(nickname, type);
}

void CMainWindow::AppendFlowerLine(const std::wstring& nickname, int type) {
  ChatLock lock(m_chatLock);
  Chat().AppendFlowerLine(nickname, type);
}

void CMainWindow::AppendTipLine(const std::wstring& text) {
  ChatLock lock(m_chatLock);
  Chat().AppendTipLine(text);
}

void CMainWindow::AppendEnterClassFailedLine() {
  {
    ChatLock lock(m_chatLock);
    Chat().AppendEnterClassFailedLine(g_userManager.GetNickname().GetString());
  }
  // The skin's wait control: the login-wait spinner of the browser area.
  if (CControlUI* wait = m_PaintManager.FindControl(L"loading")) wait->SetVisible(true);
}

void CMainWindow::AppendMarkup(CControlUI* edit, const std::wstring& markup) { Chat().AppendMarkup(Rich(edit), markup); }

int CMainWindow::InsertChatPicture(CControlUI* edit, const std::wstring& path, int imageIndex, int faceIndex) {
  if (!edit || path.empty() || !path[0]) return 0;
  return Chat().InsertChatPicture(Rich(edit), path, imageIndex, faceIndex);
}

void CMainWindow::InsertMarkupIntoSendEdit(const std::wstring& markup) { AppendMarkup(m_ui.richSend, markup); }
