/*
 * Stacks the visible children from top to bottom and shares the spare height among those that ask
 * for none. SetPos measures in a first pass, then sizes and places each child in a second, and
 * reports the total height to the scroll bar. Both passes must skip the same children and apply
 * the same limits, or the shares would not match the space that is really left.
 */
#include "platform/dui/CVerticalLayoutUI.h"

#include <algorithm>
#include <cwchar>

void* CVerticalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"VerticalLayout") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT content = GetContentRect();
  const SIZE available{content.right - content.left, content.bottom - content.top};

  // First pass: the fixed heights, the number of stretching children and the padding between them.
  int stretchCount = 0;
  int fixedHeight = 0;
  int visibleCount = 0;
  for (auto& item : m_items) {
    CControlUI* child = item.get();
    if (!child->IsVisible() || child->IsFloat()) continue;
    ++visibleCount;
    const SIZE sz = child->EstimateSize(available);
    // An estimated height of 0 marks a child that stretches; its padding still counts as fixed
    // height.
    if (sz.cy == 0) {
      ++stretchCount;
    } else {
      // The upper limit is raised to the minimum where needed, because std::clamp requires its
      // bounds in order.
      fixedHeight += std::clamp<int>(sz.cy, child->GetMinHeight(), std::max(child->GetMinHeight(), child->GetMaxHeight()));
    }
    const RECT pad = child->GetPadding();
    fixedHeight += pad.top + pad.bottom;
  }
  if (visibleCount > 1) fixedHeight += (visibleCount - 1) * m_iChildPadding;

  // Three stretching children in a height of 100 with nothing fixed get 33, 33 and 34: the shares
  // round down and the last child takes the rest. When the fixed heights exceed the space, the
  // share is 0 rather than negative.
  const int stretchHeight = stretchCount > 0 ? std::max(0, (available.cy - fixedHeight) / stretchCount) : 0;
  int stretchLeft = std::max(0, available.cy - fixedHeight);
  // Starting above the content's top by the scroll position moves all stacked children together.
  int y = content.top - GetScrollPos().cy;
  int stretched = 0;
  int required = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    CControlUI* child = m_items[i].get();
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      SetFloatPos(static_cast<int>(i));
      continue;
    }
    const RECT pad = child->GetPadding();
    SIZE sz = child->EstimateSize(available);
    const int minH = child->GetMinHeight();
    const int maxH = std::max(minH, child->GetMaxHeight());
    if (sz.cy == 0) {
      ++stretched;
      // the last stretching child takes what rounding left over
      sz.cy = stretched == stretchCount ? stretchLeft : stretchHeight;
      sz.cy = std::clamp<int>(sz.cy, minH, maxH);
      // The clamped height is deducted, so space that an earlier child took or left because of its
      // limits is accounted for in the last one's share.
      stretchLeft = std::max(0, stretchLeft - static_cast<int>(sz.cy));
    } else {
      sz.cy = std::clamp<int>(sz.cy, minH, maxH);
    }
    const int minW = child->GetMinWidth();
    const int maxW = std::max(minW, child->GetMaxWidth());
    if (sz.cx == 0) sz.cx = available.cx - pad.left - pad.right;
    sz.cx = std::clamp<int>(sz.cx, minW, maxW);
    // A child wider than the column is cut to fit even below its minimum width; only a fixed width
    // may stick out.
    if (sz.cx > available.cx - pad.left - pad.right && child->GetFixedWidth() == 0)
      sz.cx = std::max<int>(0, available.cx - pad.left - pad.right);
    const RECT rcChild{content.left + pad.left, y + pad.top, content.left + pad.left + sz.cx, y + pad.top + sz.cy};
    child->SetPos(rcChild, false);
    y += pad.top + sz.cy + pad.bottom + m_iChildPadding;
    required += pad.top + sz.cy + pad.bottom + m_iChildPadding;
  }
  // Each child added a padding after itself, and the last one has no neighbour below.
  if (required > 0) required -= m_iChildPadding;
  ProcessScrollBar(content, 0, required);
}
