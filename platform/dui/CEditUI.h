// A one-line text box: limit, password mode, prompt text, read-only. Sends "textchanged" and "return".
// Keys arrive as WM_KEYDOWN/WM_CHAR through the paint manager; an input method comes with the display.
#pragma once

#include "platform/dui/CEditTextInput.h"
#include "platform/dui/CLabelUI.h"

class CEditUI : public CLabelUI {
 public:
  CEditUI();

  LPCTSTR GetClass() const override { return L"EditUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  void SetText(LPCTSTR pstrText) override;
  void SetMaxChar(UINT uMax);
  UINT GetMaxChar() const { return m_uMaxChar; }
  void SetReadOnly(bool bReadOnly);
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetPasswordMode(bool bPasswordMode);
  bool IsPasswordMode() const { return m_bPasswordMode; }
  void SetPasswordChar(wchar_t cPasswordChar);
  wchar_t GetPasswordChar() const { return m_cPasswordChar; }
  void SetPromptText(LPCTSTR pStrText);
  CDuiString GetPromptText() const { return m_sPromptText; }
  void SetPromptTextColor(DWORD dwColor) { m_dwPromptTextColor = dwColor; }
  void SetNativeEditBkColor(DWORD dwColor) { m_dwEditbkColor = dwColor; }
  int GetCaret() const { return m_input.Caret(); }
  void SetSel(int nStartChar, int nEndChar);
  void SetSelAll() { SetSel(0, -1); }

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(cairo_t* cr) override;
  void PaintText(cairo_t* cr) override;

 private:
  void NotifyChanged();
  // Native text input: selection, clipboard and the caret the input method follows.
  CEditTextInput::Limits InputLimits() const;
  void ApplyInput(CEditTextInput::Result result, const std::wstring& text);
  CDuiString ShownText(int count) const;
  int CharIndexAt(int x) const;

  UINT m_uMaxChar = 255;
  bool m_bReadOnly = false;
  bool m_bPasswordMode = false;
  wchar_t m_cPasswordChar = L'*';
  CDuiString m_sPromptText;
  DWORD m_dwPromptTextColor = 0xFFA0A0A0;
  DWORD m_dwEditbkColor = 0xFFFFFFFF;
  CEditTextInput m_input;
  bool m_bSelecting = false;
  RECT m_rcReportedCaret{};
  UINT m_uButtonState = 0;
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sFocusedImage;
  CDuiString m_sDisabledImage;
};
