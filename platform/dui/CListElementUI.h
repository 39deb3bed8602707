// The base of list items without children: index, owner, selection, hot state.
#pragma once

#include "platform/dui/CListItemBaseUI.h"

extern template class CListItemBaseUI<CControlUI>;

class CListElementUI : public CListItemBaseUI<CControlUI> {
 public:
  LPCTSTR GetClass() const override { return L"ListElementUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
};
