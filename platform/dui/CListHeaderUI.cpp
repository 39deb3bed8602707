#include "platform/dui/CListHeaderUI.h"

#include <algorithm>
#include <cwchar>

void* CListHeaderUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ListHeader") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

SIZE CListHeaderUI::EstimateSize(SIZE szAvailable) {
  // Without a height of its own the header is as high as its highest item, and absent when empty.
  if (m_cxyFixed.cy != 0) return m_cxyFixed;
  int height = 0;
  for (int i = 0; i < GetCount(); ++i) height = std::max<int>(height, GetItemAt(i)->EstimateSize(szAvailable).cy);
  return SIZE{m_cxyFixed.cx, height};
}
