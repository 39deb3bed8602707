#include "platform/dui/CLabelUI.h"

#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

CLabelUI::CLabelUI() = default;

void* CLabelUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Label") == 0) return this;
  return CControlUI::GetInterface(pstrName);
}

void CLabelUI::SetTextStyle(UINT uStyle) {
  m_uTextStyle = uStyle;
  Invalidate();
}

void CLabelUI::SetTextColor(DWORD dwTextColor) {
  m_dwTextColor = dwTextColor;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor) {
  m_dwDisabledTextColor = dwTextColor;
  Invalidate();
}

void CLabelUI::SetFont(int index) {
  m_iFont = index;
  if (m_bAutoCalcWidth) NeedParentUpdate();
  Invalidate();
}

void CLabelUI::SetTextPadding(RECT rc) {
  m_rcTextPadding = rc;
  if (m_bAutoCalcWidth) NeedParentUpdate();
  Invalidate();
}

void CLabelUI::SetShowHtml(bool bShowHtml) {
  m_bShowHtml = bShowHtml;
  Invalidate();
}

void CLabelUI::SetAutoCalcWidth(bool bAutoCalcWidth) {
  m_bAutoCalcWidth = bAutoCalcWidth;
  NeedParentUpdate();
}

void CLabelUI::SetText(LPCTSTR pstrText) {
  if (m_sText == pstrText) return;
  CControlUI::SetText(pstrText);
  if (m_bAutoCalcWidth) NeedParentUpdate();
}

SIZE CLabelUI::EstimateSize(SIZE szAvailable) {
  if (!m_bAutoCalcWidth || m_cxyFixed.cx != 0) return m_cxyFixed;
  const SIZE text = CRenderEngine::GetTextSize(m_pManager, m_sText, m_iFont, m_uTextStyle & ~DT_WORDBREAK, -1, m_bShowHtml);
  SIZE sz{text.cx + m_rcTextPadding.left + m_rcTextPadding.right, m_cxyFixed.cy};
  if (sz.cx > szAvailable.cx && szAvailable.cx > 0) sz.cx = szAvailable.cx;
  if (sz.cx == 0) sz.cx = 1;  // an empty auto-width label takes no stretch share
  return sz;
}

void CLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  const CDuiString value(pstrValue);
  DWORD color = 0;
  RECT rc{};
  int n = 0;
  bool b = false;
  if (name == L"align") {
    if (value.Find(L"left") >= 0) {
      m_uTextStyle &= ~(DT_CENTER | DT_RIGHT);
      m_uTextStyle |= DT_LEFT;
    }
    if (value.Find(L"center") >= 0) {
      m_uTextStyle &= ~(DT_LEFT | DT_RIGHT);
      m_uTextStyle |= DT_CENTER;
    }
    if (value.Find(L"right") >= 0) {
      m_uTextStyle &= ~(DT_LEFT | DT_CENTER);
      m_uTextStyle |= DT_RIGHT;
    }
    if (value.Find(L"top") >= 0) m_uTextStyle &= ~(DT_BOTTOM | DT_VCENTER);
    if (value.Find(L"vcenter") >= 0) {
      m_uTextStyle &= ~DT_BOTTOM;
      m_uTextStyle |= DT_VCENTER;
    }
    if (value.Find(L"bottom") >= 0) {
      m_uTextStyle &= ~DT_VCENTER;
      m_uTextStyle |= DT_BOTTOM;
    }
  } else if (name == L"valign") {
    if (value == L"top") m_uTextStyle &= ~(DT_BOTTOM | DT_VCENTER);
    else if (value == L"vcenter" || value == L"center") m_uTextStyle = (m_uTextStyle & ~DT_BOTTOM) | DT_VCENTER;
    else if (value == L"bottom") m_uTextStyle = (m_uTextStyle & ~DT_VCENTER) | DT_BOTTOM;
  } else if (name == L"endellipsis") {
    if (DuiParse::Bool(pstrValue, b)) m_uTextStyle = b ? (m_uTextStyle | DT_END_ELLIPSIS) : (m_uTextStyle & ~DT_END_ELLIPSIS);
  } else if (name == L"multiline" || name == L"wordbreak") {
    if (DuiParse::Bool(pstrValue, b)) {
      if (b) m_uTextStyle = (m_uTextStyle & ~DT_SINGLELINE) | DT_WORDBREAK;
      else m_uTextStyle = (m_uTextStyle & ~DT_WORDBREAK) | DT_SINGLELINE;
    }
  } else if (name == L"font") {
    if (DuiParse::Int(pstrValue, n)) SetFont(n);
  } else if (name == L"textcolor") {
    if (DuiParse::Color(pstrValue, color)) SetTextColor(color);
  } else if (name == L"disabledtextcolor") {
    if (DuiParse::Color(pstrValue, color)) SetDisabledTextColor(color);
  } else if (name == L"textpadding") {
    if (DuiParse::Rect(pstrValue, rc)) SetTextPadding(rc);
  } else if (name == L"showhtml") {
    if (DuiParse::Bool(pstrValue, b)) SetShowHtml(b);
  } else if (name == L"autocalcwidth") {
    if (DuiParse::Bool(pstrValue, b)) SetAutoCalcWidth(b);
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CLabelUI::DrawLabelText(cairo_t* cr, LPCTSTR sText, DWORD dwColor) {
  if (!sText || !*sText) return;
  RECT rc = m_rcItem;
  rc.left += m_rcTextPadding.left;
  rc.right -= m_rcTextPadding.right;
  rc.top += m_rcTextPadding.top;
  rc.bottom -= m_rcTextPadding.bottom;
  CRenderEngine::DrawText(cr, m_pManager, rc, sText, dwColor, m_iFont, m_uTextStyle, m_bShowHtml);
}

void CLabelUI::PaintText(cairo_t* cr) {
  DWORD color = m_dwTextColor ? m_dwTextColor : 0xFF000000;
  if (!IsEnabled()) color = m_dwDisabledTextColor ? m_dwDisabledTextColor : 0xFFA7A6AA;
  DrawLabelText(cr, m_sText, color);
}
