// A control with children: inset, child padding, scroll bars; children are owned here.
#pragma once

#include <memory>
#include <vector>

#include "platform/dui/CControlUI.h"
#include "platform/dui/IContainerUI.h"

class CScrollBarUI;

class CContainerUI : public CControlUI, public IContainerUI {
 public:
  CContainerUI();
  ~CContainerUI() override;

  LPCTSTR GetClass() const override { return L"ContainerUI"; }
  void* GetInterface(LPCTSTR pstrName) override;

  CControlUI* GetItemAt(int iIndex) const override;
  int GetItemIndex(CControlUI* pControl) const override;
  bool SetItemIndex(CControlUI* pControl, int iIndex) override;
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;
  bool RemoveAt(int iIndex) override;
  void RemoveAll() override;
  // Takes a child out without destroying it; the caller owns it afterwards.
  CControlUI* Detach(CControlUI* pControl);

  RECT GetInset() const { return m_rcInset; }
  void SetInset(RECT rcInset);
  int GetChildPadding() const { return m_iChildPadding; }
  void SetChildPadding(int iPadding);
  bool IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
  void SetMouseChildEnabled(bool bEnable = true) { m_bMouseChildEnabled = bEnable; }

  void SetVisible(bool bVisible = true) override;
  void SetInternVisible(bool bVisible = true) override;
  void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
  CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void DoPaint(cairo_t* cr, const RECT& rcPaint) override;

  // Scrolling
  virtual SIZE GetScrollPos() const;
  virtual SIZE GetScrollRange() const;
  virtual void SetScrollPos(SIZE szPos);
  virtual void LineUp();
  virtual void LineDown();
  virtual void PageUp();
  virtual void PageDown();
  virtual void HomeUp();
  virtual void EndDown();
  virtual void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false);
  CScrollBarUI* GetVerticalScrollBar() const { return m_pVerticalScrollBar.get(); }
  CScrollBarUI* GetHorizontalScrollBar() const { return m_pHorizontalScrollBar.get(); }
  // Makes the child at iIndex fully visible by scrolling.
  void EnsureVisible(CControlUI* pControl);

 protected:
  // The rect children are laid out in: item minus inset minus visible scroll bars.
  RECT GetContentRect() const;
  void SetFloatPos(int iIndex);
  void ProcessScrollBar(RECT rc, int cxRequired, int cyRequired);

  std::vector<std::unique_ptr<CControlUI>> m_items;
  RECT m_rcInset{};
  int m_iChildPadding = 0;
  bool m_bMouseChildEnabled = true;
  bool m_bScrollProcess = false;
  std::unique_ptr<CScrollBarUI> m_pVerticalScrollBar;
  std::unique_ptr<CScrollBarUI> m_pHorizontalScrollBar;
};
