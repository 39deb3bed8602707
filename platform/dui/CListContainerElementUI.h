// A list item holding other controls side by side (a list row built from a skin).
#pragma once

#include "platform/dui/CHorizontalLayoutUI.h"
#include "platform/dui/CListItemBaseUI.h"

extern template class CListItemBaseUI<CHorizontalLayoutUI>;

class CListContainerElementUI : public CListItemBaseUI<CHorizontalLayoutUI> {
 public:
  LPCTSTR GetClass() const override { return L"ListContainerElementUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  void PaintBkColor(cairo_t* cr) override;
};
