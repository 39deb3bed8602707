#include "platform/dui/CMenuElementUI.h"

#include <cairo.h>

#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

CMenuElementUI::CMenuElementUI() { m_cxyFixed.cy = 25; }

void* CMenuElementUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"MenuElement") == 0) return this;
  return CListContainerElementUI::GetInterface(pstrName);
}

void CMenuElementUI::SetChecked(bool bChecked) {
  m_bChecked = bChecked;
  Invalidate();
}

SIZE CMenuElementUI::EstimateSize(SIZE) { return SIZE{m_cxyFixed.cx, m_cxyFixed.cy > 0 ? m_cxyFixed.cy : 25}; }

void CMenuElementUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_BUTTONUP || (event.Type == UIEVENT_KEYDOWN && event.chKey == VK_RETURN)) {
    if (IsEnabled() && (event.Type == UIEVENT_KEYDOWN || PtInRectUI(m_rcItem, event.ptMouse)) && m_pManager)
      m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
    return;
  }
  if (event.Type == UIEVENT_MOUSEENTER && IsEnabled()) Select(true);
  CListContainerElementUI::DoEvent(event);
}

void CMenuElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  bool b = false;
  if (std::wcscmp(pstrName, L"checked") == 0) {
    if (DuiParse::Bool(pstrValue, b)) SetChecked(b);
  } else {
    CListContainerElementUI::SetAttribute(pstrName, pstrValue);
  }
}

void CMenuElementUI::DoPaint(cairo_t* cr, const RECT& rcPaint) {
  RECT rcDraw;
  if (!IntersectRectUI(&rcDraw, rcPaint, m_rcItem)) return;
  CListContainerElementUI::DoPaint(cr, rcPaint);
  const TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
  const DWORD color = !IsEnabled() ? (info ? info->dwDisabledTextColor : 0xFFA0A0A0)
                                   : (info ? info->dwTextColor : 0xFF000000);
  const RECT padding = info ? info->rcTextPadding : RECT{24, 0, 8, 0};
  cairo_save(cr);
  cairo_rectangle(cr, rcDraw.left, rcDraw.top, rcDraw.right - rcDraw.left, rcDraw.bottom - rcDraw.top);
  cairo_clip(cr);
  if (m_bChecked) {
    RECT mark{m_rcItem.left + 4, m_rcItem.top, m_rcItem.left + padding.left, m_rcItem.bottom};
    CRenderEngine::DrawText(cr, m_pManager, mark, L"\u2713", color, info ? info->nFont : -1, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  if (!m_sText.IsEmpty()) {
    RECT rc{m_rcItem.left + padding.left, m_rcItem.top + padding.top, m_rcItem.right - padding.right,
            m_rcItem.bottom - padding.bottom};
    CRenderEngine::DrawText(cr, m_pManager, rc, m_sText, color, info ? info->nFont : -1,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  cairo_restore(cr);
}
