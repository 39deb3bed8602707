// A drop-down choice: list label items, one selected, its text shown in the box. Sends "itemselect".
// Up/Down and the wheel move the choice; a click sends "dropdown" and, in a window, opens the pop-up list.
#pragma once

#include "platform/dui/CContainerUI.h"
#include "platform/dui/IListUI.h"

class CComboWnd;

// The container side owns the items as controls; the IListOwnerUI side is what those items are
// given as their owner.
class CComboUI : public CContainerUI, public IListOwnerUI {
 public:
  CComboUI();
  ~CComboUI() override;

  LPCTSTR GetClass() const override { return L"ComboUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override { return UIFLAG_TABSTOP; }
  bool Activate() override;
  CDuiString GetText() const override;
  void SetEnabled(bool bEnable = true) override;

  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;
  bool RemoveAt(int iIndex) override;
  void RemoveAll() override;

  // Points into this object, so it is valid as long as the combo; CComboWnd copies the contents.
  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  bool SelectItem(int iIndex, bool bTakeFocus = false) override;
  void DoEvent(TEventUI& event) override;

  SIZE GetDropBoxSize() const { return m_szDropBox; }
  void SetDropBoxSize(SIZE szDropBox) { m_szDropBox = szDropBox; }
  RECT GetTextPadding() const { return m_rcTextPadding; }
  void SetTextPadding(RECT rc) { m_rcTextPadding = rc; }
  void SetNormalImage(LPCTSTR pStrImage) { m_sNormalImage = pStrImage; }
  void SetHotImage(LPCTSTR pStrImage) { m_sHotImage = pStrImage; }
  void SetPushedImage(LPCTSTR pStrImage) { m_sPushedImage = pStrImage; }
  void SetDisabledImage(LPCTSTR pStrImage) { m_sDisabledImage = pStrImage; }
  // Null while no pop-up is open.
  CComboWnd* GetDropDown() const { return m_pWindow; }
  // Called by CComboWnd::OnFinalMessage just before the pop-up deletes itself; the pointer must
  // not be used afterwards.
  void DropDownClosed(CComboWnd* pWindow);

  SIZE EstimateSize(SIZE szAvailable) override;
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void DoPaint(cairo_t* cr, const RECT& rcPaint) override;
  void PaintStatusImage(cairo_t* cr) override;
  void PaintText(cairo_t* cr) override;

 private:
  // Index of the chosen item, -1 for none. It is shifted when items are inserted or removed before
  // it.
  int m_iCurSel = -1;
  CComboWnd* m_pWindow = nullptr;  // the open pop-up; it deletes itself
  // Look of the items in the pop-up; its text colours and font also draw the text in the box.
  TListInfoUI m_ListInfo;
  // Space around the text in the box: a box 100 wide leaves the text from 4 to 80.
  RECT m_rcTextPadding{4, 0, 20, 0};
  // Size of the pop-up. Width 0 means as wide as the box; the height is an upper limit, and a
  // shorter list gets a lower window.
  SIZE m_szDropBox{0, 150};
  UINT m_uButtonState = 0;
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sPushedImage;
  CDuiString m_sDisabledImage;
};
