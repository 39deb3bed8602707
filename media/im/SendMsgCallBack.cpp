#include "media/im/SendMsgCallBack.h"

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "platform/win32/CString.h"
#include "platform/win32/synchapi.h"

void SendMsgCallBack::OnError(int code, const std::string& desc) {
  CString line;
  line.Format(L"SendMsgCallBack Error! code = <%d> desc = %s", code, WidenString(desc).c_str());
  WriteLog(line, 1);
  OutputDebugStringW(line);
}
