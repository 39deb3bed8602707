#include "platform/cef/CefTask.h"

#include <glib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"

namespace {

class ClosureTask : public CefTask {
 public:
  explicit ClosureTask(std::function<void()> closure) : closure_(std::move(closure)) {}
  void Execute() override {
    if (closure_) closure_();
  }

 private:
  std::function<void()> closure_;
  IMPLEMENT_REFCOUNTING(ClosureTask);
};

// Taken by the poster after the task is made and by the main loop before it runs: GLib's own
// queue lock is invisible to ThreadSanitizer, this one shows it the hand-off.
std::mutex g_handOff;

gboolean RunTask(gpointer data) {
  CefEngineWorkScope engineWork;
  { std::lock_guard<std::mutex> guard(g_handOff); }
  static_cast<CefTask*>(data)->Execute();
  return G_SOURCE_REMOVE;
}

void ReleaseTask(gpointer data) { static_cast<CefTask*>(data)->Release(); }

bool IsMainLoopThread(CefThreadId id) { return id != TID_RENDERER; }

}  // namespace

CefRefPtr<CefTask> CefCreateClosureTask(std::function<void()> closure) {
  return new ClosureTask(std::move(closure));
}

cef_platform_thread_id_t CefCurrentPlatformThreadId() { return static_cast<cef_platform_thread_id_t>(syscall(SYS_gettid)); }

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) { return CefPostDelayedTask(threadId, task, 0); }

// Every engine thread is the main loop here, so all posts share one FIFO order: idle sources of
// one priority run in the order they were added.
bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task, std::int64_t delayMs) {
  if (!task || !IsMainLoopThread(threadId)) return false;
  task->AddRef();
  { std::lock_guard<std::mutex> guard(g_handOff); }
  GSource* source = delayMs > 0 ? g_timeout_source_new(static_cast<guint>(delayMs)) : g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, RunTask, task.get(), ReleaseTask);
  g_source_attach(source, g_main_context_default());
  g_source_unref(source);
  return true;
}

bool CefCurrentlyOn(CefThreadId threadId) {
  if (!IsMainLoopThread(threadId)) return false;
  return CefCurrentPlatformThreadId() == CefContext::UiThreadId();
}
