// The member search results of the side panel ("searchs", skin class "SearchList"): rows like the
// member list's, built from search records; clicks report lParam 3 (microphone) and 1 (chat ban).
#pragma once

#include "dialogs/CMembersUI.h"

class CUISearch : public CMembersUI {
 public:
  static constexpr LPARAM kMicFromSearch = 3;
  static constexpr LPARAM kBanFromSearch = 1;

  explicit CUISearch(CPaintManagerUI& manager, IMemberListOwner* owner = nullptr);

  int AddNode(const SeatRecord& row, ListNode* parent = nullptr);
};
