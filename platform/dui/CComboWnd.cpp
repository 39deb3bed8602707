/*
 * Shows a combo's items as a list in a pop-up window and hands the pick back to the combo. Init
 * places the window, OnCreate fills it with copies of the items, and a click or Return leads to
 * Choose, which selects in the owner and closes. The object deletes itself, in OnFinalMessage or
 * on a failed Init, so it must come from new.
 */
#include "platform/dui/CComboWnd.h"

#include <algorithm>

#include "platform/dui/CComboUI.h"
#include "platform/dui/CListHeaderUI.h"
#include "platform/dui/CListLabelElementUI.h"
#include "platform/dui/CListUI.h"

bool CComboWnd::Init(CComboUI* pOwner) {
  m_pOwner = pOwner;
  CPaintManagerUI* ownerPm = pOwner->GetManager();
  HWND ownerWnd = ownerPm ? ownerPm->GetPaintWindow() : nullptr;
  if (!ownerWnd || !RegisterWindowClass()) {
    // No window exists yet, so no final message will come to delete the object.
    delete this;
    return false;
  }
  const RECT& rc = pOwner->GetPos();
  POINT origin{rc.left, rc.bottom};
  ::ClientToScreen(ownerWnd, &origin);
  const SIZE box = pOwner->GetDropBoxSize();
  int height = 0;
  for (int i = 0; i < pOwner->GetCount(); ++i)
    if (pOwner->GetItemAt(i)->IsVisible()) height += pOwner->GetItemAt(i)->EstimateSize(SIZE{0, 0}).cy;
  // The extra 2 matches the inset of 1 above and below. With a limit of 150, three items of 24
  // give 74, while ten give 242 and are cut to 150.
  height = std::max(1, std::min<int>(height + 2, box.cy > 0 ? box.cy : 150));
  const int width = box.cx > 0 ? box.cx : rc.right - rc.left;
  // A window that fails in WM_CREATE gets its final message, which deletes this object.
  if (!Create(ownerWnd, L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, origin.x, origin.y, width, height)) return false;
  m_pm.SetClientSize(width, height);
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::SetFocus(m_hWnd);
  return true;
}

LRESULT CComboWnd::OnCreate() {
  m_pm.Init(m_hWnd);
  m_pList = new CListUI;
  m_pList->GetHeader()->SetVisible(false);
  m_pList->SetBkColor(0xFFFFFFFF);
  m_pList->SetBorderColor(0xFF808080);
  m_pList->SetBorderSize(1);
  m_pList->SetInset(RECT{1, 1, 1, 1});
  m_pList->EnableScrollBar(true);
  *m_pList->GetListInfo() = *m_pOwner->GetListInfo();
  // Hidden and disabled items are copied too, so that an index in this list means the same item in
  // the owner.
  for (int i = 0; i < m_pOwner->GetCount(); ++i) {
    CControlUI* source = m_pOwner->GetItemAt(i);
    auto* row = new CListLabelElementUI;
    row->SetText(source->GetText());
    row->SetToolTip(source->GetToolTip());
    row->SetFixedHeight(source->EstimateSize(SIZE{0, 0}).cy);
    row->SetEnabled(source->IsEnabled());
    row->SetVisible(source->IsVisible());
    m_pList->Add(row);
  }
  m_pm.AttachDialog(m_pList);
  m_pm.AddNotifier(this);
  const int current = m_pOwner->GetCurSel();
  if (current >= 0) {
    if (auto* item = static_cast<IListItemUI*>(m_pList->GetItemAt(current)->GetInterface(L"ListItem"))) item->Select(true);
  }
  return 0;
}

void CComboWnd::Choose(int index) {
  // Lets a single choice through. The flag is set before SelectItem takes the focus, so that a
  // resulting WM_KILLFOCUS does not close the window a second time. A negative index just closes.
  if (m_bChosen) return;
  m_bChosen = true;
  if (m_pOwner && index >= 0) m_pOwner->SelectItem(index, true);
  Close();
}

void CComboWnd::Notify(TNotifyUI& msg) {
  if (!msg.pSender) return;
  if (msg.sType == DUI_MSGTYPE_ITEMCLICK) {
    if (auto* item = static_cast<IListItemUI*>(msg.pSender->GetInterface(L"ListItem"))) Choose(item->GetIndex());
  }
}

LRESULT CComboWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE:
      return OnCreate();
    case WM_KILLFOCUS:
      if (!m_bChosen && reinterpret_cast<HWND>(wParam) != m_hWnd) Close();
      break;
    case WM_KEYDOWN:
      // Closes without touching the owner's choice.
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        Close();
        return 0;
      }
      if (wParam == static_cast<WPARAM>(VK_RETURN) && m_pList) {
        Choose(m_pList->GetCurSel());
        return 0;
      }
      // Gives the list the focus before the key is passed on below, so that the first key press
      // already reaches it.
      if (m_pList && m_pm.GetFocus() == nullptr) m_pm.SetFocus(m_pList);
      break;
    default:
      break;
  }
  LRESULT lRes = 0;
  if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void CComboWnd::OnFinalMessage(HWND) {
  // The owner forgets this pointer first; after the delete nothing here may be used.
  if (m_pOwner) m_pOwner->DropDownClosed(this);
  m_pm.RemoveNotifier(this);
  m_pm.Init(nullptr);
  delete this;
}
