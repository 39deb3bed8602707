/*
 * Reads and sets the default GDK screen's resolution and turns CSS colour text into a packed ARGB
 * value.
 */
#include "platform/cef/CefDisplay.h"

#include <gdk/gdk.h>

#include <cmath>

namespace {

// Before the engine has started GTK, open the display here.
GdkScreen* DefaultScreen() {
  // gdk_init_check reports a missing display by returning false, where gdk_init would end the
  // process.
  if (!gdk_display_get_default() && !gdk_init_check(nullptr, nullptr)) return nullptr;
  return gdk_screen_get_default();
}

}  // namespace

double CefDisplay::ScreenDpi() {
  GdkScreen* screen = DefaultScreen();
  if (!screen) return 96.0;
  double dpi = gdk_screen_get_resolution(screen);
  // GDK returns -1 when no resolution has been set.
  return dpi > 0 ? dpi : 96.0;
}

void CefDisplay::SetScreenDpi(double dpi) {
  if (GdkScreen* screen = DefaultScreen()) gdk_screen_set_resolution(screen, dpi);
}

bool CefDisplay::ParseCssColor(const CefString& text, cef_color_t& color) {
  GdkRGBA rgba;
  if (text.empty() || !gdk_rgba_parse(&rgba, text.c_str())) return false;
  // GDK channels run from 0 to 1; 0.5 gives 127.5, which rounds to 128.
  auto channel = [](double v) { return static_cast<unsigned>(std::lround(v * 255.0)); };
  color = CefColorSetARGB(channel(rgba.alpha), channel(rgba.red), channel(rgba.green), channel(rgba.blue));
  return true;
}
