#include "platform/dui/CNotifyPump.h"

bool CNotifyPump::AddVirtualWnd(CDuiString strName, CNotifyPump* pObject) {
  if (!pObject || m_virtualWnds.count(strName)) return false;
  m_virtualWnds[strName] = pObject;
  return true;
}

bool CNotifyPump::RemoveVirtualWnd(CDuiString strName) { return m_virtualWnds.erase(strName) > 0; }

void CNotifyPump::AddNotifyHandler(LPCTSTR pstrType, Handler handler) {
  m_handlers[CDuiString(pstrType)].push_back(std::move(handler));
}

void CNotifyPump::NotifyPump(TNotifyUI& msg) {
  if (!msg.sVirtualWnd.IsEmpty()) {
    auto it = m_virtualWnds.find(msg.sVirtualWnd);
    if (it != m_virtualWnds.end()) {
      it->second->LoopDispatch(msg);
      return;
    }
  }
  LoopDispatch(msg);
}

bool CNotifyPump::LoopDispatch(TNotifyUI& msg) {
  auto it = m_handlers.find(msg.sType);
  if (it == m_handlers.end()) return false;
  const auto handlers = it->second;  // a handler may add others
  for (const auto& handler : handlers) handler(msg);
  return !handlers.empty();
}
