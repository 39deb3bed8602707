#include "platform/dui/CScrollBarUI.h"

#include <algorithm>
#include <cwchar>

#include "platform/dui/CContainerUI.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

namespace {
constexpr int kBarSize = 8;
constexpr int kMinThumb = 16;
}  // namespace

CScrollBarUI::CScrollBarUI() {
  m_cxyFixed = SIZE{kBarSize, 0};
  m_dwBackColor = 0x20000000;
}

void* CScrollBarUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ScrollBar") == 0) return this;
  return CControlUI::GetInterface(pstrName);
}

void CScrollBarUI::SetHorizontal(bool bHorizontal) {
  m_bHorizontal = bHorizontal;
  m_cxyFixed = bHorizontal ? SIZE{0, kBarSize} : SIZE{kBarSize, 0};
  NeedParentUpdate();
}

void CScrollBarUI::SetScrollRange(int nRange) {
  m_nRange = std::max(0, nRange);
  m_nScrollPos = std::clamp(m_nScrollPos, 0, m_nRange);
  UpdateThumb();
}

void CScrollBarUI::SetScrollPos(int nPos) {
  m_nScrollPos = std::clamp(nPos, 0, m_nRange);
  UpdateThumb();
  Invalidate();
}

void CScrollBarUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  UpdateThumb();
}

void CScrollBarUI::UpdateThumb() {
  const RECT& rc = m_rcItem;
  const int length = m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
  if (length <= 0) {
    m_rcThumb = RECT{};
    return;
  }
  const int thumb = std::clamp(length * length / std::max(1, length + m_nRange), std::min(kMinThumb, length), length);
  const int travel = length - thumb;
  const int offset = m_nRange > 0 ? static_cast<int>(static_cast<long long>(travel) * m_nScrollPos / m_nRange) : 0;
  if (m_bHorizontal) m_rcThumb = RECT{rc.left + offset, rc.top, rc.left + offset + thumb, rc.bottom};
  else m_rcThumb = RECT{rc.left, rc.top + offset, rc.right, rc.top + offset + thumb};
}

void CScrollBarUI::MoveTo(int nPos) {
  if (!m_pOwner) {
    SetScrollPos(nPos);
    return;
  }
  SIZE pos = m_pOwner->GetScrollPos();
  if (m_bHorizontal) pos.cx = nPos;
  else pos.cy = nPos;
  m_pOwner->SetScrollPos(pos);
}

void CScrollBarUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK: {
      if (!IsEnabled()) return;
      if (PtInRectUI(m_rcThumb, event.ptMouse)) {
        m_bDragging = true;
        m_ptDragStart = event.ptMouse;
        m_nDragStartPos = m_nScrollPos;
        return;
      }
      const int page = m_bHorizontal ? m_rcItem.GetWidth() : m_rcItem.GetHeight();
      const bool before = m_bHorizontal ? event.ptMouse.x < m_rcThumb.left : event.ptMouse.y < m_rcThumb.top;
      MoveTo(m_nScrollPos + (before ? -page : page));
      return;
    }
    case UIEVENT_MOUSEMOVE: {
      if (!m_bDragging) return;
      const int length = m_bHorizontal ? m_rcItem.GetWidth() : m_rcItem.GetHeight();
      const int thumb = m_bHorizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
      const int travel = std::max(1, length - thumb);
      const int moved = m_bHorizontal ? event.ptMouse.x - m_ptDragStart.x : event.ptMouse.y - m_ptDragStart.y;
      MoveTo(m_nDragStartPos + static_cast<int>(static_cast<long long>(moved) * m_nRange / travel));
      return;
    }
    case UIEVENT_BUTTONUP:
      m_bDragging = false;
      return;
    case UIEVENT_SCROLLWHEEL:
      if (m_pOwner) m_pOwner->DoEvent(event);
      return;
    default:
      CControlUI::DoEvent(event);
  }
}

void CScrollBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  int n = 0;
  bool b = false;
  DWORD color = 0;
  if (name == L"hor") {
    if (DuiParse::Bool(pstrValue, b)) SetHorizontal(b);
  } else if (name == L"range") {
    if (DuiParse::Int(pstrValue, n)) SetScrollRange(n);
  } else if (name == L"value") {
    if (DuiParse::Int(pstrValue, n)) SetScrollPos(n);
  } else if (name == L"linesize") {
    if (DuiParse::Int(pstrValue, n)) SetLineSize(n);
  } else if (name == L"thumbcolor") {
    if (DuiParse::Color(pstrValue, color)) m_dwThumbColor = color;
  } else if (name == L"thumbnormalimage") {
    m_sThumbImage = pstrValue;
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CScrollBarUI::PaintBkColor(cairo_t* cr) { CControlUI::PaintBkColor(cr); }

void CScrollBarUI::PaintStatusImage(cairo_t* cr) {
  if (m_rcThumb.right <= m_rcThumb.left || m_rcThumb.bottom <= m_rcThumb.top) return;
  if (!m_sThumbImage.IsEmpty() &&
      CRenderEngine::DrawImageString(cr, m_pManager, m_rcThumb, m_rcItem, m_sThumbImage))
    return;
  CRenderEngine::DrawColor(cr, m_rcThumb, m_dwThumbColor);
}
