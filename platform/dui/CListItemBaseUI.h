// What every list item does whatever it is built on (a bare control or a row of controls): index,
// owner, selection, hot state, and the list's item colours behind it.
#pragma once

#include "platform/dui/CControlUI.h"
#include "platform/dui/IListUI.h"

template <class TBase>
class CListItemBaseUI : public TBase, public IListItemUI {
 public:
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override { return UIFLAG_WANTRETURN; }

  int GetIndex() const override { return m_iIndex; }
  void SetIndex(int iIndex) override { m_iIndex = iIndex; }
  IListOwnerUI* GetOwner() const override { return m_pOwner; }
  void SetOwner(CControlUI* pOwner) override;
  bool IsSelected() const override { return m_bSelected; }
  bool Select(bool bSelect = true) override;
  bool Activate() override;
  void SetVisible(bool bVisible = true) override;

  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 protected:
  void PaintItemBk(cairo_t* cr);

  int m_iIndex = -1;
  bool m_bSelected = false;
  UINT m_uButtonState = 0;
  IListOwnerUI* m_pOwner = nullptr;
};
