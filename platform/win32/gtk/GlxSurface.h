// GlSurface over GLX: an X child window of the window's client surface, with a
// compatibility-profile GLX context. Pointer and key events are not selected on the child, so
// they reach the client surface below it as before.
#pragma once

#include <memory>

#include "platform/win32/GlSurface.h"

std::unique_ptr<GlSurface> CreateGlxSurface(HWND hwnd);
