#include "app/Thread.h"
#include "platform/win32/ExceptionFilter.h"

#include <chrono>
#include <system_error>

namespace {
// The CThread whose worker is the calling thread, if any.
thread_local const CThread* t_currentWorker = nullptr;
}  // namespace

CThread::CThread() = default;

CThread::~CThread() {
  Stop();
  // Destroyed from inside its own Run: nobody is left to join.
  if (m_worker.joinable()) m_worker.detach();
}

bool CThread::Start() {
  std::lock_guard<std::mutex> control(m_controlLock);
  if (m_running.load()) return true;
  if (t_currentWorker == this) return false;  // a worker cannot replace itself
  JoinWorker();  // a worker that was told to stop from inside itself
  m_running.store(true);
  try {
    m_worker = std::thread([this] {
      UseAlternateSignalStack();
      t_currentWorker = this;
      Run();
    });
  } catch (const std::system_error&) {
    m_running.store(false);
    return false;
  }
  return true;
}

void CThread::Stop() {
  if (t_currentWorker == this) {
    // The controlling thread may hold the control lock while it joins us.
    WakeForStop();
    return;
  }
  std::lock_guard<std::mutex> control(m_controlLock);
  WakeForStop();
  JoinWorker();
}

void CThread::WakeForStop() {
  {
    // Under the sleep lock, so that a worker between its flag test and its wait cannot miss the wake.
    std::lock_guard<std::mutex> sleep(m_sleepLock);
    m_running.store(false);
  }
  m_wake.notify_all();
}

void CThread::JoinWorker() {
  if (m_worker.joinable()) m_worker.join();
}

BOOL CThread::SetPriority(int priority) {
  std::lock_guard<std::mutex> control(m_controlLock);
  if (!m_worker.joinable()) return FALSE;
  bool valid = (priority >= kPriorityLowest && priority <= kPriorityHighest) || priority == -15 || priority == 15;
  if (!valid) return FALSE;
  m_priority.store(priority);
  return TRUE;
}

int CThread::GetPriority() {
  std::lock_guard<std::mutex> control(m_controlLock);
  return m_worker.joinable() ? m_priority.load() : kPriorityErrorReturn;
}

bool CThread::IsRunning() { return m_running.load(); }

bool CThread::SleepFor(DWORD ms) {
  std::unique_lock<std::mutex> lock(m_sleepLock);
  m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_wakePending || !m_running.load(); });
  m_wakePending = false;
  return m_running.load();
}

void CThread::Wake() {
  {
    std::lock_guard<std::mutex> sleep(m_sleepLock);
    m_wakePending = true;
  }
  m_wake.notify_all();
}
