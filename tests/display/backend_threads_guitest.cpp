// The display backend's rules across threads and window trees: workers read the host table under
// its lock, hot keys registered from a worker give the grab's own result and go with their
// window, a window that changes between top level and child keeps its children on screen.
#include "tests/display/DisplayTestSupport.h"

#include <X11/Xlib.h>
#include <cairo.h>
#include <gdk/gdkx.h>

#include <atomic>
#include <thread>

#include "platform/win32/CairoDC.h"

using namespace displaytest;

namespace {

class BackendThreadsTest : public DisplayTest {};

// A second X client, holding its own grabs.
struct OtherClient {
  Display* dpy = XOpenDisplay(nullptr);
  static inline int errors = 0;
  static int OnError(Display*, XErrorEvent*) {
    ++errors;
    return 0;
  }
  ~OtherClient() {
    if (dpy) XCloseDisplay(dpy);
  }
  // True when this client could grab the key (nobody else holds it).
  bool Grab(KeySym sym) {
    errors = 0;
    auto old = XSetErrorHandler(OnError);
    const int code = XKeysymToKeycode(dpy, sym);
    XGrabKey(dpy, code, 0, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync);
    XSync(dpy, False);
    XSetErrorHandler(old);
    return errors == 0;
  }
  void Ungrab(KeySym sym) {
    XUngrabKey(dpy, XKeysymToKeycode(dpy, sym), 0, DefaultRootWindow(dpy));
    XSync(dpy, False);
  }
};

// Runs body on a worker while the test thread pumps the GTK loop, which the worker's calls need.
void OnWorker(const std::function<void()>& body) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    body();
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 10000));
  worker.join();
}

}  // namespace

TEST_F(BackendThreadsTest, WindowFromPointOnAWorkerWhileWindowsComeAndGo) {
  RecordingWindow stay;
  ASSERT_TRUE(stay.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(stay.hwnd); }));
  std::atomic<bool> stop{false};
  std::atomic<int> found{0};
  std::thread reader([&] {
    while (!stop) {
      if (WindowFromPoint(POINT{150, 150}) == stay.hwnd) ++found;
      GetDC(stay.hwnd);  // off the GTK thread: no context, and no unlocked read of the table
    }
  });
  for (int i = 0; i < 40; ++i) {
    RecordingWindow w;
    w.Create(WS_POPUP | WS_VISIBLE, RECT{400, 400, 450, 450});
    PumpOnce();
  }
  stop = true;
  reader.join();
  EXPECT_GT(found.load(), 0);
}

TEST_F(BackendThreadsTest, HotKeyFromAWorkerGivesTheGrabsResultAndGoesWithItsWindow) {
  OtherClient other;
  ASSERT_NE(other.dpy, nullptr);
  ASSERT_TRUE(other.Grab(XK_F9));  // the other client holds F9
  OnWorker([] {
    RecordingWindow w;
    ASSERT_TRUE(w.Create(WS_POPUP, RECT{0, 0, 10, 10}));
    EXPECT_FALSE(RegisterHotKey(w.hwnd, 1, 0, VK_F9)) << "the other client's grab wins";
    EXPECT_TRUE(RegisterHotKey(w.hwnd, 2, 0, VK_F10));
    // w is destroyed here, on its own thread, without UnregisterHotKey.
  });
  other.Ungrab(XK_F9);
  Settle();
  EXPECT_TRUE(other.Grab(XK_F10)) << "the destroyed window's grab was released";
  other.Ungrab(XK_F10);
}

TEST_F(BackendThreadsTest, ChildrenStayOnScreenWhenTheirParentBecomesAChild) {
  RecordingWindow outer, middle, inner;
  ASSERT_TRUE(outer.Create(WS_POPUP | WS_VISIBLE, RECT{500, 300, 800, 500}));
  ASSERT_TRUE(middle.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}));
  inner.handler = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    cairo_t* cr = CairoOfDC(BeginPaint(hwnd, &ps));
    if (cr) {
      cairo_set_source_rgb(cr, 0, 1, 0);
      cairo_paint(cr);
    }
    EndPaint(hwnd, &ps);
    return 0;
  };
  ASSERT_TRUE(inner.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, middle.hwnd));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(outer.hwnd) && IsOnScreen(middle.hwnd); }));

  // The top-level middle window becomes a child of outer at (20, 20) of its client area.
  SetWindowLongPtrW(middle.hwnd, GWL_STYLE, WS_CHILD | WS_VISIBLE);
  SetParent(middle.hwnd, outer.hwnd);
  SetWindowPos(middle.hwnd, nullptr, 20, 20, 200, 150, SWP_NOZORDER);
  GtkWidget* innerWidget = Backend()->ClientWidget(inner.hwnd);
  ASSERT_NE(innerWidget, nullptr);
  EXPECT_EQ(gtk_widget_get_parent(innerWidget), Backend()->ClientWidget(middle.hwnd));
  InvalidateRect(inner.hwnd, nullptr, TRUE);
  // inner's client area: outer (500,300) + middle (20,20) + inner (10,10).
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(545, 345) == 0x00FF00; }))
      << "the child's widget went with the old host";
}
