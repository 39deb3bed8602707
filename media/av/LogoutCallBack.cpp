/*
 * Posts the logout outcome as a bare number; the error text is dropped, so the receiver has
 * nothing to free.
 */
#include "media/av/LogoutCallBack.h"

#include "classroom/WindowMessages.h"
#include "media/av/VideoViewWindow.h"

void LogoutCallBack::OnSuccess() {
  if (HWND window = GetVideoViewWindow()) PostMessageW(window, WM_CLASS_AV_LOGOUT_RESULT, 0, 0);
}

void LogoutCallBack::OnError(int code, const std::string&) {
  if (HWND window = GetVideoViewWindow())
    PostMessageW(window, WM_CLASS_AV_LOGOUT_RESULT, static_cast<WPARAM>(code), static_cast<LPARAM>(code));
}
