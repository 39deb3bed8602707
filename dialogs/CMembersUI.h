// The member list of the side panel ("members"), one row per class member.
// Stand-in until the list itself is built: a plain list bound to the window's paint manager.
#pragma once

#include "platform/dui/CListUI.h"
#include "platform/dui/CPaintManagerUI.h"

class CMembersUI : public CListUI {
 public:
  explicit CMembersUI(CPaintManagerUI& manager) : m_manager(manager) {}

 protected:
  CPaintManagerUI& m_manager;
};
