// Settings of the off-screen renderer.
#pragma once

#include "platform/cef/CefTypes.h"

namespace client {

struct OsrRendererSettings {
  bool transparent = false;
  bool show_update_rect = false;
  cef_color_t background_color = 0;
};

}  // namespace client
