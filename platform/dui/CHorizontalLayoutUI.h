#pragma once

#include "platform/dui/CContainerUI.h"

// Children one beside the other: fixed sizes first, the rest shared by the stretching ones.
class CHorizontalLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"HorizontalLayoutUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
};
