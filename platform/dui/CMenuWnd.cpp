#include "platform/dui/CMenuWnd.h"

#include <algorithm>

#include "platform/dui/CDialogBuilder.h"
#include "platform/dui/CMenuElementUI.h"
#include "platform/dui/CMenuUI.h"

CMenuWnd::CMenuWnd() = default;
CMenuWnd::~CMenuWnd() = default;

bool CMenuWnd::Init(CMenuElementUI* pOwner, LPCTSTR xml, POINT point, CPaintManagerUI* pMainPaintManager,
                    std::map<CDuiString, bool>* pMenuCheckInfo, DWORD dwAlignment) {
  m_pOwner = pOwner;
  m_sXml = xml;
  m_ptBase = point;
  m_pMainPaintManager = pMainPaintManager;
  m_pCheckInfo = pMenuCheckInfo;
  m_dwAlignment = dwAlignment;
  HWND owner = pMainPaintManager ? pMainPaintManager->GetPaintWindow() : nullptr;
  if (!RegisterWindowClass()) {
    delete this;  // no window will ever end this object
    return false;
  }
  // A window that fails in WM_CREATE gets its final message, which deletes this object.
  if (!Create(owner, L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, point.x, point.y, 0, 0)) return false;
  ResizeMenu();
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::SetFocus(m_hWnd);
  return true;
}

LRESULT CMenuWnd::OnCreate() {
  m_pm.Init(m_hWnd);
  CDialogBuilder builder;
  CControlUI* root = builder.Create(m_sXml, nullptr, nullptr, &m_pm);
  if (!root) return -1;
  m_pm.AttachDialog(root);
  m_pLayout = static_cast<CMenuUI*>(root->GetInterface(L"Menu"));
  if (!m_pLayout) m_pLayout = static_cast<CMenuUI*>(m_pm.FindSubControlByClass(root, L"MenuUI"));
  if (!m_pLayout) return -1;
  m_pm.AddNotifier(this);
  m_nWidth = m_pm.GetInitSize().cx > 0 ? m_pm.GetInitSize().cx : std::max(120, m_pLayout->GetFixedWidth());
  if (m_pCheckInfo) {
    for (const auto& [name, checked] : *m_pCheckInfo) CheckMenuItem(name, checked);
  }
  return 0;
}

bool CMenuWnd::EnableMenuItem(LPCTSTR pstrName, bool bEnable) {
  CControlUI* item = m_pLayout ? m_pm.FindSubControlByName(m_pLayout, pstrName) : nullptr;
  if (!item || !item->GetInterface(L"MenuElement")) return false;
  item->SetEnabled(bEnable);
  return true;
}

bool CMenuWnd::CheckMenuItem(LPCTSTR pstrName, bool bCheck) {
  CControlUI* item = m_pLayout ? m_pm.FindSubControlByName(m_pLayout, pstrName) : nullptr;
  auto* element = item ? static_cast<CMenuElementUI*>(item->GetInterface(L"MenuElement")) : nullptr;
  if (!element) return false;
  element->SetChecked(bCheck);
  return true;
}

void CMenuWnd::ResizeMenu() {
  if (!m_pLayout || !::IsWindow(m_hWnd)) return;
  const int height = std::max(1, m_pLayout->GetItemsHeight());
  const int width = m_nWidth;
  int x = m_ptBase.x, y = m_ptBase.y;
  if (m_dwAlignment & eMenuAlignment_Right) x -= width;
  if (m_dwAlignment & eMenuAlignment_Bottom) y -= height;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
  m_pm.SetClientSize(width, height);
  m_pm.UpdateLayout();
}

void CMenuWnd::Choose(CMenuElementUI* pItem) {
  if (m_bChosen) return;
  m_bChosen = true;
  const CDuiString name = pItem->GetName();
  if (m_pMainPaintManager) {
    m_pMainPaintManager->SendNotify(m_pMainPaintManager->GetRoot(), DUI_MSGTYPE_MENU, reinterpret_cast<WPARAM>(&name),
                                    pItem->GetChecked() ? 1 : 0);
    // The text lives for the send only: an owner that ignores the message leaks nothing.
    if (HWND owner = m_pMainPaintManager->GetPaintWindow()) {
      CDuiString sent(name);
      ::SendMessageW(owner, WM_MENUCLICK, reinterpret_cast<WPARAM>(&sent), pItem->GetChecked() ? 1 : 0);
    }
  }
  Close();
}

void CMenuWnd::Notify(TNotifyUI& msg) {
  if (msg.sType != DUI_MSGTYPE_CLICK || !msg.pSender) return;
  if (auto* item = static_cast<CMenuElementUI*>(msg.pSender->GetInterface(L"MenuElement"))) Choose(item);
}

LRESULT CMenuWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE:
      return OnCreate();
    case WM_KILLFOCUS:
      // a click elsewhere closes the menu
      if (!m_bChosen && reinterpret_cast<HWND>(wParam) != m_hWnd) Close();
      break;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        Close();
        return 0;
      }
      break;
    default:
      break;
  }
  LRESULT lRes = 0;
  if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void CMenuWnd::OnFinalMessage(HWND) {
  m_pm.RemoveNotifier(this);
  m_pm.Init(nullptr);
  delete this;
}
