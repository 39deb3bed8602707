// A progress bar with a thumb to drag; sends "valuechanged" when the value is set by the user.
#pragma once

#include "platform/dui/CProgressUI.h"

// The range, value and direction come from the base class; this class adds the thumb, the wheel
// step and the mouse state.
class CSliderUI : public CProgressUI {
 public:
  CSliderUI();

  LPCTSTR GetClass() const override { return L"SliderUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;

  void SetEnabled(bool bEnable = true) override;
  int GetChangeStep() const { return m_nStep; }
  // Zero and negative steps become 1, so the wheel always has an effect and its direction cannot
  // be reversed.
  void SetChangeStep(int step) { m_nStep = step > 0 ? step : 1; }
  SIZE GetThumbSize() const { return m_szThumb; }
  void SetThumbSize(SIZE szXY) { m_szThumb = szXY; }
  RECT GetThumbRect() const;
  void SetThumbImage(LPCTSTR pStrImage) { m_sThumbImage = pStrImage; }
  void SetThumbHotImage(LPCTSTR pStrImage) { m_sThumbHotImage = pStrImage; }
  void SetThumbPushedImage(LPCTSTR pStrImage) { m_sThumbPushedImage = pStrImage; }

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(cairo_t* cr) override;

 private:
  // The inverse of GetThumbRect along the sliding axis; the result stays between the minimum and
  // the maximum.
  int ValueAt(POINT pt) const;
  void ChangeByUser(int nValue);

  SIZE m_szThumb{10, 10};
  // UISTATE_ bits; UISTATE_CAPTURED marks a running drag.
  UINT m_uButtonState = 0;
  int m_nStep = 1;
  CDuiString m_sThumbImage;
  CDuiString m_sThumbHotImage;
  CDuiString m_sThumbPushedImage;
};
