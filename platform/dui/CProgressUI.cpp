/*
 * Keeps an integer value between a minimum and a maximum and shows it as a bar, by clipping the
 * fore image to the share of the item the value has reached. The setters, called directly or
 * through SetAttribute, hold m_nMin <= m_nValue <= m_nMax and then invalidate the control.
 * Painting asks ValueRect for the covered rectangle and draws nothing while that is empty.
 */
#include "platform/dui/CProgressUI.h"

#include <algorithm>
#include <cwchar>

#include "platform/dui/CRenderEngine.h"

CProgressUI::CProgressUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER; }

void* CProgressUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Progress") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

void CProgressUI::SetHorizontal(bool bHorizontal) {
  m_bHorizontal = bHorizontal;
  Invalidate();
}

void CProgressUI::SetMinValue(int nMin) {
  m_nMin = nMin;
  // A limit moved past the other drags it along, because std::clamp needs low <= high. With 0..100
  // and value 40, a minimum of 120 turns both limits and the value into 120.
  if (m_nMax < m_nMin) m_nMax = m_nMin;
  m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
  Invalidate();
}

void CProgressUI::SetMaxValue(int nMax) {
  m_nMax = nMax;
  if (m_nMin > m_nMax) m_nMin = m_nMax;
  m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
  Invalidate();
}

void CProgressUI::SetValue(int nValue) {
  m_nValue = std::clamp(nValue, m_nMin, m_nMax);
  Invalidate();
}

void CProgressUI::SetForeImage(LPCTSTR pStrImage) {
  m_sForeImage = pStrImage;
  Invalidate();
}

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  int n = 0;
  bool b = false;
  if (name == L"foreimage") SetForeImage(pstrValue);
  else if (name == L"hor") {
    if (DuiParse::Bool(pstrValue, b)) SetHorizontal(b);
  } else if (name == L"min") {
    if (DuiParse::Int(pstrValue, n)) SetMinValue(n);
  } else if (name == L"max") {
    if (DuiParse::Int(pstrValue, n)) SetMaxValue(n);
  } else if (name == L"value") {
    if (DuiParse::Int(pstrValue, n)) SetValue(n);
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

RECT CProgressUI::ValueRect() const {
  RECT rc = m_rcItem;
  const int range = m_nMax - m_nMin;
  // Equal limits would divide by zero below, so they give an empty rectangle.
  if (range <= 0) return RECT{rc.left, rc.top, rc.left, rc.top};
  if (m_bHorizontal) {
    // The product is 64-bit before the division. Range 0..100, value 25 and an item from 10 to 210
    // give right = 10 + 25 * 200 / 100 = 60.
    rc.right = rc.left + static_cast<int>(static_cast<long long>(m_nValue - m_nMin) * (rc.right - rc.left) / range);
  } else {
    // A vertical bar fills upwards: the bottom stays and the top moves.
    rc.top = rc.bottom - static_cast<int>(static_cast<long long>(m_nValue - m_nMin) * (rc.bottom - rc.top) / range);
  }
  return rc;
}

void CProgressUI::PaintStatusImage(cairo_t* cr) {
  if (m_sForeImage.IsEmpty()) return;
  const RECT part = ValueRect();
  if (part.right <= part.left || part.bottom <= part.top) return;
  // The fore image is drawn over the whole bar and shown only where the value reaches.
  CRenderEngine::DrawImageString(cr, m_pManager, m_rcItem, part, m_sForeImage);
}
