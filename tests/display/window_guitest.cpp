// The display backend under a real X server: windows on screen, geometry, painting, input.
#include "tests/display/DisplayTestSupport.h"

#include <cairo.h>

#include "platform/win32/CairoDC.h"

using namespace displaytest;

namespace {

// Reads the position from GDK and not from the window model, so a test can hold the two against
// each other. An origin of (50, 60) and a size of 400 by 300 give {50, 60, 450, 360}: right and
// bottom lie just outside, as in Win32.
RECT ScreenRectOfClient(HWND hwnd) {
  GdkWindow* w = gtk_widget_get_window(Backend()->ClientWidget(hwnd));
  gint x = 0, y = 0;
  gdk_window_get_origin(w, &x, &y);
  return RECT{x, y, x + gdk_window_get_width(w), y + gdk_window_get_height(w)};
}

// Compares edge by edge, so a failure names the edge that is off and the others are still checked.
void ExpectRect(const RECT& expected, const RECT& actual) {
  EXPECT_EQ(expected.left, actual.left);
  EXPECT_EQ(expected.top, actual.top);
  EXPECT_EQ(expected.right, actual.right);
  EXPECT_EQ(expected.bottom, actual.bottom);
}

// Shows a top-level window and waits until it is on screen with the keyboard.
void ShowActive(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOWNORMAL);
  // The focus is asked of the X server because synthetic keys go to the X window that holds it;
  // the model's own idea of the active window would not be enough. A failed ASSERT leaves only
  // this helper, not the calling test.
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(hwnd) && FocusedXWindow() == XWindowOf(hwnd); }));
  Settle();
}

class WindowTest : public DisplayTest {};

}  // namespace

TEST_F(WindowTest, ShowAndHideMapAndUnmapTheWindow) {
  RecordingWindow w;
  // Without WS_VISIBLE the window exists in the model but must stay unmapped until ShowWindow.
  ASSERT_TRUE(w.Create(WS_POPUP, RECT{100, 100, 300, 250}));
  Settle();
  EXPECT_FALSE(IsOnScreen(w.hwnd));
  ShowWindow(w.hwnd, SW_SHOW);
  // Mapping is finished by the X server some time after the call, so the screen state is polled
  // while events are pumped.
  EXPECT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  EXPECT_TRUE(IsWindowVisible(w.hwnd));
  ShowWindow(w.hwnd, SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return !IsOnScreen(w.hwnd); }));
  EXPECT_FALSE(IsWindowVisible(w.hwnd));
  // Hidden just before, the window must come back on screen without becoming the active one.
  ShowWindow(w.hwnd, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  EXPECT_NE(GetActiveWindow(), w.hwnd);
}

TEST_F(WindowTest, MinimizeAndRestoreWithoutWindowManager) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  ShowWindow(w.hwnd, SW_MINIMIZE);
  // The model changes within the call and is checked at once; the unmapping on the X server
  // follows later and is waited for.
  EXPECT_TRUE(IsIconic(w.hwnd));
  EXPECT_TRUE(PumpUntil([&] { return !IsOnScreen(w.hwnd); }));
  ShowWindow(w.hwnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w.hwnd));
  EXPECT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  ShowWindow(w.hwnd, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(w.hwnd));
  RECT work{};
  MONITORINFO info;
  GetMonitorInfoW(MonitorFromWindow(w.hwnd, MONITOR_DEFAULTTOPRIMARY), &info);
  work = info.rcWork;
  // A popup without a caption has no frame, so its client widget is as wide as the whole window
  // and must reach the width of the work area.
  EXPECT_TRUE(PumpUntil([&] { RECT r = ScreenRectOfClient(w.hwnd); return r.right - r.left == work.right - work.left; }));
}

