#include "media/av/VideoViewWindow.h"

#include <atomic>

namespace {
// Written on the UI thread, read by the SDK callback threads.
std::atomic<HWND> g_videoViewWindow{nullptr};
}  // namespace

void SetVideoViewWindow(HWND window) { g_videoViewWindow.store(window, std::memory_order_release); }

HWND GetVideoViewWindow() { return g_videoViewWindow.load(std::memory_order_acquire); }
