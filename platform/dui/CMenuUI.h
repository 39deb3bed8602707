#pragma once

#include "platform/dui/CListUI.h"

// The item list of a menu window.
class CMenuUI : public CListUI {
 public:
  CMenuUI();
  LPCTSTR GetClass() const override { return L"MenuUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  // The height all visible items need.
  int GetItemsHeight() const;
};
