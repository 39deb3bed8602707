// A clickable label with an image per state; sends "click".
#pragma once

#include "platform/dui/CLabelUI.h"

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();

  LPCTSTR GetClass() const override { return L"ButtonUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;
  bool Activate() override;
  void SetEnabled(bool bEnable = true) override;
  // Handles presses, hovering and the Space and Return keys; other events end in CLabelUI::DoEvent
  // or are dropped.
  void DoEvent(TEventUI& event) override;

  CDuiString GetNormalImage() const { return m_sNormalImage; }
  void SetNormalImage(LPCTSTR pStrImage);
  CDuiString GetHotImage() const { return m_sHotImage; }
  void SetHotImage(LPCTSTR pStrImage);
  CDuiString GetPushedImage() const { return m_sPushedImage; }
  void SetPushedImage(LPCTSTR pStrImage);
  CDuiString GetFocusedImage() const { return m_sFocusedImage; }
  void SetFocusedImage(LPCTSTR pStrImage);
  CDuiString GetDisabledImage() const { return m_sDisabledImage; }
  void SetDisabledImage(LPCTSTR pStrImage);
  CDuiString GetForeImage() const { return m_sForeImage; }
  void SetForeImage(LPCTSTR pStrImage);
  CDuiString GetHotForeImage() const { return m_sHotForeImage; }
  void SetHotForeImage(LPCTSTR pStrImage);
  // The colour setters just store the value, which shows at the next paint.
  void SetHotTextColor(DWORD dwColor) { m_dwHotTextColor = dwColor; }
  DWORD GetHotTextColor() const { return m_dwHotTextColor; }
  void SetPushedTextColor(DWORD dwColor) { m_dwPushedTextColor = dwColor; }
  void SetFocusedTextColor(DWORD dwColor) { m_dwFocusedTextColor = dwColor; }
  void SetHotBkColor(DWORD dwColor) { m_dwHotBkColor = dwColor; }
  UINT GetButtonState() const { return m_uButtonState; }

  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintText(cairo_t* cr) override;
  void PaintStatusImage(cairo_t* cr) override;

 protected:
  // Combination of UISTATE_HOT, UISTATE_PUSHED and UISTATE_CAPTURED. Disabled and focused are not
  // kept here; painting asks IsEnabled and IsFocused.
  UINT m_uButtonState = 0;
  // For these colours 0 means unset: text falls back to another colour, and no hot background is
  // drawn.
  DWORD m_dwHotTextColor = 0;
  DWORD m_dwPushedTextColor = 0;
  DWORD m_dwFocusedTextColor = 0;
  DWORD m_dwHotBkColor = 0;
  // An empty string means no image for that state; PaintStatusImage then falls back to the normal
  // image.
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sHotForeImage;
  CDuiString m_sPushedImage;
  // Drawn only on top of a pushed image that was itself drawn. It has no setter and comes from the
  // "pushedforeimage" attribute.
  CDuiString m_sPushedForeImage;
  CDuiString m_sFocusedImage;
  CDuiString m_sDisabledImage;
  CDuiString m_sForeImage;
};