TEST_F(WindowTest, GeometryRoundTripsBetweenModelAndScreen) {
  RecordingWindow top, child;
  ASSERT_TRUE(top.Create(WS_POPUP | WS_VISIBLE, RECT{50, 60, 450, 360}));
  ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, RECT{10, 20, 110, 70}, top.hwnd));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(top.hwnd); }));
  // Each row is applied through the model and read back from model and screen. The rows run one
  // after another on the same two windows, so each also tests the move away from the row before
  // it.
  struct Case {
    RECT top;
    RECT child;  // in the top window's client area
  } cases[] = {
      {{50, 60, 450, 360}, {10, 20, 110, 70}},
      {{200, 150, 520, 390}, {0, 0, 320, 40}},
      {{0, 0, 640, 480}, {300, 200, 340, 230}},
  };
  for (const auto& c : cases) {
    // MoveWindow takes a size, not the far corner: {200, 150, 520, 390} is passed as 200, 150,
    // 320, 240.
    MoveWindow(top.hwnd, c.top.left, c.top.top, c.top.right - c.top.left, c.top.bottom - c.top.top, TRUE);
    MoveWindow(child.hwnd, c.child.left, c.child.top, c.child.right - c.child.left, c.child.bottom - c.child.top, TRUE);
    // The child's screen position depends on both moves, so waiting for it covers parent and
    // child. In the third row its left edge must reach 0 + 300 = 300 with a width of 40.
    ASSERT_TRUE(PumpUntil([&] {
      RECT r = ScreenRectOfClient(child.hwnd);
      return r.left == c.top.left + c.child.left && r.right - r.left == c.child.right - c.child.left;
    }));
    RECT model{};
    GetWindowRect(top.hwnd, &model);
    ExpectRect(c.top, model);
    // Holds because a plain popup has no frame: window rectangle and client area are the same.
    ExpectRect(model, ScreenRectOfClient(top.hwnd));
    // GetWindowRect answers in screen coordinates for a child too, so the value compares directly
    // with the origin GDK reports.
    GetWindowRect(child.hwnd, &model);
    ExpectRect(model, ScreenRectOfClient(child.hwnd));
    RECT client{};
    GetClientRect(child.hwnd, &client);
    // A client rectangle starts at (0, 0), so its right edge is the width.
    EXPECT_EQ(c.child.right - c.child.left, client.right);
    // In the first row (5, 7) in the child becomes 50 + 10 + 5 = 65 and 60 + 20 + 7 = 87 on the
    // screen. ScreenToClient then takes that same point into the parent's client area, which gives
    // (15, 27).
    POINT p{5, 7};
    ClientToScreen(child.hwnd, &p);
    EXPECT_EQ(c.top.left + c.child.left + 5, p.x);
    EXPECT_EQ(c.top.top + c.child.top + 7, p.y);
    ScreenToClient(top.hwnd, &p);
    EXPECT_EQ(c.child.left + 5, p.x);
    EXPECT_EQ(c.child.top + 7, p.y);
  }
}

TEST_F(WindowTest, MoveFromOutsideReachesTheModel) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  // As a window manager or the user would: behind the model's back.
  gdk_window_move_resize(gtk_widget_get_window(Backend()->TopLevelWidget(w.hwnd)), 220, 230, 260, 180);
  // The model learns of the move only when the X server's event is handled. Width and height
  // become edges: 220 + 260 = 480 and 230 + 180 = 410.
  EXPECT_TRUE(PumpUntil([&] {
    RECT r{};
    GetWindowRect(w.hwnd, &r);
    return r.left == 220 && r.top == 230 && r.right == 480 && r.bottom == 410;
  }));
  const MSG* size = w.Last(WM_SIZE);
  ASSERT_NE(size, nullptr);
  // WM_SIZE carries the client width in the low word and the height in the high word, so a resize
  // from outside must be reported with the new size and not just stored.
  EXPECT_EQ(MAKELPARAM(260, 180), size->lParam);
}

TEST_F(WindowTest, PaintingGoesToTheScreen) {
  RecordingWindow w;
  int paints = 0;
  double red = 1.0;
  // Set before Create, so the first WM_PAINT already comes here. It captures red by reference: the
  // test changes the colour later without a new handler.
  w.handler = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    cairo_t* cr = CairoOfDC(BeginPaint(hwnd, &ps));
    EXPECT_NE(cr, nullptr);
    if (cr) {
      cairo_set_source_rgb(cr, red, 0, 1.0 - red);
      cairo_paint(cr);
    }
    // Runs even when there was no cairo context, because each BeginPaint needs its EndPaint.
    EndPaint(hwnd, &ps);
    ++paints;
    return 0;
  };
  ASSERT_TRUE(w.Create(WS_POPUP | WS_VISIBLE, RECT{300, 300, 400, 380}));
  // (350, 340) is the middle of the window {300, 300, 400, 380}. With red at 1.0 the fill is pure
  // red, with 0.0 pure blue.
  ASSERT_TRUE(PumpUntil([&] { return paints > 0 && ScreenPixel(350, 340) == 0xFF0000; }));
  red = 0.0;
  // Changing the variable paints nothing by itself; the invalidation brings the next WM_PAINT,
  // which reads the new value.
  InvalidateRect(w.hwnd, nullptr, TRUE);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(350, 340) == 0x0000FF; }));
}

