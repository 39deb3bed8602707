#pragma once

#include "platform/dui/CButtonUI.h"

// One column title of a list header.
class CListHeaderItemUI : public CButtonUI {
 public:
  LPCTSTR GetClass() const override { return L"ListHeaderItemUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
};
