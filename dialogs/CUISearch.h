// The member search results of the side panel ("searchs"), rows like the member list's.
#pragma once

#include "dialogs/CMembersUI.h"

class CUISearch : public CMembersUI {
 public:
  explicit CUISearch(CPaintManagerUI& manager) : CMembersUI(manager) {}
};
