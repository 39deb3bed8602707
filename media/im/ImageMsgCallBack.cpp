#include "media/im/ImageMsgCallBack.h"

#include "app/text/TextConversions.h"
#include "platform/win32/synchapi.h"

void ImageMsgCallBack::OnSuccess() { OutputDebugStringW(L"\r\nRecvImageMsgCallBack Success!"); }

void ImageMsgCallBack::OnError(int, const std::string& desc) { OutputDebugStringW(WidenString(desc).c_str()); }
