// Tasks and the engine's named threads. TID_UI and TID_IO are both the GTK main thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefTypes.h"

class CefTask : public CefBaseRefCounted {
 public:
  virtual void Execute() = 0;
};

// Wraps a callable into a task.
CefRefPtr<CefTask> CefCreateClosureTask(std::function<void()> closure);

// Queue the task on the thread; it runs from the main loop, after tasks posted before it.
// False when the thread does not exist here (TID_RENDERER in the browser process).
bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task);
bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task, std::int64_t delayMs);
bool CefCurrentlyOn(CefThreadId threadId);

using cef_platform_thread_id_t = std::int64_t;
// The kernel's id of the calling thread.
cef_platform_thread_id_t CefCurrentPlatformThreadId();
