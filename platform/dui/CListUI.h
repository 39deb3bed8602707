// A list: an optional header and a scrolling body of list items, one of them selected.
#pragma once

#include "platform/dui/CVerticalLayoutUI.h"
#include "platform/dui/IListUI.h"

class CListBodyUI;
class CListHeaderUI;

class CListUI : public CVerticalLayoutUI, public IListUI {
 public:
  CListUI();

  LPCTSTR GetClass() const override { return L"ListUI"; }
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override { return UIFLAG_TABSTOP; }

  // Items (the body's children)
  CControlUI* GetItemAt(int iIndex) const override;
  int GetItemIndex(CControlUI* pControl) const override;
  bool SetItemIndex(CControlUI* pControl, int iIndex) override;
  int GetCount() const override;
  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;
  bool RemoveAt(int iIndex) override;
  void RemoveAll() override;

  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  bool SelectItem(int iIndex, bool bTakeFocus = false) override;
  void DoEvent(TEventUI& event) override;

  CListHeaderUI* GetHeader() const { return m_pHeader; }
  CListBodyUI* GetList() const { return m_pList; }
  void EnsureVisible(int iIndex);
  void SetItemShowHtml(bool bShowHtml = true);
  bool IsItemShowHtml() const { return m_ListInfo.bShowHtml; }
  void SetItemFont(int index) { m_ListInfo.nFont = index; }
  void SetItemTextColor(DWORD color) { m_ListInfo.dwTextColor = color; }
  void SetSelectedItemBkColor(DWORD color) { m_ListInfo.dwSelectedBkColor = color; }
  void SetHotItemBkColor(DWORD color) { m_ListInfo.dwHotBkColor = color; }

  SIZE GetScrollPos() const override;
  SIZE GetScrollRange() const override;
  void SetScrollPos(SIZE szPos) override;
  void LineUp() override;
  void LineDown() override;
  void PageUp() override;
  void PageDown() override;
  void HomeUp() override;
  void EndDown() override;
  void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false) override;

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

 protected:
  int m_iCurSel = -1;
  TListInfoUI m_ListInfo;
  CListBodyUI* m_pList = nullptr;      // owned by this container as a child
  CListHeaderUI* m_pHeader = nullptr;  // owned by this container as a child
};
