// Screen facts the shell asks of the display, and CSS colour texts.
#pragma once

#include "platform/cef/CefString.h"
#include "platform/cef/CefTypes.h"

class CefDisplay {
 public:
  // Logical DPI of the default screen (96 when no display is open or none is set).
  static double ScreenDpi();
  // Sets the default screen's DPI, as a desktop settings change would.
  static void SetScreenDpi(double dpi);
  // Parses CSS colour syntax (#rgb, #rrggbb, rgb(), rgba(), names); false leaves color unchanged.
  static bool ParseCssColor(const CefString& text, cef_color_t& color);
};
