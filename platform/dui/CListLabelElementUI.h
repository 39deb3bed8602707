#pragma once

#include "platform/dui/CListElementUI.h"

// A list or combo item showing one text in the owner's item style.
class CListLabelElementUI : public CListElementUI {
 public:
  LPCTSTR GetClass() const override { return L"ListLabelElementUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  SIZE EstimateSize(SIZE szAvailable) override;
  void DoPaint(cairo_t* cr, const RECT& rcPaint) override;
};
