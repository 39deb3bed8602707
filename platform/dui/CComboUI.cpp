/*
 * Keeps a list of items with one current choice, shows the text of that choice in the box and
 * opens a CComboWnd for picking another. A press goes through DoEvent to Activate, which creates
 * the pop-up; the pop-up calls SelectItem with the picked index and reports its end through
 * DropDownClosed. Arrow keys and the wheel reach SelectItem directly. AddAt and RemoveAt renumber
 * the items and adjust m_iCurSel, because both the pop-up and the notifications work with indexes.
 */
#include "platform/dui/CComboUI.h"

#include <cairo.h>

#include <cwchar>

#include "platform/dui/CComboWnd.h"
#include "platform/dui/CListOwnerItems.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

CComboUI::CComboUI() { m_ListInfo.rcTextPadding = RECT{4, 0, 4, 0}; }

CComboUI::~CComboUI() {
  if (m_pWindow) {
    // The owner is detached first: destroying the window leads to CComboWnd::OnFinalMessage, which
    // would otherwise call DropDownClosed on a combo that is being destroyed.
    m_pWindow->DetachOwner();
    ::DestroyWindow(m_pWindow->GetHWND());
  }
}

void CComboUI::DropDownClosed(CComboWnd* pWindow) {
  // A pop-up can end before Activate has stored it, for instance when its creation fails; the
  // comparison then leaves the field alone.
  if (m_pWindow == pWindow) m_pWindow = nullptr;
  Invalidate();
}

void* CComboUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Combo") == 0) return static_cast<CComboUI*>(this);
  // The cast matters: with two base classes the IListOwnerUI part has an address of its own, and
  // the caller gets a bare void* to cast back.
  if (std::wcscmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

bool CComboUI::Activate() {
  if (!CControlUI::Activate()) return false;
  // An open pop-up is kept, and no second "dropdown" is sent.
  if (m_pWindow) return true;
  if (m_pManager && m_pManager->GetPaintWindow()) {
    auto* window = new CComboWnd;
    // When Init returns false the window object has already deleted itself, so the pointer must be
    // neither kept nor deleted.
    if (window->Init(this)) m_pWindow = window;
  }
  // Sent even when no pop-up could be opened, for example without a paint window.
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_DROPDOWN);
  Invalidate();
  return true;
}

CDuiString CComboUI::GetText() const {
  if (m_iCurSel < 0 || m_iCurSel >= GetCount()) return CDuiString();
  return GetItemAt(m_iCurSel)->GetText();
}

void CComboUI::SetEnabled(bool bEnable) {
  CContainerUI::SetEnabled(bEnable);
  if (!IsEnabled()) m_uButtonState = 0;
}

bool CComboUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

bool CComboUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!CContainerUI::AddAt(pControl, iIndex)) return false;
  // Items that do not offer the ListItem interface are still added but get no owner, and
  // SelectItem refuses them.
  if (auto* item = static_cast<IListItemUI*>(pControl->GetInterface(L"ListItem"))) item->SetOwner(this);
  CListOwnerItems::ReIndex(*this, iIndex);
  // Keeps the choice on the same item. With item 2 chosen out of four, inserting at 1 makes the
  // count 5 and the choice 3. An item appended at the end moves nothing.
  if (m_iCurSel >= iIndex && iIndex < GetCount() - 1) ++m_iCurSel;
  return true;
}

bool CComboUI::Remove(CControlUI* pControl) {
  const int index = GetItemIndex(pControl);
  return index >= 0 && CComboUI::RemoveAt(index);
}

bool CComboUI::RemoveAt(int iIndex) {
  if (!CContainerUI::RemoveAt(iIndex)) return false;
  // The items are renumbered from the gap onwards; the selection is then worked out from its index
  // before the removal.
  CListOwnerItems::ReIndex(*this, iIndex);
  m_iCurSel = CListOwnerItems::SelectionAfterRemoval(m_iCurSel, iIndex);
  Invalidate();
  return true;
}

void CComboUI::RemoveAll() {
  // Cleared before the items go, so that GetText cannot reach for a removed item meanwhile. No
  // "itemselect" is sent.
  m_iCurSel = -1;
  CContainerUI::RemoveAll();
  Invalidate();
}

bool CComboUI::SelectItem(int iIndex, bool bTakeFocus) {
  if (iIndex == m_iCurSel) return true;
  // Remembered before the old item is unselected, since the notification carries the new index in
  // its first parameter and the previous one in its second.
  const int old = m_iCurSel;
  CListOwnerItems::Unselect(*this, m_iCurSel);
  if (iIndex < 0 || iIndex >= GetCount()) {
    Invalidate();
    return false;
  }
  CControlUI* control = GetItemAt(iIndex);
  auto* item = static_cast<IListItemUI*>(control->GetInterface(L"ListItem"));
  if (!item || !control->IsEnabled()) return false;
  m_iCurSel = iIndex;
  item->Select(true);
  if (bTakeFocus) SetFocus();
  Invalidate();
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(m_iCurSel), old);
  return true;
}

void CComboUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CContainerUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
    case UIEVENT_TIMER:
      // Passed to CControlUI directly, bypassing the container's own handling.
      CControlUI::DoEvent(event);
      return;
    case UIEVENT_BUTTONDOWN:
      if (IsEnabled()) {
        m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        // The list opens on the press, not on the release.
        Activate();
      }
      return;
    case UIEVENT_BUTTONUP:
      m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
      Invalidate();
      return;
    case UIEVENT_MOUSEMOVE:
      return;
    case UIEVENT_KEYDOWN: {
      int target = -1;
      if (CListOwnerItems::KeyTarget(*this, m_iCurSel, event.chKey, target)) SelectItem(target);
      return;
    }
    case UIEVENT_SCROLLWHEEL:
      if (!IsEnabled()) return;
      // From item 2, a low word of 0 searches backwards from item 1; other values search forwards
      // from item 3.
      if (LOWORD(event.wParam) == 0) SelectItem(CListOwnerItems::FindSelectable(*this, m_iCurSel - 1, false));
      else SelectItem(CListOwnerItems::FindSelectable(*this, m_iCurSel + 1, true));
      return;
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) m_uButtonState |= UISTATE_HOT;
      Invalidate();
      return;
    case UIEVENT_MOUSELEAVE:
      m_uButtonState &= ~UISTATE_HOT;
      Invalidate();
      return;
    default:
      CControlUI::DoEvent(event);
  }
}

SIZE CComboUI::EstimateSize(SIZE) {
  // Without a fixed height the box is 24 high; the width stays as set.
  if (m_cxyFixed.cy == 0) return SIZE{m_cxyFixed.cx, 24};
  return m_cxyFixed;
}

void CComboUI::SetPos(RECT rc, bool bNeedInvalidate) {
  // The items live in the drop-down, not in the box.
  CControlUI::SetPos(rc, bNeedInvalidate);
}

CControlUI* CComboUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  // A hit test must find the box itself, because the items have no place in it. Other searches
  // still go down into the items.
  if (uFlags & UIFIND_HITTEST) return CControlUI::FindControl(Proc, pData, uFlags);
  return CContainerUI::FindControl(Proc, pData, uFlags);
}

void CComboUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  RECT rc{};
  SIZE sz{};
  DWORD color = 0;
  int n = 0;
  if (name == L"textpadding") {
    if (DuiParse::Rect(pstrValue, rc)) SetTextPadding(rc);
  } else if (name == L"normalimage") SetNormalImage(pstrValue);
  else if (name == L"hotimage") SetHotImage(pstrValue);
  else if (name == L"pushedimage") SetPushedImage(pstrValue);
  else if (name == L"disabledimage") SetDisabledImage(pstrValue);
  else if (name == L"dropboxsize") {
    if (DuiParse::Size(pstrValue, sz)) SetDropBoxSize(sz);
  } else if (name == L"itemfont") {
    // The item settings go into m_ListInfo, which a pop-up copies when it is created, so a change
    // shows in the list at the next opening. Text colour and font also serve the box itself.
    if (DuiParse::Int(pstrValue, n)) m_ListInfo.nFont = n;
  } else if (name == L"itemtextcolor" || name == L"textcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwTextColor = color;
  } else if (name == L"itemselectedbkcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwSelectedBkColor = color;
  } else if (name == L"itemhotbkcolor") {
    if (DuiParse::Color(pstrValue, color)) m_ListInfo.dwHotBkColor = color;
  } else if (name == L"itemtextpadding") {
    if (DuiParse::Rect(pstrValue, rc)) m_ListInfo.rcTextPadding = rc;
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}

// Calls CControlUI and not the container, so the items are not painted inside the box.
void CComboUI::DoPaint(cairo_t* cr, const RECT& rcPaint) { CControlUI::DoPaint(cr, rcPaint); }

// A missing image lets the next test try: a pushed, hot box without a pushed image shows the hot
// one, and the normal one comes last.
void CComboUI::PaintStatusImage(cairo_t* cr) {
  if (!IsEnabled() && !m_sDisabledImage.IsEmpty() && DrawImage(cr, m_sDisabledImage)) return;
  if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedImage.IsEmpty() && DrawImage(cr, m_sPushedImage)) return;
  if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty() && DrawImage(cr, m_sHotImage)) return;
  if (!m_sNormalImage.IsEmpty()) DrawImage(cr, m_sNormalImage);
}

void CComboUI::PaintText(cairo_t* cr) {
  const CDuiString text = GetText();
  if (text.IsEmpty()) return;
  RECT rc = m_rcItem;
  rc.left += m_rcTextPadding.left;
  rc.right -= m_rcTextPadding.right;
  rc.top += m_rcTextPadding.top;
  rc.bottom -= m_rcTextPadding.bottom;
  const DWORD color = IsEnabled() ? m_ListInfo.dwTextColor : m_ListInfo.dwDisabledTextColor;
  CRenderEngine::DrawText(cr, m_pManager, rc, text, color, m_ListInfo.nFont, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}
