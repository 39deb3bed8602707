#pragma once

#include "platform/dui/CHorizontalLayoutUI.h"

// The header strip of a list: its header items side by side.
class CListHeaderUI : public CHorizontalLayoutUI {
 public:
  LPCTSTR GetClass() const override { return L"ListHeaderUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  SIZE EstimateSize(SIZE szAvailable) override;
};
