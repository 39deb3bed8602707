/*
 * Adds a draggable thumb to the progress bar. GetThumbRect turns the value into a rectangle and
 * ValueAt turns a mouse point back into a value, both over the same travel: the control's length
 * less the thumb's. DoEvent runs a drag from button down to button up through the flags in
 * m_uButtonState, and PaintStatusImage picks the thumb's image from the same flags. During a drag
 * DoEvent sends its notification only at the release, while a wheel step reports at once.
 */
#include "platform/dui/CSliderUI.h"

#include <algorithm>
#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

CSliderUI::CSliderUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER; }

void* CSliderUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Slider") == 0) return this;
  return CProgressUI::GetInterface(pstrName);
}

UINT CSliderUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_SETCURSOR : 0; }

void CSliderUI::SetEnabled(bool bEnable) {
  CProgressUI::SetEnabled(bEnable);
  // Clearing the flags also ends a drag in progress: later moves and the release find no
  // UISTATE_CAPTURED and do nothing.
  if (!IsEnabled()) m_uButtonState = 0;
}

RECT CSliderUI::GetThumbRect() const {
  // An empty range counts as 1, so the divisions below cannot divide by zero.
  const int range = std::max(1, m_nMax - m_nMin);
  if (m_bHorizontal) {
    const int travel = m_rcItem.GetWidth() - m_szThumb.cx;
    // The product is formed in 64 bits because a large range times the travel can exceed an int.
    // With a range of 0 to 100, a width of 110 and a thumb 10 wide, the travel is 100 and value 25
    // puts the thumb 25 from the left edge.
    const int left = m_rcItem.left + static_cast<int>(static_cast<long long>(m_nValue - m_nMin) * travel / range);
    const int top = (m_rcItem.bottom + m_rcItem.top - m_szThumb.cy) / 2;
    return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
  }
  const int travel = m_rcItem.GetHeight() - m_szThumb.cy;
  // A vertical slider grows upwards: the minimum rests at the bottom edge and higher values move
  // the thumb up.
  const int top = m_rcItem.bottom - m_szThumb.cy - static_cast<int>(static_cast<long long>(m_nValue - m_nMin) * travel / range);
  const int left = (m_rcItem.right + m_rcItem.left - m_szThumb.cx) / 2;
  return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
}

int CSliderUI::ValueAt(POINT pt) const {
  const int range = m_nMax - m_nMin;
  if (m_bHorizontal) {
    const int travel = std::max(1, static_cast<int>(m_rcItem.GetWidth() - m_szThumb.cx));
    // Half the thumb is taken off so that its centre follows the pointer. The clamp makes a
    // pointer beyond either end give the minimum or the maximum.
    const int offset = std::clamp(static_cast<int>(pt.x - m_rcItem.left - m_szThumb.cx / 2), 0, travel);
    // Adding half the travel rounds to the nearest value: with a range of 3 and a travel of 100,
    // offset 49 gives 1 and offset 50 gives 2.
    return m_nMin + static_cast<int>((static_cast<long long>(offset) * range + travel / 2) / travel);
  }
  const int travel = std::max(1, static_cast<int>(m_rcItem.GetHeight() - m_szThumb.cy));
  const int offset = std::clamp(static_cast<int>(m_rcItem.bottom - pt.y - m_szThumb.cy / 2), 0, travel);
  return m_nMin + static_cast<int>((static_cast<long long>(offset) * range + travel / 2) / travel);
}

void CSliderUI::ChangeByUser(int nValue) {
  const int old = m_nValue;
  SetValue(nValue);
  // The stored value is compared, not the requested one, so a step that leaves the value where it
  // was sends nothing.
  if (m_nValue != old && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED, static_cast<WPARAM>(m_nValue), old);
}

void CSliderUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CProgressUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) {
        m_uButtonState |= UISTATE_CAPTURED;
        // A press on the thumb leaves the value alone; a press elsewhere brings the thumb's centre
        // to the pointer, and the drag goes on from there.
        if (!PtInRectUI(GetThumbRect(), event.ptMouse)) SetValue(ValueAt(event.ptMouse));
        m_uButtonState |= UISTATE_PUSHED;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSEMOVE:
      if (m_uButtonState & UISTATE_CAPTURED) {
        SetValue(ValueAt(event.ptMouse));
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP:
      if (m_uButtonState & UISTATE_CAPTURED) {
        m_uButtonState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
        const int value = ValueAt(event.ptMouse);
        SetValue(value);
        // Sent for each finished drag, even one that ends on its starting value, and without the
        // old value that ChangeByUser passes.
        if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED, static_cast<WPARAM>(m_nValue));
        Invalidate();
      }
      return;
    case UIEVENT_SCROLLWHEEL:
      // A low word of 0 raises the value by one step; any other code lowers it.
      if (IsEnabled()) ChangeByUser(m_nValue + (LOWORD(event.wParam) == 0 ? m_nStep : -m_nStep));
      return;
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) m_uButtonState |= UISTATE_HOT;
      Invalidate();
      return;
    case UIEVENT_MOUSELEAVE:
      m_uButtonState &= ~UISTATE_HOT;
      Invalidate();
      return;
    default:
      CProgressUI::DoEvent(event);
  }
}

void CSliderUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  SIZE sz{};
  int n = 0;
  if (name == L"thumbimage") SetThumbImage(pstrValue);
  else if (name == L"thumbhotimage") SetThumbHotImage(pstrValue);
  else if (name == L"thumbpushedimage") SetThumbPushedImage(pstrValue);
  else if (name == L"thumbsize") {
    if (DuiParse::Size(pstrValue, sz)) SetThumbSize(sz);
  } else if (name == L"step") {
    if (DuiParse::Int(pstrValue, n)) SetChangeStep(n);
  } else {
    CProgressUI::SetAttribute(pstrName, pstrValue);
  }
}

void CSliderUI::PaintStatusImage(cairo_t* cr) {
  CProgressUI::PaintStatusImage(cr);
  const RECT thumb = GetThumbRect();
  // A drag takes precedence over hovering, and a state without an image of its own falls through
  // to the next: a dragged thumb with no pushed image shows the hot image if hovered, else the
  // normal one.
  const CDuiString& image = (m_uButtonState & UISTATE_CAPTURED) && !m_sThumbPushedImage.IsEmpty() ? m_sThumbPushedImage
                            : (m_uButtonState & UISTATE_HOT) && !m_sThumbHotImage.IsEmpty()     ? m_sThumbHotImage
                                                                                                 : m_sThumbImage;
  if (!image.IsEmpty()) CRenderEngine::DrawImageString(cr, m_pManager, thumb, m_rcItem, image);
}
