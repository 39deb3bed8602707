/*
 * Drives the display tests with real X input and reads back what the server shows. Input goes
 * through XTest, so it passes the server and the window manager's focus and stacking like a
 * user's. Most helpers that act as a whole gesture settle at the end, while the single press and
 * release functions only flush, leaving the caller to pump. The queries translate an HWND to its X
 * window and ask the server directly, not the toolkit's own state.
 */
#include "tests/display/DisplayTestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace displaytest {

namespace {

Display* XDpy() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

}  // namespace

void XSyncDisplay() { XSync(XDpy(), False); }

void MovePointer(int x, int y) {
  // Screen -1 means the screen the pointer is on now.
  XTestFakeMotionEvent(XDpy(), -1, x, y, CurrentTime);
  Settle(60);
}

// Press and release are separate so that a drag can move the pointer in between.
void Button(unsigned int button, bool down) {
  XTestFakeButtonEvent(XDpy(), button, down ? True : False, CurrentTime);
  XFlush(XDpy());
}

void Click(int x, int y, unsigned int button) {
  MovePointer(x, y);
  Button(button, true);
  Button(button, false);
  Settle();
}

void Key(unsigned long sym, bool down) {
  // A keycode names only the physical key, so a capital letter needs Shift passed as a modifier.
  XTestFakeKeyEvent(XDpy(), XKeysymToKeycode(XDpy(), sym), down ? True : False, CurrentTime);
  XFlush(XDpy());
}

void Tap(unsigned long sym, std::vector<unsigned long> modifiers) {
  for (unsigned long m : modifiers) Key(m, true);
  Key(sym, true);
  Key(sym, false);
  // Released in reverse order, as fingers would leave a chord: Ctrl, Shift down, then Shift, Ctrl
  // up.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) Key(*it, false);
  Settle();
}

std::uint32_t ScreenPixel(int x, int y) {
  // Drawing requests still in the buffer must reach the server first, or the old picture would be
  // read.
  XSync(XDpy(), False);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
  if (!pixbuf) return 0;
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
  // Packed as 0xRRGGBB, so 255, 128, 0 gives 0xFF8000; a failed read returns 0, the same as black.
  const std::uint32_t rgb = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
  g_object_unref(pixbuf);
  return rgb;
}

bool SaveScreen(const std::string& path) {
  XSync(XDpy(), False);
  GdkWindow* root = gdk_get_default_root_window();
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
  if (!pixbuf) return false;
  const bool ok = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixbuf);
  return ok;
}

unsigned long XWindowOf(HWND hwnd) {
  GtkWidget* top = Backend()->TopLevelWidget(hwnd);
  GdkWindow* w = top ? gtk_widget_get_window(top) : nullptr;
  // Zero when there is no top-level widget or it has no GDK window yet.
  return w ? GDK_WINDOW_XID(w) : 0;
}

unsigned long FocusedXWindow() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(XDpy(), &focus, &revert);
  return focus;
}

bool IsOnScreen(HWND hwnd) {
  const ::Window w = XWindowOf(hwnd);
  XWindowAttributes a;
  // Viewable means that the window and its ancestors are mapped; one fully covered by others still
  // counts.
  return w && XGetWindowAttributes(XDpy(), w, &a) && a.map_state == 2;  // IsViewable
}

int StackIndex(HWND hwnd) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  // The server lists the children from bottom to top, so a larger index is nearer the user.
  XQueryTree(XDpy(), DefaultRootWindow(XDpy()), &root, &parent, &children, &n);
  int index = -1;
  for (unsigned int i = 0; i < n; ++i)
    if (children[i] == XWindowOf(hwnd)) index = static_cast<int>(i);
  if (children) XFree(children);
  return index;
}

}  // namespace displaytest
