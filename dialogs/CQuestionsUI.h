// The question seats of the raise-hand panel ("friends", skin class "QuestionList"): one row per
// admitted raised hand with the picture, the name and, for the teacher, the microphone button
// ("给麦" / "下麦"); a speaking student sees "下麦" on his own row only. A click reports lParam 2.
#pragma once

#include "dialogs/CNodeListUI.h"
#include "dialogs/MemberRecords.h"

class CQuestionsUI : public CNodeListUI {
 public:
  static constexpr int kRowHeight = 48;
  static constexpr LPARAM kMicFromSeats = 2;

  explicit CQuestionsUI(CPaintManagerUI& manager, IMemberListOwner* owner = nullptr);

  int AddNode(const SeatRecord& seat, ListNode* parent = nullptr);
  // A seat's speaking look (the node's flag follows): "btnMic" "下麦", "icon" and "UseTime" shown.
  void ShowSpeaking(ListNode* node, bool speaking, const CDuiString& timeText);
  void SetUseTime(ListNode* node, const CDuiString& text);

  // The previous seat gets its plain height and hides "operation"; the new one shows it.
  bool SelectItem(int iIndex, bool bTakeFocus = false) override;

 private:
  void ApplySpeakingLook(CControlUI* row, bool speaking, const CDuiString& userId, const CDuiString& timeText);
};
