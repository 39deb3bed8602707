/*
 * Renders chat messages, praise, flowers and tips into rich edits, one sender header per run of
 * lines from the same sender. A chat line is trimmed for room, given a header if the sender
 * changed, then a marker picture, then its markup split into text runs and pictures, then a
 * closing line break. The last header's nickname and type are shared by the lines of the main
 * reading edit, while the teacher-only edit keeps its own nickname. Pictures for a reading edit
 * pass a folder check against resolved paths. Attach and SetFolders have to run before lines are
 * written.
 */
#include "classroom/ChatDisplay.h"

#include <ctime>
#include <cwctype>
#include <filesystem>

#include "app/text/StringHelpers.h"
#include "classroom/ChatMarkup.h"
#include "dialogs/ChatRichEdit.h"
#include "platform/win32/Utf8.h"

namespace {

// COLORREF is laid out as 0xBBGGRR, so 0x60BE65 is red 0x65, green 0xBE, blue 0x60: a green. By
// the same reading kNameColor is a blue.
constexpr COLORREF kRoleColor = 0x60BE65;
constexpr COLORREF kNameColor = 0xF0AC2B;
constexpr COLORREF kBodyColor = 0x333333;
constexpr COLORREF kTipColor = 0xBDBDBD;
constexpr LONG kBodyIndent = 300;

// Two empty strings compare equal, so an empty nickname matches the initial, empty last-header
// nickname.
bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Local clock at the moment of writing; the line functions receive no send time.
std::wstring TimeText() { return FormatTime(static_cast<std::int64_t>(std::time(nullptr)), L"%H:%M:%S").GetString(); }

void Styled(CRichEditUI* edit, const std::wstring& text, const wchar_t* face, COLORREF color, bool bold = false,
            LONG indent = 0) {
  RichEditAppendStyledText(edit->GetTextServices(), text.c_str(), face, 9, color, bold, FALSE, FALSE, FALSE, indent, FALSE);
}

std::filesystem::path Resolved(const std::wstring& path) {
  // The error_code overload reports file system errors here instead of throwing. The empty path
  // returned on failure is refused by IsInside, so an unresolvable path counts as outside.
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(Utf8::FromWide(path), error);
  return error ? std::filesystem::path() : resolved;
}

// Whether path lies inside folder, both resolved (".." and links) the way the file system would.
bool IsInside(const std::wstring& path, const std::filesystem::path& base) {
  // An empty base would give the loop below nothing to compare and let every file through.
  if (path.empty() || base.empty()) return false;
  const std::filesystem::path file = Resolved(path);
  if (file.empty()) return false;
  auto f = file.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // the trailing separator
    // Whole components are compared, not string prefixes: for base C:/app/emoji, the file
    // C:/app/emoji2/a.png fails at "emoji2" although its text begins the same.
    if (f == file.end() || *f != *b) return false;
  }
  // Something must remain after the base, so the folder itself is not inside itself.
  return f != file.end();
}

}  // namespace

void ChatDisplay::Attach(CRichEditUI* recv, CRichEditUI* recvTeacher, CRichEditUI* send) {
  m_recv = recv;
  m_recvTeacher = recvTeacher;
  m_send = send;
}

void ChatDisplay::SetFolders(const std::wstring& resFolder, const std::wstring& emojiFolder,
                             const std::wstring& lessonFolder) {
  m_resFolder = resFolder;
  m_emojiFolder = emojiFolder;
  m_lessonFolder = lessonFolder;
  // The cache holds paths resolved from the old folders; clearing it makes the next check resolve
  // the new ones.
  m_resolvedFolders.clear();
}

bool ChatDisplay::IsLessonPicture(const std::wstring& path) const { return IsInside(path, Resolved(m_lessonFolder)); }

bool ChatDisplay::IsAllowedDisplayPicture(const std::wstring& path) const {
  // Filled on the first check, although the method is const, so later pictures skip resolving the
  // folders. A folder that failed to resolve is kept as an empty path and matches nothing until
  // SetFolders clears the list.
  if (m_resolvedFolders.empty())
    for (const std::wstring* folder : {&m_emojiFolder, &m_resFolder, &m_lessonFolder})
      if (!folder->empty()) m_resolvedFolders.push_back(Resolved(*folder));
  for (const std::filesystem::path& base : m_resolvedFolders)
    if (IsInside(path, base)) return true;
  return false;
}

