// Process-wide engine settings given to CefInitialize.
#pragma once

#include "platform/cef/CefString.h"
#include "platform/cef/CefTypes.h"

struct CefSettings {
  bool no_sandbox = false;
  CefString browser_subprocess_path;
  bool multi_threaded_message_loop = false;
  bool windowless_rendering_enabled = false;
  bool command_line_args_disabled = false;
  // Persistent data (cookies, local storage, cache) under this folder; empty = ephemeral session.
  CefString cache_path;
  CefString user_data_path;
  CefString log_file;
  CefString locale;
  int remote_debugging_port = 0;
  cef_color_t background_color = 0;
  // Folder of the web-process extension; empty = "cef-extensions" in the program folder.
  CefString extension_dir_path;
};
