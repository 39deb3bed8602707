// The chat lines of the classroom window: headers, body runs, pictures and emoji, praise, flower,
// tip and enter-class-failed lines in the two reading edits (richRecv, richRecvTeacher), and
// markup into the input box (richSend). The window holds one and calls it under its chat-display
// lock; the edits belong to the window's skin.
//
// Pictures reach a reading edit only from the program's own folders: the emoji pictures, the
// res folder (line markers, praise and flower) and the lesson's picture folder (received pictures
// and the own copies). Any other path shows as the text of its reference.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "classroom/ChatFont.h"
#include "platform/dui/CRichEditUI.h"

class ChatDisplay {
 public:
  void Attach(CRichEditUI* recv, CRichEditUI* recvTeacher, CRichEditUI* send);
  // resFolder: GetResFolder; emojiFolder: <program folder>emoji/; lessonFolder: the lesson's
  // picture folder ("./res/QuellanTempImage/<lecture>/"); all ending with '/'.
  void SetFolders(const std::wstring& resFolder, const std::wstring& emojiFolder, const std::wstring& lessonFolder);

  void AppendChatLine(const std::wstring& markup, const std::wstring& nickname, int type);
  void AppendTeacherOnlyChatLine(const std::wstring& markup, const std::wstring& nickname);
  void AppendPraiseLine(const std::wstring& nickname, int type);
  void AppendFlowerLine(const std::wstring& nickname, int type);
  // The own praise or flower, written before it is sent: header by the nickname alone.
  void AppendOwnPraiseLine(const std::wstring& ownNickname, bool flower);
  void AppendTipLine(const std::wstring& text);
  void AppendEnterClassFailedLine(const std::wstring& ownNickname);
  void AppendMarkup(CRichEditUI* edit, const std::wstring& markup);
  // 1 when the picture went in: at the end of a reading edit (indent 0), at the caret of the input
  // box. 0 for a missing edit or path, a path the markup cannot carry ('"'), a folder a reading edit
  // does not take, or a picture the component cannot show.
  int InsertChatPicture(CRichEditUI* edit, const std::wstring& path, int imageIndex = -1, int faceIndex = -1);

  bool IsReadingEdit(const CRichEditUI* edit) const { return edit && (edit == m_recv || edit == m_recvTeacher); }
  bool IsAllowedDisplayPicture(const std::wstring& path) const;
  bool IsLessonPicture(const std::wstring& path) const;
  const std::wstring& ResFolder() const { return m_resFolder; }
  const std::wstring& EmojiFolder() const { return m_emojiFolder; }

  ChatFont m_chatFont;
  std::wstring m_lastHeaderNick;
  int m_lastHeaderType = 0;
  std::wstring m_lastTeacherOnlyHeaderNick;

  static constexpr int kRecvLineLimit = 800;
  static constexpr int kTeacherOnlyLineLimit = 2000;

 private:
  void TrimLines(CRichEditUI* edit, int limit);
  void WriteHeader(CRichEditUI* edit, const std::wstring& nickname, int type, bool roleTags);
  void FinishLine(CRichEditUI* edit);
  void AppendKindLine(const std::wstring& nickname, bool flower, bool header);
  void WriteBodyText(CRichEditUI* edit, const std::wstring& text, bool beforePicture);

  CRichEditUI* m_recv = nullptr;
  CRichEditUI* m_recvTeacher = nullptr;
  CRichEditUI* m_send = nullptr;
  std::wstring m_resFolder;
  std::wstring m_emojiFolder;
  std::wstring m_lessonFolder;
  mutable std::vector<std::filesystem::path> m_resolvedFolders;  // resolved at the first use
};
