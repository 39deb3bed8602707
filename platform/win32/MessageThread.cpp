#include "platform/win32/MessageThread.h"

#include <atomic>
#include <utility>

#include "platform/win32/ExceptionFilter.h"
#include "platform/win32/synchapi.h"

CMessageThread::CMessageThread(Handler handler) : m_handler(std::move(handler)) {
  std::atomic<bool> ready{false};
  m_thread = std::thread([this, &ready] {
    UseAlternateSignalStack();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
    m_threadId = GetCurrentThreadId();
    ready.store(true);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) m_handler(msg);
  });
  while (!ready.load()) std::this_thread::yield();
}

CMessageThread::~CMessageThread() {
  PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
  m_thread.join();
}
