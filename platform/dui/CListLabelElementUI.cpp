#include "platform/dui/CListLabelElementUI.h"

#include <cairo.h>

#include <cwchar>

#include "platform/dui/CRenderEngine.h"

void* CListLabelElementUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ListLabelElement") == 0) return this;
  return CListElementUI::GetInterface(pstrName);
}

SIZE CListLabelElementUI::EstimateSize(SIZE szAvailable) {
  if (m_cxyFixed.cy > 0) return m_cxyFixed;
  const TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
  const SIZE text = CRenderEngine::GetTextSize(m_pManager, L"Ag", info ? info->nFont : -1, DT_SINGLELINE);
  (void)szAvailable;
  return SIZE{m_cxyFixed.cx, text.cy + 8};
}

void CListLabelElementUI::DoPaint(cairo_t* cr, const RECT& rcPaint) {
  RECT rcDraw;
  if (!IntersectRectUI(&rcDraw, rcPaint, m_rcItem)) return;
  cairo_save(cr);
  cairo_rectangle(cr, rcDraw.left, rcDraw.top, rcDraw.right - rcDraw.left, rcDraw.bottom - rcDraw.top);
  cairo_clip(cr);
  PaintItemBk(cr);
  PaintBkImage(cr);
  const TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
  if (info && !m_sText.IsEmpty()) {
    DWORD color = info->dwTextColor;
    if (!IsEnabled()) color = info->dwDisabledTextColor;
    else if (m_bSelected) color = info->dwSelectedTextColor;
    else if (m_uButtonState & UISTATE_HOT) color = info->dwHotTextColor;
    RECT rc = m_rcItem;
    rc.left += info->rcTextPadding.left;
    rc.right -= info->rcTextPadding.right;
    rc.top += info->rcTextPadding.top;
    rc.bottom -= info->rcTextPadding.bottom;
    CRenderEngine::DrawText(cr, m_pManager, rc, m_sText, color, info->nFont, info->uTextStyle, info->bShowHtml);
  }
  PaintBorder(cr);
  cairo_restore(cr);
}
