// A worker thread with its own message queue, in the place of MFC's user-interface thread: messages
// posted to ThreadId() (PostThreadMessageW, or CALLBACK_THREAD deliveries) reach the handler there.
#pragma once

#include <functional>
#include <thread>

#include "platform/win32/winuser.h"

class CMessageThread {
 public:
  using Handler = std::function<void(const MSG&)>;

  // Starts the thread and returns once its queue exists, so ThreadId() can be posted to at once.
  explicit CMessageThread(Handler handler);
  // Posts WM_QUIT behind whatever is queued (the handler still sees those messages) and joins.
  ~CMessageThread();
  CMessageThread(const CMessageThread&) = delete;
  CMessageThread& operator=(const CMessageThread&) = delete;

  DWORD ThreadId() const { return m_threadId; }

 private:
  Handler m_handler;
  DWORD m_threadId = 0;
  std::thread m_thread;
};
