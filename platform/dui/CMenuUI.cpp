#include "platform/dui/CMenuUI.h"

#include <cwchar>

#include "platform/dui/CListHeaderUI.h"

CMenuUI::CMenuUI() {
  m_pHeader->SetVisible(false);
  m_ListInfo.rcTextPadding = RECT{24, 0, 8, 0};
  m_ListInfo.dwHotBkColor = 0xFFE6F0FA;
  m_ListInfo.dwSelectedBkColor = 0xFFE6F0FA;
}

void* CMenuUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Menu") == 0) return this;
  return CListUI::GetInterface(pstrName);
}

int CMenuUI::GetItemsHeight() const {
  int height = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = GetItemAt(i);
    if (!item->IsVisible()) continue;
    const RECT pad = item->GetPadding();
    height += item->EstimateSize(SIZE{0, 0}).cy + pad.top + pad.bottom;
  }
  return height + m_rcInset.top + m_rcInset.bottom;
}
