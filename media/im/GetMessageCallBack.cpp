#include "media/im/GetMessageCallBack.h"

#include "app/Globals.h"
#include "media/im/MessageManager.h"

void GetMessageCallBack::OnNewMessage(const std::vector<TIMMessage>& msgs) {
  if (!g_receiveRunning) return;
  g_messageManager.AppendRawMessages(msgs);
}
