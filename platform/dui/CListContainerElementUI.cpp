#include "platform/dui/CListContainerElementUI.h"

#include <cwchar>

void* CListContainerElementUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ListContainerElement") == 0) return static_cast<CListContainerElementUI*>(this);
  return CListItemBaseUI::GetInterface(pstrName);
}

void CListContainerElementUI::PaintBkColor(cairo_t* cr) {
  CHorizontalLayoutUI::PaintBkColor(cr);
  PaintItemBk(cr);
}
