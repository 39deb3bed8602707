/*
 * Turns mouse and key events into the bits of m_uButtonState and paints images and text colour
 * from those bits. DoEvent records a press as PUSHED plus CAPTURED, lets PUSHED follow the pointer
 * and calls Activate when the button is released inside; Activate sends the click. PaintText and
 * PaintStatusImage test the states in the same order (disabled, pushed, hot, focused, normal) but
 * fall back differently when a state has no value.
 */
#include "platform/dui/CButtonUI.h"

#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

CButtonUI::CButtonUI() { m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER; }

void* CButtonUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Button") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

UINT CButtonUI::GetControlFlags() const { return (IsKeyboardEnabled() ? UIFLAG_TABSTOP : 0) | (IsEnabled() ? UIFLAG_SETCURSOR : 0); }

// If the base class refuses, no click is sent. Without a manager there is nobody to notify, and
// the call still counts as done.
bool CButtonUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
  return true;
}

void CButtonUI::SetEnabled(bool bEnable) {
  CControlUI::SetEnabled(bEnable);
  // Dropping CAPTURED as well means that a press begun before the button was disabled gives no
  // click on release. HOT comes back with the next mouse-enter after enabling.
  if (!IsEnabled()) m_uButtonState = 0;
}

void CButtonUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CLabelUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
      CLabelUI::DoEvent(event);
      return;
    case UIEVENT_KEYDOWN:
      if (IsKeyboardEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) {
        Activate();
        return;
      }
      break;
    case UIEVENT_BUTTONDOWN:
    // A double click counts as another press, so the sequence down, up, double click, up inside
    // the button sends two clicks.
    case UIEVENT_DBLCLICK:
      if (PtInRectUI(m_rcItem, event.ptMouse) && IsEnabled()) {
        m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSEMOVE:
      // CAPTURED stays set for the whole press while PUSHED shows whether the pointer is inside:
      // dragging off the button lifts it, dragging back presses it again.
      if (m_uButtonState & UISTATE_CAPTURED) {
        if (PtInRectUI(m_rcItem, event.ptMouse)) m_uButtonState |= UISTATE_PUSHED;
        else m_uButtonState &= ~UISTATE_PUSHED;
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP:
      // A release without a press that began on this button is ignored, so dragging onto it from
      // elsewhere gives no click.
      if (m_uButtonState & UISTATE_CAPTURED) {
        const bool inside = PtInRectUI(m_rcItem, event.ptMouse);
        m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        Invalidate();
        if (inside) Activate();  // may destroy the window; nothing of this object is used afterwards
      }
      return;
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        m_uButtonState |= UISTATE_HOT;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSELEAVE:
      m_uButtonState &= ~UISTATE_HOT;
      Invalidate();
      return;
    case UIEVENT_SETCURSOR:
      return;
    default:
      break;
  }
  CLabelUI::DoEvent(event);
}

void CButtonUI::SetNormalImage(LPCTSTR pStrImage) {
  m_sNormalImage = pStrImage;
  Invalidate();
}
void CButtonUI::SetHotImage(LPCTSTR pStrImage) {
  m_sHotImage = pStrImage;
  Invalidate();
}
void CButtonUI::SetPushedImage(LPCTSTR pStrImage) {
  m_sPushedImage = pStrImage;
  Invalidate();
}
void CButtonUI::SetFocusedImage(LPCTSTR pStrImage) {
  m_sFocusedImage = pStrImage;
  Invalidate();
}
void CButtonUI::SetDisabledImage(LPCTSTR pStrImage) {
  m_sDisabledImage = pStrImage;
  Invalidate();
}
void CButtonUI::SetForeImage(LPCTSTR pStrImage) {
  m_sForeImage = pStrImage;
  Invalidate();
}
void CButtonUI::SetHotForeImage(LPCTSTR pStrImage) {
  m_sHotForeImage = pStrImage;
  Invalidate();
}