int ChatDisplay::InsertChatPicture(CRichEditUI* edit, const std::wstring& path, int imageIndex, int faceIndex) {
  if (!edit || path.empty() || path.find(L'"') != std::wstring::npos) return 0;
  ITextServices* services = edit->GetTextServices();
  // Only reading edits have the folder restriction and append at the end; any other edit inserts
  // at its caret without that check.
  if (IsReadingEdit(edit)) {
    if (!IsAllowedDisplayPicture(path)) return 0;
    RichEditSetStartIndent(services, 0);
    return RichEditAppendImage(services, edit->GetTextHost(), path.c_str(), imageIndex, faceIndex, 0xFFFFFF);
  }
  return RichEditInsertImage(services, edit->GetTextHost(), path.c_str(), imageIndex, faceIndex, 0xFFFFFF);
}

// beforePicture picks the look: in the main reading edit, text ahead of a picture uses the chat
// font and the body indent, while text after the last picture, or a message without pictures, uses
// the fixed body style.
void ChatDisplay::WriteBodyText(CRichEditUI* edit, const std::wstring& text, bool beforePicture) {
  if (text.empty()) return;
  if (!beforePicture) {
    Styled(edit, text, L"宋体", kBodyColor);
  } else if (edit == m_recv) {
    RichEditAppendStyledText(edit->GetTextServices(), text.c_str(), m_chatFont.face.c_str(), m_chatFont.size,
                             m_chatFont.colour, m_chatFont.bold, m_chatFont.italic, m_chatFont.underline, FALSE,
                             kBodyIndent, FALSE);
  } else {
    RichEditAppendText(edit->GetTextServices(), text.c_str(), FALSE);
  }
}

void ChatDisplay::AppendMarkup(CRichEditUI* edit, const std::wstring& markup) {
  if (!edit) return;
  if (edit == m_send) edit->SetSel(-1, -1);  // text goes to the end, so pictures go there too
  std::wstring collected;
  // Text is held back until a picture or the end. For "hi", picture, "bye": "hi" is written, the
  // picture is added, and "bye" is written after the loop. The reference of a refused picture
  // starts the next run and is written together with the text that follows.
  for (const ChatMarkupToken& token : TokenizeChatMarkup(markup)) {
    if (token.kind == ChatMarkupToken::Kind::Text) {
      collected += token.value;
      continue;
    }
    WriteBodyText(edit, collected, true);
    collected.clear();
    // Text is appended without moving the caret: the picture goes behind it, at the end.
    if (edit == m_send) edit->SetSel(-1, -1);
    // A picture this edit does not take shows as the text of its reference.
    if (!InsertChatPicture(edit, token.value)) collected = ChatMarkupOfPicture(token.value);
  }
  WriteBodyText(edit, collected, false);
}

void ChatDisplay::TrimLines(CRichEditUI* edit, int limit) {
  ITextServices* services = edit->GetTextServices();
  LRESULT lines = 0;
  services->TxSendMessage(EM_GETLINECOUNT, 0, 0, &lines);
  // Exactly limit lines are still kept whole; trimming starts at limit + 1.
  if (lines <= limit) return;
  // Selecting everything is how the text length is found: end then holds the last character
  // position. With end at 40000, the deletion below removes characters 0 to 20000, the oldest
  // half.
  RichEditSetSel(services, 0, -1);
  LONG first = 0, end = 0;
  RichEditGetSel(services, first, end);
  // Read-only is lifted just for the deletion and then put back to whatever it was.
  const bool readOnly = edit->IsReadOnly();
  edit->SetReadOnly(false);
  RichEditSetSel(services, 0, end / 2);
  services->TxSendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""), nullptr);
  edit->SetReadOnly(readOnly);
}

void ChatDisplay::WriteHeader(CRichEditUI* edit, const std::wstring& nickname, int type, bool roleTags) {
  ITextServices* services = edit->GetTextServices();
  services->TxSendMessage(EM_AUTOURLDETECT, TRUE, 0, nullptr);
  // Type 1 is tagged as teacher and type 2 as assistant; any other type, or roleTags false, gives
  // the plain header in the name colour.
  const bool tagged = roleTags && (type == 1 || type == 2);
  if (tagged) {
    Styled(edit, type == 1 ? L"[老师]" : L"[助教]", L"宋体", kRoleColor, true);
    Styled(edit, nickname, L"宋体", kRoleColor);
    Styled(edit, L"  " + TimeText() + L"\r\n", L"Arial", kRoleColor);
  } else {
    Styled(edit, nickname, L"宋体", kNameColor);
    Styled(edit, L"  " + TimeText() + L"\r\n", L"Arial", kNameColor);
  }
}

