#pragma once

#include "platform/dui/CContainerUI.h"

// Children in a grid of equal cells: a fixed column count or a fixed item size.
class CTileLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"TileLayoutUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

  int GetColumns() const { return m_nColumns; }
  void SetColumns(int nCols);
  SIZE GetItemSize() const { return m_szItem; }
  void SetItemSize(SIZE szItem);

 private:
  int m_nColumns = 1;
  SIZE m_szItem{};
};
