/*
 * Connects a one-line edit control to CEditTextInput, which decides what input does to the text.
 * DoEvent turns pointer positions into character indices and passes keys on with a copy of the
 * text; ApplyInput then stores a changed copy, repaints and notifies through the manager. Painting
 * and hit testing measure the same ShownText, so the caret, the selection and the clicked position
 * agree in password mode too. The control's text and the caret in m_input must be kept in step,
 * which is why SetText resets the selection.
 */
#include "platform/dui/CEditUI.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"
#include "platform/win32/TextInputBackend.h"

CEditUI::CEditUI() {
  m_uTextStyle = DT_SINGLELINE | DT_VCENTER;
  m_rcTextPadding = RECT{4, 3, 4, 3};
  m_dwBackColor = 0xFFFFFFFF;
}

void* CEditUI::GetInterface(LPCTSTR pstrName) {
  // The name is compared with wcscmp, so it must not be null.
  if (std::wcscmp(pstrName, L"Edit") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

// A disabled edit gives up the tab stop, so the keyboard can't land on it.
UINT CEditUI::GetControlFlags() const {
  return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0;
}

void CEditUI::SetText(LPCTSTR pstrText) {
  // Copied before m_sText is written, since SetMaxChar passes m_sText itself. Text over the limit
  // is cut: "abcdef" with a limit of 3 is stored as "abc", with the caret at 3.
  CDuiString text(pstrText);
  if (text.GetLength() > static_cast<int>(m_uMaxChar)) text = text.Left(static_cast<int>(m_uMaxChar));
  m_sText = text;
  // The old caret could lie beyond the new text. Unlike typed input, this path sends no
  // text-changed notification.
  m_input.SetSel(m_sText.GetLength(), m_sText.GetLength(), m_sText.GetLength());
  Invalidate();
}

void CEditUI::SetMaxChar(UINT uMax) {
  m_uMaxChar = uMax;
  // A lower limit applies to the existing text at once; text that already fits keeps its caret and
  // selection.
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
  m_input.SetSel(nStartChar, nEndChar, m_sText.GetLength());
  Invalidate();
}

void CEditUI::NotifyChanged() {
  Invalidate();
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

CEditTextInput::Limits CEditUI::InputLimits() const {
  CEditTextInput::Limits limits;
  limits.maxChar = m_uMaxChar;
  limits.readOnly = m_bReadOnly;
  limits.password = m_bPasswordMode;
  return limits;
}

// The text argument is the copy that m_input worked on. It is written back only for Changed; for
// the other results, it equals what is already stored.
void CEditUI::ApplyInput(CEditTextInput::Result result, const std::wstring& text) {
  switch (result) {
    case CEditTextInput::Result::Changed:
      m_sText = text;
      NotifyChanged();
      break;
    case CEditTextInput::Result::Moved: Invalidate(); break;
    case CEditTextInput::Result::Return:
      if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_RETURN);
      break;
    case CEditTextInput::Result::None: break;
  }
}

// The first count characters as the user sees them. In password mode these are count mask
// characters, so a measured width matches the mask and not the hidden text.
CDuiString CEditUI::ShownText(int count) const {
  if (m_bPasswordMode) return CDuiString(std::wstring(static_cast<size_t>(count), m_cPasswordChar));
  return m_sText.Left(count);
}

// Returns the boundary between characters that is nearest to x, from 0 to the text length. With
// the text starting at 10 and prefix widths of 8, 16 and 24, x = 21 is 11, 3, 5 and 13 away from
// the boundaries, so the result is 1.
int CEditUI::CharIndexAt(int x) const {
  const int len = m_sText.GetLength();
  const int left = m_rcItem.left + m_rcTextPadding.left;
  int best = 0, bestDistance = std::abs(x - left);
  for (int i = 1; i <= len; ++i) {
    // Measures the whole prefix rather than adding up single characters, so spacing between
    // characters is counted as it is drawn.
    const SIZE sz = CRenderEngine::GetTextSize(m_pManager, ShownText(i), m_iFont, DT_SINGLELINE, -1, false);
    const int distance = std::abs(x - (left + static_cast<int>(sz.cx)));
    // Strictly smaller, so halfway between two boundaries the earlier one stays.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void CEditUI::DoEvent(TEventUI& event) {
  // With the mouse switched off, mouse events skip the editing code below and go to the base
  // class.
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
      if (!IsEnabled()) return;
      // Shift keeps the anchor, so a click extends the selection.
      m_input.PointerDown(CharIndexAt(event.ptMouse.x), (event.wKeyState & MK_SHIFT) != 0);
      // From here until the button is released, mouse moves drag the caret end of the selection.
      m_bSelecting = true;
      Invalidate();
      return;
    case UIEVENT_DBLCLICK:
      if (!IsEnabled()) return;
      m_input.SelectWordAt(m_sText.str(), CharIndexAt(event.ptMouse.x));
      Invalidate();
      return;
    case UIEVENT_MOUSEMOVE:
      if (m_bSelecting) {
        m_input.PointerDrag(CharIndexAt(event.ptMouse.x));
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP:
      m_bSelecting = false;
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
      // Edited as a copy, so m_sText stays as it was until ApplyInput accepts the change.
      std::wstring text = m_sText.str();
      // The high bit of GetKeyState means that the key is down; the low bit is the toggle state
      // and has to be masked out.
      const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
      const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
      ApplyInput(m_input.KeyDown(text, event.chKey, shift, ctrl, InputLimits()), text);
      return;
    }
    case UIEVENT_CHAR: {
      std::wstring text = m_sText.str();
      ApplyInput(m_input.Char(text, event.chKey, InputLimits()), text);
      return;
    }
    default:
      CLabelUI::DoEvent(event);
  }
}

// Values that don't parse are ignored and the earlier setting stays. Names not matched here go on
// to CLabelUI.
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
    // A negative limit is refused, because the cast to UINT would turn it into a huge one.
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
  // The states are tried in order of priority: disabled, focused, hot, normal. A state without an
  // image, or whose image can't be drawn, falls through to the next.
  if (!IsEnabled() && !m_sDisabledImage.IsEmpty() && DrawImage(cr, m_sDisabledImage)) return;
  if (IsFocused() && !m_sFocusedImage.IsEmpty() && DrawImage(cr, m_sFocusedImage)) return;
  if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty() && DrawImage(cr, m_sHotImage)) return;
  if (!m_sNormalImage.IsEmpty()) DrawImage(cr, m_sNormalImage);
}

