// A bar from min to max: the fore image covers the part of the value.
#pragma once

#include "platform/dui/CLabelUI.h"

class CProgressUI : public CLabelUI {
 public:
  CProgressUI();

  LPCTSTR GetClass() const override { return L"ProgressUI"; }
  void* GetInterface(LPCTSTR pstrName) override;

  bool IsHorizontal() const { return m_bHorizontal; }
  void SetHorizontal(bool bHorizontal = true);
  int GetMinValue() const { return m_nMin; }
  void SetMinValue(int nMin);
  int GetMaxValue() const { return m_nMax; }
  void SetMaxValue(int nMax);
  int GetValue() const { return m_nValue; }
  virtual void SetValue(int nValue);
  CDuiString GetForeImage() const { return m_sForeImage; }
  void SetForeImage(LPCTSTR pStrImage);

  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(cairo_t* cr) override;

 protected:
  // The part of the item the value covers.
  RECT ValueRect() const;

  bool m_bHorizontal = true;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nValue = 0;
  CDuiString m_sForeImage;
};
