#include "platform/dui/CHorizontalLayoutUI.h"

#include <algorithm>
#include <cwchar>

void* CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"HorizontalLayout") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT content = GetContentRect();
  const SIZE available{content.right - content.left, content.bottom - content.top};

  int stretchCount = 0;
  int fixedWidth = 0;
  int visibleCount = 0;
  for (auto& item : m_items) {
    CControlUI* child = item.get();
    if (!child->IsVisible() || child->IsFloat()) continue;
    ++visibleCount;
    const SIZE sz = child->EstimateSize(available);
    if (sz.cx == 0) {
      ++stretchCount;
    } else {
      fixedWidth += std::clamp<int>(sz.cx, child->GetMinWidth(), std::max(child->GetMinWidth(), child->GetMaxWidth()));
    }
    const RECT pad = child->GetPadding();
    fixedWidth += pad.left + pad.right;
  }
  if (visibleCount > 1) fixedWidth += (visibleCount - 1) * m_iChildPadding;

  const int stretchWidth = stretchCount > 0 ? std::max(0, (available.cx - fixedWidth) / stretchCount) : 0;
  int stretchLeft = std::max(0, available.cx - fixedWidth);
  int x = content.left - GetScrollPos().cx;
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
    const int minW = child->GetMinWidth();
    const int maxW = std::max(minW, child->GetMaxWidth());
    if (sz.cx == 0) {
      ++stretched;
      sz.cx = stretched == stretchCount ? stretchLeft : stretchWidth;
      sz.cx = std::clamp<int>(sz.cx, minW, maxW);
      stretchLeft = std::max(0, stretchLeft - static_cast<int>(sz.cx));
    } else {
      sz.cx = std::clamp<int>(sz.cx, minW, maxW);
    }
    const int minH = child->GetMinHeight();
    const int maxH = std::max(minH, child->GetMaxHeight());
    if (sz.cy == 0) sz.cy = available.cy - pad.top - pad.bottom;
    sz.cy = std::clamp<int>(sz.cy, minH, maxH);
    if (sz.cy > available.cy - pad.top - pad.bottom && child->GetFixedHeight() == 0)
      sz.cy = std::max<int>(0, available.cy - pad.top - pad.bottom);
    const RECT rcChild{x + pad.left, content.top + pad.top, x + pad.left + sz.cx, content.top + pad.top + sz.cy};
    child->SetPos(rcChild, false);
    x += pad.left + sz.cx + pad.right + m_iChildPadding;
    required += pad.left + sz.cx + pad.right + m_iChildPadding;
  }
  if (required > 0) required -= m_iChildPadding;
  ProcessScrollBar(content, required, 0);
}
