/*
 * Holds the installed backend in one atomic pointer, which any thread may fetch.
 */
#include "platform/win32/DesktopBackend.h"

#include <atomic>

namespace {
std::atomic<DesktopBackend*> g_desktop{nullptr};
}  // namespace

void SetDesktopBackend(DesktopBackend* backend) { g_desktop.store(backend); }
DesktopBackend* GetDesktopBackend() { return g_desktop.load(); }