void ChatDisplay::FinishLine(CRichEditUI* edit) {
  ITextServices* services = edit->GetTextServices();
  RichEditAppendText(services, L"\r\n", FALSE);
  RichEditSetStartIndent(services, 0);
  edit->EndDown();
  RichEditSetSel(services, -1, -1);
}

void ChatDisplay::AppendChatLine(const std::wstring& markup, const std::wstring& nickname, int type) {
  if (!m_recv || markup.empty()) return;
  TrimLines(m_recv, kRecvLineLimit);
  // The header is left out while sender and type repeat. After "Li" with type 2, "li" with type 2
  // goes under the same header, but "li" with type 1 gets a new one. The type is stored only after
  // this comparison.
  if (!SameNoCase(nickname, m_lastHeaderNick) || type != m_lastHeaderType) {
    WriteHeader(m_recv, nickname, type, true);
    m_lastHeaderNick = nickname;
  }
  InsertChatPicture(m_recv, m_resFolder + L"biaoji.bmp");
  AppendMarkup(m_recv, markup);
  FinishLine(m_recv);
  m_lastHeaderType = type;
}

void ChatDisplay::AppendTeacherOnlyChatLine(const std::wstring& markup, const std::wstring& nickname) {
  if (!m_recvTeacher || markup.empty()) return;
  TrimLines(m_recvTeacher, kTeacherOnlyLineLimit);
  // Headers here depend on the nickname alone, tracked apart from the main edit, so lines in one
  // edit never suppress a header in the other.
  if (!SameNoCase(nickname, m_lastTeacherOnlyHeaderNick)) {
    WriteHeader(m_recvTeacher, nickname, 0, false);
    m_lastTeacherOnlyHeaderNick = nickname;
  }
  InsertChatPicture(m_recvTeacher, m_resFolder + L"biaoji.bmp");
  AppendMarkup(m_recvTeacher, markup);
  FinishLine(m_recvTeacher);
}

// Uses m_recv unchecked, so callers test it first. They also decide on the header and store the
// type, since only the nickname is recorded here.
void ChatDisplay::AppendKindLine(const std::wstring& nickname, bool flower, bool header) {
  if (header) {
    WriteHeader(m_recv, nickname, 0, false);
    m_lastHeaderNick = nickname;
  }
  RichEditSetSel(m_recv->GetTextServices(), -1, -1);
  Styled(m_recv, flower ? L"    " : L"  ", L"Arial", kNameColor);
  InsertChatPicture(m_recv, m_resFolder + (flower ? L"sendflower.png" : L"sendprise.png"));
  FinishLine(m_recv);
}

void ChatDisplay::AppendPraiseLine(const std::wstring& nickname, int type) {
  if (!m_recv) return;
  AppendKindLine(nickname, false, !SameNoCase(nickname, m_lastHeaderNick) || type != m_lastHeaderType);
  m_lastHeaderType = type;
}

void ChatDisplay::AppendFlowerLine(const std::wstring& nickname, int type) {
  if (!m_recv) return;
  AppendKindLine(nickname, true, !SameNoCase(nickname, m_lastHeaderNick) || type != m_lastHeaderType);
  m_lastHeaderType = type;
}

void ChatDisplay::AppendOwnPraiseLine(const std::wstring& ownNickname, bool flower) {
  // m_lastHeaderType keeps its value, so a later chat line from the same nickname with a different
  // type still gets its own header.
  if (m_recv) AppendKindLine(ownNickname, flower, !SameNoCase(ownNickname, m_lastHeaderNick));
}

// Leaves the last-header state alone, so the previous sender's next line continues without a new
// header. The text carries its own line break, which is why FinishLine is not called.
void ChatDisplay::AppendTipLine(const std::wstring& text) {
  if (!m_recv || text.empty()) return;
  InsertChatPicture(m_recv, m_resFolder + L"tip.png");
  Styled(m_recv, text + L"\r\n", L"宋体", kTipColor);
  RichEditSetStartIndent(m_recv->GetTextServices(), 0);
  RichEditSetSel(m_recv->GetTextServices(), -1, -1);
}

void ChatDisplay::AppendEnterClassFailedLine(const std::wstring& ownNickname) {
  if (!m_recv) return;
  if (!SameNoCase(ownNickname, m_lastHeaderNick)) m_lastHeaderNick = ownNickname;
  RichEditSetSel(m_recv->GetTextServices(), -1, -1);
  Styled(m_recv, L"进入教室失败，请退出教室重进！", L"Arial", kNameColor);
  FinishLine(m_recv);
}
