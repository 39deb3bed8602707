#include "platform/dui/CEditUI.h"

#include <cairo.h>

#include <algorithm>
#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

CEditUI::CEditUI() {
  m_uTextStyle = DT_SINGLELINE | DT_VCENTER;
  m_rcTextPadding = RECT{4, 3, 4, 3};
  m_dwBackColor = 0xFFFFFFFF;
}

void* CEditUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Edit") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

UINT CEditUI::GetControlFlags() const {
  return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0;
}

void CEditUI::SetText(LPCTSTR pstrText) {
  CDuiString text(pstrText);
  if (text.GetLength() > static_cast<int>(m_uMaxChar)) text = text.Left(static_cast<int>(m_uMaxChar));
  m_sText = text;
  m_nCaret = m_sText.GetLength();
  Invalidate();
}

void CEditUI::SetMaxChar(UINT uMax) {
  m_uMaxChar = uMax;
  if (m_sText.GetLength() > static_cast<int>(m_uMaxChar)) SetText(m_sText);
}

void CEditUI::SetReadOnly(bool bReadOnly) {
  m_bReadOnly = bReadOnly;
  Invalidate();
}

void CEditUI::SetPasswordMode(bool bPasswordMode) {
  m_bPasswordMode = bPasswordMode;
  Invalidate();
}

void CEditUI::SetPasswordChar(wchar_t cPasswordChar) {
  m_cPasswordChar = cPasswordChar;
  Invalidate();
}

void CEditUI::SetPromptText(LPCTSTR pStrText) {
  m_sPromptText = pStrText;
  Invalidate();
}

void CEditUI::SetSel(int nStartChar, int nEndChar) {
  (void)nStartChar;
  m_nCaret = nEndChar < 0 ? m_sText.GetLength() : std::clamp(nEndChar, 0, m_sText.GetLength());
  Invalidate();
}

void CEditUI::NotifyChanged() {
  Invalidate();
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

void CEditUI::InsertChar(wchar_t ch) {
  if (m_sText.GetLength() >= static_cast<int>(m_uMaxChar)) return;
  std::wstring text = m_sText.str();
  text.insert(static_cast<size_t>(m_nCaret), 1, ch);
  m_sText = text;
  ++m_nCaret;
  NotifyChanged();
}

void CEditUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CLabelUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
      CLabelUI::DoEvent(event);
      return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
    case UIEVENT_BUTTONUP:
    case UIEVENT_MOUSEMOVE:
      return;
    case UIEVENT_MOUSEENTER:
      m_uButtonState |= UISTATE_HOT;
      Invalidate();
      return;
    case UIEVENT_MOUSELEAVE:
      m_uButtonState &= ~UISTATE_HOT;
      Invalidate();
      return;
    case UIEVENT_KEYDOWN: {
      const int len = m_sText.GetLength();
      switch (event.chKey) {
        case VK_RETURN:
          if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_RETURN);
          return;
        case VK_LEFT: m_nCaret = std::max(0, m_nCaret - 1); Invalidate(); return;
        case VK_RIGHT: m_nCaret = std::min(len, m_nCaret + 1); Invalidate(); return;
        case VK_HOME: m_nCaret = 0; Invalidate(); return;
        case VK_END: m_nCaret = len; Invalidate(); return;
        case VK_DELETE:
          if (!m_bReadOnly && m_nCaret < len) {
            std::wstring text = m_sText.str();
            text.erase(static_cast<size_t>(m_nCaret), 1);
            m_sText = text;
            NotifyChanged();
          }
          return;
        default:
          return;
      }
    }
    case UIEVENT_CHAR: {
      if (m_bReadOnly) return;
      const wchar_t ch = event.chKey;
      if (ch == L'\b') {
        if (m_nCaret > 0) {
          std::wstring text = m_sText.str();
          text.erase(static_cast<size_t>(m_nCaret - 1), 1);
          m_sText = text;
          --m_nCaret;
          NotifyChanged();
        }
      } else if (ch >= 0x20 && ch != 0x7F) {
        InsertChar(ch);
      }
      return;
    }
    default:
      CLabelUI::DoEvent(event);
  }
}

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  bool b = false;
  int n = 0;
  DWORD color = 0;
  if (name == L"readonly") {
    if (DuiParse::Bool(pstrValue, b)) SetReadOnly(b);
  } else if (name == L"password") {
    if (DuiParse::Bool(pstrValue, b)) SetPasswordMode(b);
  } else if (name == L"passwordchar") {
    if (pstrValue && *pstrValue) SetPasswordChar(*pstrValue);
  } else if (name == L"maxchar" || name == L"limit") {
    if (DuiParse::Int(pstrValue, n) && n >= 0) SetMaxChar(static_cast<UINT>(n));
  } else if (name == L"prompttext" || name == L"tipvalue") {
    SetPromptText(pstrValue);
  } else if (name == L"prompttextcolor" || name == L"tipvaluecolor") {
    if (DuiParse::Color(pstrValue, color)) SetPromptTextColor(color);
  } else if (name == L"nativebkcolor") {
    if (DuiParse::Color(pstrValue, color)) SetNativeEditBkColor(color);
  } else if (name == L"normalimage") {
    m_sNormalImage = pstrValue;
  } else if (name == L"hotimage") {
    m_sHotImage = pstrValue;
  } else if (name == L"focusedimage") {
    m_sFocusedImage = pstrValue;
  } else if (name == L"disabledimage") {
    m_sDisabledImage = pstrValue;
  } else {
    CLabelUI::SetAttribute(pstrName, pstrValue);
  }
}

void CEditUI::PaintStatusImage(cairo_t* cr) {
  if (!IsEnabled() && !m_sDisabledImage.IsEmpty() && DrawImage(cr, m_sDisabledImage)) return;
  if (IsFocused() && !m_sFocusedImage.IsEmpty() && DrawImage(cr, m_sFocusedImage)) return;
  if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty() && DrawImage(cr, m_sHotImage)) return;
  if (!m_sNormalImage.IsEmpty()) DrawImage(cr, m_sNormalImage);
}

void CEditUI::PaintText(cairo_t* cr) {
  if (m_sText.IsEmpty()) {
    if (!IsFocused() && !m_sPromptText.IsEmpty()) DrawLabelText(cr, m_sPromptText, m_dwPromptTextColor);
  } else {
    CDuiString shown = m_sText;
    if (m_bPasswordMode) shown = CDuiString(std::wstring(static_cast<size_t>(m_sText.GetLength()), m_cPasswordChar));
    DWORD color = m_dwTextColor ? m_dwTextColor : 0xFF000000;
    if (!IsEnabled()) color = m_dwDisabledTextColor ? m_dwDisabledTextColor : 0xFFA7A6AA;
    DrawLabelText(cr, shown, color);
  }
  if (IsFocused() && !m_bReadOnly) {
    // caret after the text before it
    CDuiString before = m_sText.Left(m_nCaret);
    if (m_bPasswordMode) before = CDuiString(std::wstring(static_cast<size_t>(m_nCaret), m_cPasswordChar));
    const SIZE sz = CRenderEngine::GetTextSize(m_pManager, before, m_iFont, DT_SINGLELINE, -1, false);
    const int x = m_rcItem.left + m_rcTextPadding.left + sz.cx;
    const int h = std::max(12, static_cast<int>(CRenderEngine::GetTextSize(m_pManager, L"Ag", m_iFont, DT_SINGLELINE).cy));
    const int top = m_rcItem.top + (m_rcItem.GetHeight() - h) / 2;
    CRenderEngine::DrawColor(cr, RECT{x, top, x + 1, top + h}, 0xFF000000);
  }
}
