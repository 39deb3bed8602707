// The member list of the side panel ("members", skin class "MemberList"): one row per present
// member with the picture, name, device mark, speaking state and time, and the buttons with which
// the teacher gives or takes the microphone and mutes or unmutes the member's chat. The list only
// shows rows and reports clicks; the classroom window decides (WM_CLASS_MEMBER_MIC_CLICK,
// WM_CLASS_MEMBER_TEXT_BAN_CLICK with a copy of the row's user id).
#pragma once

#include "dialogs/CNodeListUI.h"
#include "dialogs/MemberRecords.h"

class CMembersUI : public CNodeListUI {
 public:
  static constexpr int kRowHeight = 48;
  // lParam of the row clicks.
  static constexpr LPARAM kMicFromMembers = 1;
  static constexpr LPARAM kBanFromMembers = 0;

  explicit CMembersUI(CPaintManagerUI& manager, IMemberListOwner* owner = nullptr);

  // One row at the end; the new row count (its 1-based number), 0 when it could not be built.
  int AddNode(const MemberInfo& member, ListNode* parent = nullptr);

  // A row's speaking look (the node's flag follows): while speaking "btnBanMic", "icon" and
  // "UseTime" with timeText show; otherwise "btnGiveMic" shows and "UseTime" keeps timeText hidden.
  void ShowSpeaking(ListNode* node, bool speaking, const CDuiString& timeText);
  // "btnForbidden"'s pictures for the chat state (the node's flag follows).
  void ShowTextAllowed(ListNode* node, bool allowed);
  // "UseTime"'s text of a row.
  void SetUseTime(ListNode* node, const CDuiString& text);

 protected:
  // The member and search rows share the look; the lParams differ.
  void WireRowButtons(CListContainerElementUI* row, LPARAM micList, LPARAM banList, bool lockTakeBack);
  void HideTeacherButtons(CListContainerElementUI* row, const CDuiString& userId);
  void ApplySpeakingLook(CControlUI* row, bool speaking, const CDuiString& timeText, const CDuiString& userId);
  void ApplyTextAllowedLook(CControlUI* row, bool allowed);
  void SetNickname(CControlUI* row, const CDuiString& nickname, bool folder);
};
