// Routes notifications to handlers by type, and to "virtual windows" named in the notification.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/dui/UIDefine.h"

class CNotifyPump {
 public:
  using Handler = std::function<void(TNotifyUI&)>;

  bool AddVirtualWnd(CDuiString strName, CNotifyPump* pObject);
  bool RemoveVirtualWnd(CDuiString strName);
  // Handlers for one notification type ("click", ...), run in the order added.
  void AddNotifyHandler(LPCTSTR pstrType, Handler handler);
  void NotifyPump(TNotifyUI& msg);
  bool LoopDispatch(TNotifyUI& msg);

 protected:
  ~CNotifyPump() = default;

 private:
  std::map<CDuiString, CNotifyPump*> m_virtualWnds;
  std::map<CDuiString, std::vector<Handler>> m_handlers;
};
