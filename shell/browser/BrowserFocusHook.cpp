#include "shell/browser/BrowserFocusHook.h"

#include "platform/cef/CefBrowserHost.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/ClassroomWindowLink.h"

namespace client {

// The engine's UI thread is the main thread here, which owns every window: only messages to a
// browser's own window count, and only while the classroom window lives.
LRESULT CALLBACK BrowserFocusHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (g_browserWindow && code == HC_ACTION && sent && classroom_link::IsAlive() && CefIsBrowserWindow(sent->hwnd)) {
    if (sent->message == WM_SETFOCUS) {
      if (!classroom_link::RaisedOnBrowserFocus() && g_downloadInProgress.load() == 0) {
        const HWND classroom = classroom_link::WindowHandle();
        ::SetWindowPos(classroom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        ::SetWindowPos(classroom, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        classroom_link::SetRaisedOnBrowserFocus(true);
      }
    } else if (sent->message == WM_KILLFOCUS) {
      classroom_link::SetRaisedOnBrowserFocus(false);
    }
  }
  return CallNextHookEx(g_callWndProcHook, code, wParam, lParam);
}

}  // namespace client
