/*
 * Turns the login outcome into a posted message, so the SDK's thread never waits for the window's
 * thread.
 */
#include "media/av/LoginCallBack.h"

#include "app/text/TextConversions.h"
#include "classroom/WindowMessages.h"
#include "media/av/VideoViewWindow.h"

void LoginCallBack::OnSuccess() {
  if (HWND window = GetVideoViewWindow()) PostMessageW(window, WM_CLASS_AV_LOGIN_RESULT, 0, 0);
}

void LoginCallBack::OnError(int code, const std::string& desc) {
  HWND window = GetVideoViewWindow();
  if (!window) return;
  auto* result = new LoginResult{code, WidenString(desc)};
  // A refused post has no receiver to delete the result, so it is freed here.
  if (!PostMessageW(window, WM_CLASS_AV_LOGIN_RESULT, 1, reinterpret_cast<LPARAM>(result))) delete result;
}
