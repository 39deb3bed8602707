// An OpenGL context on a window, as a Windows program gets one with a pixel format and WGL: a
// double-buffered RGBA surface (24 colour bits, 16 depth bits) in the window's client area with a
// compatibility-profile context (the OpenGL 1.1 functions). The display backend makes it; without
// one there is none. The owner thread of the window only.
#pragma once

#include <memory>

#include "platform/win32/wintypes.h"

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  virtual bool MakeCurrent() = 0;
  virtual void ReleaseCurrent() = 0;
  virtual void SwapBuffers() = 0;
  // The surface follows the window's client size.
  virtual void Resize(int width, int height) = 0;
};

// Null without a display backend that draws with OpenGL, or when the window cannot take one.
std::unique_ptr<GlSurface> CreateGlSurface(HWND hwnd);

using GlSurfaceFactory = std::unique_ptr<GlSurface> (*)(HWND hwnd);
void SetGlSurfaceFactory(GlSurfaceFactory factory);
