// The question-seat list of the raise-hand panel ("friends"), one row per raised hand.
// Stand-in until the list itself is built: a plain list bound to the window's paint manager.
#pragma once

#include "platform/dui/CListUI.h"
#include "platform/dui/CPaintManagerUI.h"

class CQuestionsUI : public CListUI {
 public:
  explicit CQuestionsUI(CPaintManagerUI& manager) : m_manager(manager) {}

 protected:
  CPaintManagerUI& m_manager;
};
