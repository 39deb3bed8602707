// The pop-up list of a combo: one row per combo item; a choice selects that item in the combo.
// It closes itself when it loses the focus, on Esc, or after a choice, and deletes itself.
#pragma once

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CWindowWnd.h"
#include "platform/dui/INotifyUI.h"

class CComboUI;
class CListUI;

class CComboWnd : public CWindowWnd, public INotifyUI {
 public:
  CComboWnd() = default;

  bool Init(CComboUI* pOwner);
  // The combo goes first: the pop-up must not call it any more.
  void DetachOwner() { m_pOwner = nullptr; }
  CPaintManagerUI& GetManager() { return m_pm; }
  CListUI* GetList() const { return m_pList; }

  void Notify(TNotifyUI& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"ComboWnd"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;

 private:
  ~CComboWnd() override = default;
  LRESULT OnCreate();
  void Choose(int index);

  CPaintManagerUI m_pm;
  CComboUI* m_pOwner = nullptr;
  CListUI* m_pList = nullptr;
  bool m_bChosen = false;
};