TEST_F(WindowTest, MouseInputBecomesMessagesInClientCoordinates) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP | WS_VISIBLE, RECT{200, 200, 500, 400}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  Settle();
  // Screen point (230, 250) less the window's origin (200, 200) gives the client point (30, 50)
  // expected below.
  Click(230, 250);
  const MSG* down = w.Last(WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(30, GET_X_LPARAM(down->lParam));
  EXPECT_EQ(50, GET_Y_LPARAM(down->lParam));
  EXPECT_EQ(MK_LBUTTON, down->wParam & MK_LBUTTON);
  EXPECT_EQ(w.hwnd, GetActiveWindow()) << "a click activates";

  w.messages.clear();
  Click(240, 260);  // far in time from the first click
  // Lets the double-click time run out, so the next press counts as a first click again. The
  // messages up to here are dropped to keep the sequence below exact.
  Pump(500);
  w.messages.clear();
  // Both presses come at one point without a pause, which makes the second one a double click.
  MovePointer(240, 260);
  Button(1, true);
  Button(1, false);
  Button(1, true);
  Button(1, false);
  Settle();
  // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in addition to
  // it.
  EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
            w.Sequence({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}));

  // X numbers the buttons 1 left, 2 middle, 3 right; 4 and 5 are the wheel turned up and down.
  Click(250, 270, 3);
  EXPECT_EQ(1, w.Count(WM_RBUTTONDOWN));
  EXPECT_EQ(1, w.Count(WM_RBUTTONUP));

  Click(260, 280, 4);  // wheel up
  const MSG* wheel = w.Last(WM_MOUSEWHEEL);
  ASSERT_NE(wheel, nullptr);
  // The wheel distance is a signed value in the high word, so it is read through SHORT; without
  // the cast a turn down would look like a large positive number.
  EXPECT_EQ(WHEEL_DELTA, static_cast<SHORT>(HIWORD(wheel->wParam)));
  EXPECT_EQ(260, GET_X_LPARAM(wheel->lParam)) << "screen coordinates";

  MovePointer(300, 300);
  EXPECT_GT(w.Count(WM_MOUSEMOVE), 0);
  // (700, 700) lies outside {200, 200, 500, 400}, so the pointer leaves the window.
  MovePointer(700, 700);
  EXPECT_TRUE(PumpUntil([&] { return w.Count(WM_MOUSELEAVE) > 0; }));
}

TEST_F(WindowTest, KeysBecomeVirtualKeysAndCharacters) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP, RECT{200, 200, 400, 300}));
  ShowActive(w.hwnd);
  // The virtual key names the key and ignores Shift, while the character follows it: XK_a gives
  // 'A' in both of the first rows but types 'a' or 'A'. With Ctrl held, C types the control
  // character 0x43 - 0x40 = 3.
  struct Case {
    unsigned long sym;
    std::vector<unsigned long> modifiers;
    WPARAM vk;
    WPARAM ch;  // 0: no WM_CHAR
  } cases[] = {
      {XK_a, {}, 'A', 'a'},
      {XK_a, {XK_Shift_L}, 'A', 'A'},
      {XK_7, {}, '7', '7'},
      {XK_Return, {}, VK_RETURN, 13},
      {XK_BackSpace, {}, VK_BACK, 8},
      {XK_Escape, {}, VK_ESCAPE, 27},
      {XK_Left, {}, VK_LEFT, 0},
      {XK_F2, {}, VK_F2, 0},
      {XK_c, {XK_Control_L}, 'C', 3},
  };
  for (const auto& c : cases) {
    w.messages.clear();
    Tap(c.sym, c.modifiers);
    bool sawDown = false, sawUp = false;
    WPARAM ch = 0;
    // Modifiers send key messages of their own, so the log is searched for the expected key and
    // not compared whole. The character stays 0 when no WM_CHAR came, which matches the 0 in the
    // table.
    for (const auto& m : w.messages) {
      if (m.message == WM_KEYDOWN && m.wParam == c.vk) sawDown = true;
      if (m.message == WM_KEYUP && m.wParam == c.vk) sawUp = true;
      if (m.message == WM_CHAR) ch = m.wParam;
    }
    EXPECT_TRUE(sawDown) << c.vk;
    EXPECT_TRUE(sawUp) << c.vk;
    EXPECT_EQ(c.ch, ch) << c.vk;
  }
  // Pressed without a release, so the state can be asked while the key is down. The 0x8000 bit
  // means down; VK_SHIFT stands for either Shift key, VK_LSHIFT for the left one alone.
  Key(XK_Shift_L, true);
  Settle();
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  EXPECT_TRUE(GetAsyncKeyState(VK_LSHIFT) & 0x8000);
  Key(XK_Shift_L, false);
  Settle();
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  w.messages.clear();
  // A key pressed with Alt is a system key: it comes as WM_SYSKEYDOWN and must not type a
  // character.
  Tap(XK_x, {XK_Alt_L});
  EXPECT_GT(w.Count(WM_SYSKEYDOWN), 0);
  EXPECT_EQ(0, w.Count(WM_CHAR));
}

