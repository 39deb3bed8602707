#pragma once

#include "platform/dui/COptionUI.h"

// An option without a group: each click toggles it.
class CCheckBoxUI : public COptionUI {
 public:
  LPCTSTR GetClass() const override { return L"CheckBoxUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  void SetCheck(bool bCheck, bool bSendNotify = true) { Selected(bCheck, bSendNotify); }
  bool GetCheck() const { return IsSelected(); }
};
