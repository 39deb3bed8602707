#pragma once

#include "platform/dui/CVerticalLayoutUI.h"

class CListUI;

// The scrolling part of a list that holds its items; events it does not use go to the list.
class CListBodyUI : public CVerticalLayoutUI {
 public:
  explicit CListBodyUI(CListUI* pOwner) : m_pOwner(pOwner) {}
  LPCTSTR GetClass() const override { return L"ListBodyUI"; }
  void DoEvent(TEventUI& event) override;

 private:
  CListUI* m_pOwner;
};
