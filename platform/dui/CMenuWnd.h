// A pop-up menu built from a menu skin at a screen point. The chosen item's name reaches the owner
// window as WM_MENUCLICK (sent): wParam is a const CDuiString* valid during the send only (the
// sender frees it; the receiver copies what it keeps and never deletes it), lParam is 1 when the
// item is checked. The menu closes itself and deletes itself: create it with new.
#pragma once

#include <map>

#include "platform/dui/CDuiString.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CWindowWnd.h"
#include "platform/dui/INotifyUI.h"

class CMenuUI;
class CMenuElementUI;

constexpr UINT WM_MENUCLICK = WM_USER + 121;  // 1145

enum MenuAlignment : DWORD {
  eMenuAlignment_Left = 1 << 1,    // the menu's left edge at the point
  eMenuAlignment_Top = 1 << 2,     // the menu's top edge at the point
  eMenuAlignment_Right = 1 << 3,   // the menu's right edge at the point
  eMenuAlignment_Bottom = 1 << 4,  // the menu's bottom edge at the point
};

class CMenuWnd : public CWindowWnd, public INotifyUI {
 public:
  CMenuWnd();

  // pOwner (a parent menu's item) is kept for nested menus and may be null.
  bool Init(CMenuElementUI* pOwner, LPCTSTR xml, POINT point, CPaintManagerUI* pMainPaintManager,
            std::map<CDuiString, bool>* pMenuCheckInfo = nullptr,
            DWORD dwAlignment = eMenuAlignment_Left | eMenuAlignment_Top);

  CMenuUI* GetMenuUI() const { return m_pLayout; }
  CPaintManagerUI& GetManager() { return m_pm; }
  bool EnableMenuItem(LPCTSTR pstrName, bool bEnable);
  bool CheckMenuItem(LPCTSTR pstrName, bool bCheck);
  // Fits the window to its items and places it again by the alignment.
  void ResizeMenu();

  void Notify(TNotifyUI& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"MenuWnd"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;

 private:
  ~CMenuWnd() override;
  LRESULT OnCreate();
  void Choose(CMenuElementUI* pItem);

  CPaintManagerUI m_pm;
  CMenuUI* m_pLayout = nullptr;
  CMenuElementUI* m_pOwner = nullptr;
  CPaintManagerUI* m_pMainPaintManager = nullptr;
  std::map<CDuiString, bool>* m_pCheckInfo = nullptr;
  CDuiString m_sXml;
  POINT m_ptBase{};
  DWORD m_dwAlignment = eMenuAlignment_Left | eMenuAlignment_Top;
  int m_nWidth = 0;
  bool m_bChosen = false;
};
