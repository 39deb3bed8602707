/*
 * Shows one child at a time, chosen by the index m_iCurSel. Adding, removing and selecting first
 * correct the index and then call ShowSelected, which sets the visibility of every child from it.
 * Of these, only a real change through SelectItem sends a notification.
 */
#include "platform/dui/CTabLayoutUI.h"

#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"

void* CTabLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"TabLayout") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

void CTabLayoutUI::ShowSelected() {
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == m_iCurSel);
}

bool CTabLayoutUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!CContainerUI::AddAt(pControl, iIndex)) return false;
  // With nothing selected yet, the first visible control added becomes the page.
  if (m_iCurSel < 0 && pControl->IsVisible()) m_iCurSel = GetItemIndex(pControl);
  else if (iIndex <= m_iCurSel && iIndex < GetCount() - 1) ++m_iCurSel;
  ShowSelected();
  return true;
}

bool CTabLayoutUI::Remove(CControlUI* pControl) {
  const int index = GetItemIndex(pControl);
  if (!CContainerUI::Remove(pControl)) return false;
  if (m_iCurSel == index) {
    // Removing the selected page falls back to the first one left, or to -1 when none is.
    m_iCurSel = GetCount() > 0 ? 0 : -1;
  } else if (m_iCurSel > index) {
    --m_iCurSel;
  }
  ShowSelected();
  return true;
}

void CTabLayoutUI::RemoveAll() {
  m_iCurSel = -1;
  CContainerUI::RemoveAll();
}

bool CTabLayoutUI::SelectItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return false;
  // Selecting the current page again succeeds without a layout update or a notification.
  if (iIndex == m_iCurSel) return true;
  const int old = m_iCurSel;
  m_iCurSel = iIndex;
  ShowSelected();
  NeedUpdate();
  // A focused control on the page now hidden lost the focus with its visibility.
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TABSELECT, static_cast<WPARAM>(m_iCurSel), old);
  return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* pControl) { return SelectItem(GetItemIndex(pControl)); }

void CTabLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) { CContainerUI::SetPos(rc, bNeedInvalidate); }

void CTabLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  int n = 0;
  if (std::wcscmp(pstrName, L"selectedid") == 0) {
    if (DuiParse::Int(pstrValue, n)) {
      if (n >= 0 && n < GetCount()) SelectItem(n);
      else m_iCurSel = n;  // the pages may come later in the skin
    }
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}