// A widget of another layer that takes its own keys (the browser's page view) keeps them only
// until the user clicks one of our controls: then the keys are the window's again.
TEST_F(WindowTest, AClickTakesTheKeysBackFromAPageView) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP, RECT{200, 200, 500, 400}));
  GtkWidget* page = gtk_entry_new();
  // A plain text entry plays the page view; this mark makes it a widget with key input of its own.
  g_object_set_data(G_OBJECT(page), "veko-own-key-input", GINT_TO_POINTER(1));
  gtk_widget_set_size_request(page, 100, 30);
  // The container takes over the entry's floating reference, so the test does not free it.
  gtk_fixed_put(GTK_FIXED(Backend()->ClientWidget(w.hwnd)), page, 0, 0);
  gtk_widget_show(page);
  ShowActive(w.hwnd);
  gtk_widget_grab_focus(page);
  Settle();
  w.messages.clear();
  Tap(XK_a);
  EXPECT_EQ(0, w.Count(WM_CHAR)) << "the page view has the keys";
  // This is (200, 150) in the client area, clear of the 100 by 30 entry in the corner, so the
  // click meets the window itself.
  Click(400, 350);
  w.messages.clear();
  Tap(XK_b);
  const MSG* ch = w.Last(WM_CHAR);
  ASSERT_NE(ch, nullptr) << "the click did not take the keys back";
  EXPECT_EQ(WPARAM{'b'}, ch->wParam);
}

TEST_F(WindowTest, DisabledWindowTakesNoInput) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP, RECT{200, 200, 400, 300}));
  ShowActive(w.hwnd);
  // Disabled only after it was shown and had the keyboard, so missing messages come from the
  // disabling and not from a window that never had the focus.
  EnableWindow(w.hwnd, FALSE);
  w.messages.clear();
  Click(250, 250);
  Tap(XK_a);
  EXPECT_EQ(0, w.Count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, w.Count(WM_KEYDOWN));
  EnableWindow(w.hwnd, TRUE);
  // The same click must arrive now, which proves that the point was right the first time too.
  Click(250, 250);
  EXPECT_EQ(1, w.Count(WM_LBUTTONDOWN));
}

TEST_F(WindowTest, CloseFromTheWindowManagerIsWmClose) {
  RecordingWindow w;
  ASSERT_TRUE(w.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{200, 200, 400, 300}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(w.hwnd); }));
  // GTK treats this like the window manager's close button, so the request takes the same path
  // through the delete event.
  gtk_window_close(GTK_WINDOW(Backend()->TopLevelWidget(w.hwnd)));
  // The test sets no handler, and the default answer to WM_CLOSE is to destroy the window.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(w.hwnd); }));
  EXPECT_EQ(1, w.Count(WM_CLOSE));
  // The handle no longer names a window, so the recorder must not keep it.
  w.hwnd = nullptr;
}

