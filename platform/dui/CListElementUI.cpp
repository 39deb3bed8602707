#include "platform/dui/CListElementUI.h"

#include <cwchar>

void* CListElementUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ListElement") == 0) return static_cast<CListElementUI*>(this);
  return CListItemBaseUI::GetInterface(pstrName);
}
