#pragma once

#include "platform/dui/CListContainerElementUI.h"

// One item of a menu: a text, enabled or not, with an optional check mark. Sends "click" when chosen.
class CMenuElementUI : public CListContainerElementUI {
 public:
  CMenuElementUI();
  LPCTSTR GetClass() const override { return L"MenuElementUI"; }
  void* GetInterface(LPCTSTR pstrName) override;

  bool GetChecked() const { return m_bChecked; }
  void SetChecked(bool bChecked);

  SIZE EstimateSize(SIZE szAvailable) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void DoPaint(cairo_t* cr, const RECT& rcPaint) override;

 private:
  bool m_bChecked = false;
};
