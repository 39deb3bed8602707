// Per-browser settings given to CefBrowserHost::CreateBrowser.
#pragma once

#include "platform/cef/CefString.h"
#include "platform/cef/CefTypes.h"

struct CefBrowserSettings {
  int windowless_frame_rate = 0;
  CefString default_encoding;
  cef_state_t javascript = STATE_DEFAULT;
  cef_state_t javascript_access_clipboard = STATE_DEFAULT;
  cef_state_t local_storage = STATE_DEFAULT;
  cef_state_t webgl = STATE_DEFAULT;
  cef_state_t file_access_from_file_urls = STATE_DEFAULT;
  cef_state_t universal_access_from_file_urls = STATE_DEFAULT;
  // Same-origin rules; disabled lets every page read every other origin.
  cef_state_t web_security = STATE_DEFAULT;
  cef_color_t background_color = 0;
};
