// MsgWaitForMultipleObjects: a wait on kernel objects that a message sent to the waiting thread
// ends early, so the waiter can answer it and wait again.
#include "platform/win32/KernelObject.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr DWORD kWaitAllSliceMs = 2;

// Installs the waiter for the duration of one wait, restoring an outer wait's waiter after it.
class SendWaiterScope {
 public:
  explicit SendWaiterScope(ThreadQueue& queue)
      : queue_(queue),
        waiter_(std::make_shared<KernelObject>(KernelObject::Kind::Event, false, false)),
        previous_(queue.SetSendWaiter(waiter_)) {}
  ~SendWaiterScope() { queue_.SetSendWaiter(previous_); }
  SendWaiterScope(const SendWaiterScope&) = delete;
  SendWaiterScope& operator=(const SendWaiterScope&) = delete;

  const std::shared_ptr<KernelObject>& Waiter() const { return waiter_; }

 private:
  ThreadQueue& queue_;
  std::shared_ptr<KernelObject> waiter_;
  std::shared_ptr<KernelObject> previous_;
};

// All objects signalled, or a send arrived, in short slices: KernelObject waits for all of a set or
// for any of it, not for "all of these or that one".
DWORD WaitAllOrSend(const std::vector<std::shared_ptr<KernelObject>>& objects, ThreadQueue& queue, DWORD timeoutMs) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    DWORD slice = kWaitAllSliceMs;
    if (timeoutMs != INFINITE) {
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      const DWORD left = spent.count() >= timeoutMs ? 0 : timeoutMs - static_cast<DWORD>(spent.count());
      slice = std::min(slice, left);
    }
    const DWORD r = KernelObject::WaitFor(objects, true, slice);
    if (r != WAIT_TIMEOUT) return r;
    if (queue.HasPendingSends()) return WAIT_OBJECT_0 + static_cast<DWORD>(objects.size());
    if (slice == 0) return WAIT_TIMEOUT;
  }
}

}  // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask) {
  if (count >= MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<KernelObject>> objects;
  if (!KernelObject::FindEach(handles, count, &objects)) return WAIT_FAILED;
  if (!(wakeMask & QS_SENDMESSAGE)) {
    if (!objects.empty()) return KernelObject::WaitFor(objects, waitAll != FALSE, timeoutMs);
    if (timeoutMs == INFINITE) {
      SetLastError(ERROR_INVALID_PARAMETER);  // nothing could ever end this wait
      return WAIT_FAILED;
    }
    Sleep(timeoutMs);
    return WAIT_TIMEOUT;
  }

  std::shared_ptr<ThreadQueue> queue = ThreadQueue::Current(true);
  SendWaiterScope scope(*queue);
  if (queue->HasPendingSends()) return WAIT_OBJECT_0 + count;
  if (waitAll && !objects.empty()) return WaitAllOrSend(objects, *queue, timeoutMs);
  objects.push_back(scope.Waiter());
  return KernelObject::WaitFor(objects, false, timeoutMs);
}
