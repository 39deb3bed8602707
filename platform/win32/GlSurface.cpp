/*
 * Forwards surface creation to a factory set at run time; while none is set, CreateGlSurface
 * returns null.
 */
#include "platform/win32/GlSurface.h"

#include <atomic>

namespace {
std::atomic<GlSurfaceFactory> g_factory{nullptr};
}  // namespace

void SetGlSurfaceFactory(GlSurfaceFactory factory) { g_factory.store(factory); }

std::unique_ptr<GlSurface> CreateGlSurface(HWND hwnd) {
  GlSurfaceFactory factory = g_factory.load();
  return factory ? factory(hwnd) : nullptr;
}