// A colour that cannot be parsed leaves the old one in place. Names not known here go on to the
// label.
void CButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  DWORD color = 0;
  if (name == L"normalimage") SetNormalImage(pstrValue);
  else if (name == L"hotimage") SetHotImage(pstrValue);
  else if (name == L"pushedimage") SetPushedImage(pstrValue);
  else if (name == L"focusedimage") SetFocusedImage(pstrValue);
  else if (name == L"disabledimage") SetDisabledImage(pstrValue);
  else if (name == L"foreimage") SetForeImage(pstrValue);
  else if (name == L"hotforeimage") SetHotForeImage(pstrValue);
  else if (name == L"pushedforeimage") m_sPushedForeImage = pstrValue;
  else if (name == L"hottextcolor") {
    if (DuiParse::Color(pstrValue, color)) SetHotTextColor(color);
  } else if (name == L"pushedtextcolor") {
    if (DuiParse::Color(pstrValue, color)) SetPushedTextColor(color);
  } else if (name == L"focusedtextcolor") {
    if (DuiParse::Color(pstrValue, color)) SetFocusedTextColor(color);
  } else if (name == L"hotbkcolor") {
    if (DuiParse::Color(pstrValue, color)) SetHotBkColor(color);
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

// A state colour of 0 counts as unset and the next test gets its turn. With PUSHED and HOT both
// set, a pushed colour of 0 and a hot colour of 0xFF112233, the text is drawn in 0xFF112233. The
// disabled state does not fall through; it has its own default.
void CButtonUI::PaintText(cairo_t* cr) {
  DWORD color = m_dwTextColor ? m_dwTextColor : 0xFF000000;
  if (!IsEnabled()) color = m_dwDisabledTextColor ? m_dwDisabledTextColor : 0xFFA7A6AA;
  else if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedTextColor) color = m_dwPushedTextColor;
  else if ((m_uButtonState & UISTATE_HOT) && m_dwHotTextColor) color = m_dwHotTextColor;
  else if (IsFocused() && m_dwFocusedTextColor) color = m_dwFocusedTextColor;
  DrawLabelText(cr, m_sText, color);
}

// The state alone picks the branch, so a missing image leads to the normal one and not to the next
// state. A button that is PUSHED and HOT with no pushed image shows the normal image, even if a
// hot image is set.
void CButtonUI::PaintStatusImage(cairo_t* cr) {
  if (!IsEnabled()) {
    if (!m_sDisabledImage.IsEmpty() && DrawImage(cr, m_sDisabledImage)) return;
  } else if (m_uButtonState & UISTATE_PUSHED) {
    if (!m_sPushedImage.IsEmpty() && DrawImage(cr, m_sPushedImage)) {
      if (!m_sPushedForeImage.IsEmpty()) DrawImage(cr, m_sPushedForeImage);
      return;
    }
  } else if (m_uButtonState & UISTATE_HOT) {
    // Drawn first so that it lies beneath whichever image follows, the normal one included.
    if (m_dwHotBkColor) CRenderEngine::DrawColor(cr, m_rcItem, m_dwHotBkColor);
    if (!m_sHotImage.IsEmpty() && DrawImage(cr, m_sHotImage)) {
      if (!m_sHotForeImage.IsEmpty()) DrawImage(cr, m_sHotForeImage);
      return;
    }
    // With a hot foreground but no drawn hot image, the normal image serves as its base; returning
    // here keeps m_sForeImage from being drawn as well.
    if (!m_sHotForeImage.IsEmpty()) {
      DrawImage(cr, m_sNormalImage);
      DrawImage(cr, m_sHotForeImage);
      return;
    }
  } else if (IsFocused()) {
    if (!m_sFocusedImage.IsEmpty() && DrawImage(cr, m_sFocusedImage)) return;
  }
  if (!m_sNormalImage.IsEmpty()) DrawImage(cr, m_sNormalImage);
  if (!m_sForeImage.IsEmpty()) DrawImage(cr, m_sForeImage);
}
