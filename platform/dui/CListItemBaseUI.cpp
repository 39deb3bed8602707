#include "platform/dui/CListItemBaseUI.h"

#include <cwchar>

#include "platform/dui/CHorizontalLayoutUI.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

template <class TBase>
void* CListItemBaseUI<TBase>::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
  return TBase::GetInterface(pstrName);
}

template <class TBase>
void CListItemBaseUI<TBase>::SetOwner(CControlUI* pOwner) {
  m_pOwner = pOwner ? static_cast<IListOwnerUI*>(pOwner->GetInterface(L"IListOwner")) : nullptr;
}

template <class TBase>
bool CListItemBaseUI<TBase>::Select(bool bSelect) {
  if (!this->IsEnabled()) return false;
  if (bSelect == m_bSelected) return true;
  m_bSelected = bSelect;
  if (bSelect && m_pOwner) m_pOwner->SelectItem(m_iIndex);
  this->Invalidate();
  return true;
}

template <class TBase>
bool CListItemBaseUI<TBase>::Activate() {
  if (!CControlUI::Activate()) return false;
  if (this->m_pManager) this->m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMACTIVATE);
  return true;
}

template <class TBase>
void CListItemBaseUI<TBase>::SetVisible(bool bVisible) {
  TBase::SetVisible(bVisible);
  if (!this->IsVisible() && m_bSelected) {
    m_bSelected = false;
    if (m_pOwner) m_pOwner->SelectItem(-1);
  }
}

template <class TBase>
void CListItemBaseUI<TBase>::DoEvent(TEventUI& event) {
  if (!this->IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (m_pOwner) m_pOwner->DoEvent(event);
    else TBase::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_DBLCLICK:
      if (this->IsEnabled()) {
        Activate();
        this->Invalidate();
      }
      return;
    case UIEVENT_KEYDOWN:
      if (this->IsEnabled() && event.chKey == VK_RETURN) {
        Activate();
        this->Invalidate();
        return;
      }
      break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
      if (this->IsEnabled()) {
        if (this->m_pManager) this->m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMCLICK);
        Select();
        this->Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP:
      return;
    case UIEVENT_MOUSEENTER:
      if (this->IsEnabled()) {
        m_uButtonState |= UISTATE_HOT;
        this->Invalidate();
      }
      return;
    case UIEVENT_MOUSELEAVE:
      m_uButtonState &= ~UISTATE_HOT;
      this->Invalidate();
      return;
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
    case UIEVENT_TIMER:
      CControlUI::DoEvent(event);
      return;
    default:
      break;
  }
  if (m_pOwner) m_pOwner->DoEvent(event);
  else TBase::DoEvent(event);
}

template <class TBase>
void CListItemBaseUI<TBase>::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  bool b = false;
  if (std::wcscmp(pstrName, L"selected") == 0) {
    if (DuiParse::Bool(pstrValue, b) && b) Select();
  } else {
    TBase::SetAttribute(pstrName, pstrValue);
  }
}

template <class TBase>
void CListItemBaseUI<TBase>::PaintItemBk(cairo_t* cr) {
  const TListInfoUI* info = m_pOwner ? m_pOwner->GetListInfo() : nullptr;
  if (!info) return;
  DWORD color = info->dwBkColor;
  if (m_bSelected) color = info->dwSelectedBkColor;
  else if (m_uButtonState & UISTATE_HOT) color = info->dwHotBkColor;
  const RECT& rc = this->m_rcItem;
  if (color) CRenderEngine::DrawColor(cr, rc, color);
  if (info->dwLineColor)
    CRenderEngine::DrawColor(cr, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, info->dwLineColor);
}

// The two kinds of item there are; their headers declare these instantiations.
template class CListItemBaseUI<CControlUI>;
template class CListItemBaseUI<CHorizontalLayoutUI>;
