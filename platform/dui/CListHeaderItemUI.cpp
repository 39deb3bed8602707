#include "platform/dui/CListHeaderItemUI.h"

#include <cwchar>

void* CListHeaderItemUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ListHeaderItem") == 0) return this;
  return CButtonUI::GetInterface(pstrName);
}
