#pragma once

#include "platform/dui/CContainerUI.h"

// Children one below the other: fixed sizes first, the rest shared by the stretching ones.
class CVerticalLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"VerticalLayoutUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
};
