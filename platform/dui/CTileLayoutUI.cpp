/*
 * Places the visible children row by row in a grid of equally wide cells. SetPos settles the
 * column count and cell width first, then walks the children once, and finally hands the total
 * height to the scroll bar. The setters and skin attributes only store checked values and request
 * a new layout.
 */
#include "platform/dui/CTileLayoutUI.h"

#include <algorithm>
#include <cwchar>

void* CTileLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"TileLayout") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

void CTileLayoutUI::SetColumns(int nCols) {
  // Refusing zero and negative counts keeps the division by the column count in SetPos valid.
  if (nCols <= 0) return;
  m_nColumns = nCols;
  NeedUpdate();
}

void CTileLayoutUI::SetItemSize(SIZE szItem) {
  if (szItem.cx < 0 || szItem.cy < 0) return;
  m_szItem = szItem;
  NeedUpdate();
}

void CTileLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  int n = 0;
  SIZE sz{};
  if (name == L"columns") {
    if (DuiParse::Int(pstrValue, n)) SetColumns(n);
  } else if (name == L"itemsize") {
    if (DuiParse::Size(pstrValue, sz)) SetItemSize(sz);
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}

void CTileLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT content = GetContentRect();
  const int width = content.right - content.left;
  int columns = m_nColumns;
  // One padding is added to the width because the last column has none after it: a width of 320
  // with cells of 100 and a padding of 10 gives 330 / 110 = 3 columns. At least one column remains
  // however narrow the content is.
  if (m_szItem.cx > 0) columns = std::max(1, (width + m_iChildPadding) / (m_szItem.cx + m_iChildPadding));
  const int cellWidth = m_szItem.cx > 0 ? m_szItem.cx : (width - (columns - 1) * m_iChildPadding) / columns;
  int x = content.left;
  int y = content.top - GetScrollPos().cy;
  int column = 0;
  int rowHeight = 0;
  int required = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    CControlUI* child = m_items[i].get();
    if (!child->IsVisible()) continue;
    // A floating child is placed on its own and takes up no cell.
    if (child->IsFloat()) {
      SetFloatPos(static_cast<int>(i));
      continue;
    }
    const RECT pad = child->GetPadding();
    SIZE sz = child->EstimateSize(SIZE{cellWidth, content.bottom - content.top});
    // The height comes from the item size, else from the child's own estimate; a child without
    // either gets a square cell.
    const int cellHeight = m_szItem.cy > 0 ? m_szItem.cy : (sz.cy > 0 ? sz.cy : cellWidth);
    // A child that states no size fills its cell less its padding; a larger one is cut to that.
    sz.cx = sz.cx > 0 ? std::min<int>(sz.cx, cellWidth - pad.left - pad.right) : cellWidth - pad.left - pad.right;
    sz.cy = sz.cy > 0 ? std::min<int>(sz.cy, cellHeight - pad.top - pad.bottom) : cellHeight - pad.top - pad.bottom;
    child->SetPos(RECT{x + pad.left, y + pad.top, x + pad.left + sz.cx, y + pad.top + sz.cy}, false);
    // A row is as tall as its tallest cell, and the next row starts below that.
    rowHeight = std::max(rowHeight, cellHeight);
    if (++column == columns) {
      column = 0;
      x = content.left;
      y += rowHeight + m_iChildPadding;
      required += rowHeight + m_iChildPadding;
      rowHeight = 0;
    } else {
      x += cellWidth + m_iChildPadding;
    }
  }
  required += rowHeight;
  // A row height of 0 here means that the last row was full and its padding was counted: four
  // children of height 50 in two columns with a padding of 5 sum to 110, and 105 is right. An
  // unfinished last row adds no padding.
  if (rowHeight == 0 && required > 0) required -= m_iChildPadding;
  ProcessScrollBar(content, 0, required);
}