TEST_F(WindowTest, TopmostWindowStaysAboveOthers) {
  RecordingWindow a, b;
  ASSERT_TRUE(a.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300}));
  ASSERT_TRUE(b.Create(WS_POPUP | WS_VISIBLE, RECT{150, 150, 350, 350}));
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(a.hwnd) && IsOnScreen(b.hwnd); }));
  // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored and only the stacking order changes.
  SetWindowPos(a.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle();
  EXPECT_GT(StackIndex(a.hwnd), StackIndex(b.hwnd));
  // HWND_TOP raises a window only among those of its own kind, so an ordinary window stops below
  // the topmost ones.
  SetWindowPos(b.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle();
  EXPECT_GT(StackIndex(a.hwnd), StackIndex(b.hwnd)) << "a topmost window stays above";
  SetWindowPos(a.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // A window that loses the topmost state still lies above the other ordinary windows, so b has to
  // be raised once more to pass it.
  SetWindowPos(b.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle();
  EXPECT_GT(StackIndex(b.hwnd), StackIndex(a.hwnd));
  SetWindowPos(b.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle();
  EXPECT_LT(StackIndex(b.hwnd), StackIndex(a.hwnd));
}

TEST_F(WindowTest, HotKeyIsPostedAndRepeatsWhileHeld) {
  RecordingWindow w;
  // Never shown, so the hot key has to work without the window having the focus.
  ASSERT_TRUE(w.Create(WS_POPUP, RECT{0, 0, 10, 10}));
  ASSERT_TRUE(RegisterHotKey(w.hwnd, 77, 0, VK_F2));
  Key(XK_F2, true);
  // Held long enough for the keyboard's repeat to start; the registration does not ask for
  // MOD_NOREPEAT, so the repeats count.
  Settle(1200);
  Key(XK_F2, false);
  Settle();
  const int held = w.Count(WM_HOTKEY);
  EXPECT_GE(held, 2) << "repeated while held";
  const MSG* hot = w.Last(WM_HOTKEY);
  ASSERT_NE(hot, nullptr);
  EXPECT_EQ(77u, hot->wParam);
  // The low word holds the modifiers, here none, and the high word the virtual key.
  EXPECT_EQ(MAKELPARAM(0, VK_F2), hot->lParam);
  ASSERT_TRUE(UnregisterHotKey(w.hwnd, 77));
  Tap(XK_F2);
  // The count from before UnregisterHotKey must not grow, although the key is pressed again.
  EXPECT_EQ(held, w.Count(WM_HOTKEY));
}

TEST_F(WindowTest, ScreenMetricsComeFromTheDisplay) {
  GdkDisplay* display = gdk_display_get_default();
  GdkRectangle geometry;
  // Monitor 0 is taken for the primary one: SM_CXSCREEN and SM_CYSCREEN describe the primary
  // monitor, and the point (10, 10) used below must lie on it too.
  gdk_monitor_get_geometry(gdk_display_get_monitor(display, 0), &geometry);
  EXPECT_EQ(geometry.width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(geometry.height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(gdk_display_get_n_monitors(display), GetSystemMetrics(SM_CMONITORS));
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_EQ(geometry.width, info.rcMonitor.right - info.rcMonitor.left);
  EXPECT_TRUE(info.dwFlags & MONITORINFOF_PRIMARY);
  POINT p{};
  MovePointer(123, 234);
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(123, p.x);
  EXPECT_EQ(234, p.y);
}

TEST_F(WindowTest, AChildShownAgainKeepsItsPlaceAmongItsSiblings) {
  RecordingWindow parent, below, above;
  const auto paintIn = [](double red, double blue) {
    // The colours are captured by value because the parameters are gone by the time the handler
    // runs.
    return [red, blue](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
      PAINTSTRUCT ps;
      if (cairo_t* cr = CairoOfDC(BeginPaint(hwnd, &ps))) {
        cairo_set_source_rgb(cr, red, 0, blue);
        cairo_paint(cr);
      }
      EndPaint(hwnd, &ps);
      return 0;
    };
  };
  below.handler = paintIn(1.0, 0.0);
  above.handler = paintIn(0.0, 1.0);
  ASSERT_TRUE(parent.Create(WS_POPUP | WS_VISIBLE, RECT{300, 300, 500, 500}));
  // Created later, "above" lies over "below" where they overlap.
  ASSERT_TRUE(below.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 150, 150}, parent.hwnd));
  ASSERT_TRUE(above.Create(WS_CHILD | WS_VISIBLE, RECT{50, 50, 200, 200}, parent.hwnd));
  // (400, 400) is (100, 100) in the parent, where both children lie; blue there shows that "above"
  // covers "below".
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(400, 400) == 0x0000FF; }));
  ShowWindow(below.hwnd, SW_HIDE);
  Settle();
  ShowWindow(below.hwnd, SW_SHOW);
  // (320, 320) belongs to "below" alone. Waiting for red here makes sure it is painted again;
  // otherwise the overlap could still be blue merely because "below" was not back yet.
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(320, 320) == 0xFF0000; }));
  EXPECT_EQ(ScreenPixel(400, 400), 0x0000FFu) << "showing a child does not raise it";
  // GW_HWNDNEXT gives the next sibling down the stack, so the model must agree with the pixels.
  EXPECT_EQ(GetWindow(above.hwnd, GW_HWNDNEXT), below.hwnd);
}
