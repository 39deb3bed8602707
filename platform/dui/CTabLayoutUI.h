/*
 * Declares a container that keeps a selected index in step with its children as they are added,
 * removed or selected.
 */
#pragma once

#include "platform/dui/CContainerUI.h"

// Pages on top of each other; only the selected one is visible.
class CTabLayoutUI : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"TabLayoutUI"; }
  void* GetInterface(LPCTSTR pstrName) override;

  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;
  void RemoveAll() override;
  int GetCurSel() const { return m_iCurSel; }
  // The pointer overload forwards here, so an override of this one sees both kinds of call.
  virtual bool SelectItem(int iIndex);
  bool SelectItem(CControlUI* pControl);

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 private:
  void ShowSelected();
  // -1 while no page is selected; an index set from a skin may lie beyond the last page until more
  // are added.
  int m_iCurSel = -1;
};