void CEditUI::PaintText(cairo_t* cr) {
  const int textLeft = m_rcItem.left + m_rcTextPadding.left;
  // Measured on a sample with an ascender and a descender, so the height doesn't depend on the
  // current text and exists for an empty one; it is at least 12.
  const int lineHeight =
      std::max(12, static_cast<int>(CRenderEngine::GetTextSize(m_pManager, L"Ag", m_iFont, DT_SINGLELINE).cy));
  // Centres the line: a top of 100, a height of 30 and a line of 16 give 107.
  const int lineTop = m_rcItem.top + (m_rcItem.GetHeight() - lineHeight) / 2;
  // Horizontal position of the boundary after count characters, matching the calculation in
  // CharIndexAt.
  auto xOf = [&](int count) {
    return textLeft + static_cast<int>(CRenderEngine::GetTextSize(m_pManager, ShownText(count), m_iFont, DT_SINGLELINE, -1, false).cx);
  };
  // Drawn before the text, which would otherwise be covered by the highlight.
  if (IsFocused() && m_input.HasSelection())
    CRenderEngine::DrawColor(cr, RECT{xOf(m_input.SelStart()), lineTop, xOf(m_input.SelEnd()), lineTop + lineHeight}, 0xFFB3D7FF);
  if (m_sText.IsEmpty()) {
    // The prompt shows only while the box is empty and without focus, so it never shares the line
    // with the caret.
    if (!IsFocused() && !m_sPromptText.IsEmpty()) DrawLabelText(cr, m_sPromptText, m_dwPromptTextColor);
  } else {
    CDuiString shown = m_sText;
    if (m_bPasswordMode) shown = CDuiString(std::wstring(static_cast<size_t>(m_sText.GetLength()), m_cPasswordChar));
    // A colour of 0 counts as not set and selects the built-in one.
    DWORD color = m_dwTextColor ? m_dwTextColor : 0xFF000000;
    if (!IsEnabled()) color = m_dwDisabledTextColor ? m_dwDisabledTextColor : 0xFFA7A6AA;
    DrawLabelText(cr, shown, color);
  }
  if (IsFocused() && !m_bReadOnly) {
    const int x = xOf(m_input.Caret());
    // One pixel wide, and left out for a read-only box, though its selection is still highlighted.
    const RECT caret{x, lineTop, x + 1, lineTop + lineHeight};
    CRenderEngine::DrawColor(cr, caret, 0xFF000000);
    // The input method opens its composition window at the caret.
    if (m_pManager && m_pManager->GetPaintWindow() &&
        (caret.left != m_rcReportedCaret.left || caret.top != m_rcReportedCaret.top)) {
      // Remembered so that a repaint with an unmoved caret doesn't report the same position to the
      // input method again.
      m_rcReportedCaret = caret;
      GetTextInputBackend().CaretMoved(m_pManager->GetPaintWindow(), caret);
    }
  }
}
