// Under a real window manager (openbox, started by the test before any window exists): the close
// button of a window disabled behind a blocking popup only brings the popup up.
#include "tests/display/DisplayTestSupport.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace displaytest;

namespace {

class WindowManagerTest : public DisplayTest {};

}  // namespace

TEST_F(WindowManagerTest, CloseButtonOfADisabledOwnerRaisesItsPopupUnderAWindowManager) {
  if (access("/usr/bin/openbox", X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
  const pid_t wm = fork();
  if (wm == 0) {
    execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(wm, 0);
  ASSERT_TRUE(PumpUntil([] { return Backend()->HasWindowManager(); }, 10000)) << "openbox did not start";

  RecordingWindow owner, popup;
  ASSERT_TRUE(owner.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 600, 500}));
  ASSERT_TRUE(popup.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{200, 200, 400, 300}, owner.hwnd));
  EnableWindow(owner.hwnd, FALSE);
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(owner.hwnd); }));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(popup.hwnd); }));
  SetActiveWindow(owner.hwnd);
  Settle();

  // What the window manager's close button sends: WM_DELETE_WINDOW to the owner.
  Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = XWindowOf(owner.hwnd);
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, XWindowOf(owner.hwnd), False, NoEventMask, &ev);
  XFlush(dpy);
  Settle(300);
  EXPECT_TRUE(IsWindow(owner.hwnd));
  EXPECT_EQ(owner.Count(WM_CLOSE), 0);
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == popup.hwnd; }));

  // Enabled again, the same close request is WM_CLOSE.
  EnableWindow(owner.hwnd, TRUE);
  XSendEvent(dpy, XWindowOf(owner.hwnd), False, NoEventMask, &ev);
  XFlush(dpy);
  EXPECT_TRUE(PumpUntil([&] { return owner.Count(WM_CLOSE) == 1; }));

  kill(wm, SIGTERM);
  waitpid(wm, nullptr, 0);
}
