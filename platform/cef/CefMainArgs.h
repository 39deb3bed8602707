// Arguments the process was started with, as the engine's entry points take them.
#pragma once

#include "platform/win32/wintypes.h"

struct CefMainArgs {
  CefMainArgs() = default;
  CefMainArgs(int argcIn, char** argvIn) : argc(argcIn), argv(argvIn) {}
  // Windows-era entry: the module instance; the arguments then come from the process itself.
  explicit CefMainArgs(HINSTANCE instanceIn) : instance(instanceIn) {}

  int argc = 0;
  char** argv = nullptr;
  HINSTANCE instance = nullptr;
};
