#include "platform/dui/CListUI.h"

#include <cwchar>

#include "platform/dui/CListBodyUI.h"
#include "platform/dui/CListHeaderUI.h"
#include "platform/dui/CListOwnerItems.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CScrollBarUI.h"

CListUI::CListUI() {
  m_pHeader = new CListHeaderUI;
  m_pList = new CListBodyUI(this);
  CVerticalLayoutUI::Add(m_pHeader);
  CVerticalLayoutUI::Add(m_pList);
}

void* CListUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"List") == 0) return static_cast<CListUI*>(this);
  if (std::wcscmp(pstrName, L"IList") == 0) return static_cast<IListUI*>(this);
  if (std::wcscmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::GetInterface(pstrName);
}

CControlUI* CListUI::GetItemAt(int iIndex) const { return m_pList->GetItemAt(iIndex); }
int CListUI::GetItemIndex(CControlUI* pControl) const { return m_pList->GetItemIndex(pControl); }
int CListUI::GetCount() const { return m_pList->GetCount(); }

bool CListUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  const int old = m_pList->GetItemIndex(pControl);
  if (old < 0 || !m_pList->SetItemIndex(pControl, iIndex)) return false;
  CListOwnerItems::ReIndex(*m_pList, 0);
  if (m_iCurSel == old) m_iCurSel = iIndex;
  return true;
}

bool CListUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!pControl) return false;
  if (pControl->GetInterface(L"ListHeader")) {
    if (m_pHeader) CVerticalLayoutUI::Remove(m_pHeader);
    m_pHeader = static_cast<CListHeaderUI*>(pControl);
    return CVerticalLayoutUI::AddAt(pControl, 0);
  }
  if (pControl->GetInterface(L"ListHeaderItem")) return m_pHeader->Add(pControl);
  if (!m_pList->AddAt(pControl, iIndex)) return false;
  if (auto* item = static_cast<IListItemUI*>(pControl->GetInterface(L"ListItem"))) item->SetOwner(this);
  CListOwnerItems::ReIndex(*m_pList, iIndex);
  if (m_iCurSel >= iIndex && GetItemIndex(pControl) == iIndex && iIndex < GetCount() - 1) ++m_iCurSel;
  return true;
}

bool CListUI::Remove(CControlUI* pControl) {
  if (!pControl) return false;
  if (pControl == m_pHeader) {
    m_pHeader = nullptr;
    return CVerticalLayoutUI::Remove(pControl);
  }
  if (m_pHeader && m_pHeader->GetItemIndex(pControl) >= 0) return m_pHeader->Remove(pControl);
  const int index = m_pList->GetItemIndex(pControl);
  return index >= 0 && CListUI::RemoveAt(index);
}

bool CListUI::RemoveAt(int iIndex) {
  if (!m_pList->RemoveAt(iIndex)) return false;
  CListOwnerItems::ReIndex(*m_pList, iIndex);
  m_iCurSel = CListOwnerItems::SelectionAfterRemoval(m_iCurSel, iIndex);
  return true;
}

void CListUI::RemoveAll() {
  m_iCurSel = -1;
  m_pList->RemoveAll();
}

bool CListUI::SelectItem(int iIndex, bool bTakeFocus) {
  if (iIndex == m_iCurSel) return true;
  const int old = m_iCurSel;
  CListOwnerItems::Unselect(*this, m_iCurSel);
  if (iIndex < 0) return false;
  CControlUI* control = GetItemAt(iIndex);
  if (!control || !control->IsVisible() || !control->IsEnabled()) return false;
  auto* item = static_cast<IListItemUI*>(control->GetInterface(L"ListItem"));
  if (!item) return false;
  m_iCurSel = iIndex;
  if (!item->Select(true)) {
    m_iCurSel = -1;
    return false;
  }
  EnsureVisible(m_iCurSel);
  if (bTakeFocus) control->SetFocus();
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(m_iCurSel), old);
  return true;
}

void CListUI::EnsureVisible(int iIndex) {
  if (CControlUI* c = GetItemAt(iIndex)) m_pList->EnsureVisible(c);
}

void CListUI::SetItemShowHtml(bool bShowHtml) {
  m_ListInfo.bShowHtml = bShowHtml;
  Invalidate();
}

void CListUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (m_pParent) m_pParent->DoEvent(event);
    else CVerticalLayoutUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
    case UIEVENT_TIMER:
      CControlUI::DoEvent(event);
      return;
    case UIEVENT_KEYDOWN: {
      int target = -1;
      if (CListOwnerItems::KeyTarget(*this, m_iCurSel, event.chKey, target)) SelectItem(target, true);
      else if (event.chKey == VK_PRIOR) PageUp();
      else if (event.chKey == VK_NEXT) PageDown();
      else break;
      return;
    }
    case UIEVENT_SCROLLWHEEL:
      if (LOWORD(event.wParam) == 0) LineUp();
      else LineDown();
      return;
    default:
      break;
  }
  CControlUI::DoEvent(event);
}

SIZE CListUI::GetScrollPos() const { return m_pList->GetScrollPos(); }
SIZE CListUI::GetScrollRange() const { return m_pList->GetScrollRange(); }
void CListUI::SetScrollPos(SIZE szPos) { m_pList->SetScrollPos(szPos); }
void CListUI::LineUp() { m_pList->LineUp(); }
void CListUI::LineDown() { m_pList->LineDown(); }
void CListUI::PageUp() { m_pList->PageUp(); }
void CListUI::PageDown() { m_pList->PageDown(); }
void CListUI::HomeUp() { m_pList->HomeUp(); }
void CListUI::EndDown() { m_pList->EndDown(); }
void CListUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
  m_pList->EnableScrollBar(bEnableVertical, bEnableHorizontal);
}

void CListUI::SetPos(RECT rc, bool bNeedInvalidate) { CVerticalLayoutUI::SetPos(rc, bNeedInvalidate); }

void CListUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  DWORD color = 0;
  int n = 0;
  bool b = false;
  RECT rc{};
  if (name == L"header") {
    if (m_pHeader) m_pHeader->SetVisible(CDuiString(pstrValue) != L"hidden");
  } else if (name == L"vscrollbar") {
    if (DuiParse::Bool(pstrValue, b)) m_pList->EnableScrollBar(b, m_pList->GetHorizontalScrollBar() != nullptr);
  } else if (name == L"hscrollbar") {
    if (DuiParse::Bool(pstrValue, b)) m_pList->EnableScrollBar(m_pList->GetVerticalScrollBar() != nullptr, b);
  } else if (name == L"childpadding") {
    if (DuiParse::Int(pstrValue, n)) m_pList->SetChildPadding(n);
  } else if (name == L"itemfont") {
    if (DuiParse::Int(pstrValue, n)) m_ListInfo.nFont = n;
  } else if (name == L"itemalign") {
    const CDuiString value(pstrValue);
    m_ListInfo.uTextStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (value == L"center") m_ListInfo.uTextStyle |= DT_CENTER;
    else if (value == L"right") m_ListInfo.uTextStyle |= DT_RIGHT;
  } else if (name == L"itemendellipsis") {
    if (DuiParse::Bool(pstrValue, b))
      m_ListInfo.uTextStyle = b ? (m_ListInfo.uTextStyle | DT_END_ELLIPSIS) : (m_ListInfo.uTextStyle & ~DT_END_ELLIPSIS);
  } else if (name == L"itemtextpadding") {
    if (DuiParse::Rect(pstrValue, rc)) m_ListInfo.rcTextPadding = rc;
  } else if (name == L"itemtextcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwTextColor = color;
  } else if (name == L"itembkcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwBkColor = color;
  } else if (name == L"itemselectedtextcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwSelectedTextColor = color;
  } else if (name == L"itemselectedbkcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwSelectedBkColor = color;
  } else if (name == L"itemhottextcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwHotTextColor = color;
  } else if (name == L"itemhotbkcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwHotBkColor = color;
  } else if (name == L"itemdisabledtextcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwDisabledTextColor = color;
  } else if (name == L"itemlinecolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwLineColor = color;
  } else if (name == L"itemshowhtml") {
    if (DuiParse::Bool(pstrValue, b)) SetItemShowHtml(b);
  } else {
    CVerticalLayoutUI::SetAttribute(pstrName, pstrValue);
  }
}
