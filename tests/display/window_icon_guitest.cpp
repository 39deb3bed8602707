// The window icon on the X server: SetIcon puts the pictures into the window's _NET_WM_ICON.
#include "tests/display/DisplayTestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <map>

using namespace displaytest;

namespace {

class PlainWindow : public CWindowWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"IconGuiTestWindow"; }
};

// _NET_WM_ICON of the window: for each picture its side and the alpha of its middle pixel.
std::map<unsigned long, unsigned long> IconSizesWithMiddleAlpha(HWND hwnd) {
  Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::map<unsigned long, unsigned long> out;
  if (XGetWindowProperty(dpy, XWindowOf(hwnd), XInternAtom(dpy, "_NET_WM_ICON", False), 0, 1 << 20, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) != Success)
    return out;
  if (data && format == 32) {
    const auto* v = reinterpret_cast<const unsigned long*>(data);  // format 32 comes as longs
    for (unsigned long i = 0; i + 2 <= count;) {
      const unsigned long w = v[i], h = v[i + 1];
      if (w == 0 || h == 0 || i + 2 + w * h > count) break;
      out[w] = (v[i + 2 + (h / 2) * w + w / 2] >> 24) & 0xFF;
      EXPECT_EQ(w, h);
      i += 2 + w * h;
    }
  }
  if (data) XFree(data);
  return out;
}

class XWindowIconTest : public DisplayTest {};

TEST_F(XWindowIconTest, SetIconBeforeShowingGivesTheXWindowBothPictures) {
  PlainWindow window;
  ASSERT_TRUE(window.Create(nullptr, L"icon", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 200, 200, 320, 200));
  window.SetIcon(299);
  window.ShowWindow(true, false);
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(window.GetHWND()); }));
  Settle();

  const auto icons = IconSizesWithMiddleAlpha(window.GetHWND());
  const std::map<unsigned long, unsigned long> expected{{16, 0xFF}, {32, 0xFF}};
  EXPECT_EQ(icons, expected);

  // A missing resource takes the icon away again.
  window.SetIcon(4321);
  Settle();
  EXPECT_TRUE(IconSizesWithMiddleAlpha(window.GetHWND()).empty());
}

}  // namespace
