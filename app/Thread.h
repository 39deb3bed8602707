// CThread: a worker thread whose body is the virtual Run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win32/wintypes.h"

class CThread {
 public:
  // Windows' thread priority values, kept as the thread's priority (see SetPriority).
  static constexpr int kPriorityLowest = -2;
  static constexpr int kPriorityNormal = 0;
  static constexpr int kPriorityHighest = 2;
  static constexpr int kPriorityErrorReturn = 0x7FFFFFFF;

  CThread();
  // Stops and joins a worker still running. A derived class whose Run uses its own members calls
  // Stop in its own destructor, since those members are gone by the time this one runs.
  virtual ~CThread();

  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Sets the running flag and starts the worker; true when a worker runs (or already ran under a
  // flag that is still set), false when the thread could not be created.
  virtual bool Start();
  // Clears the running flag, wakes the worker out of SleepFor and waits for it to end. Called from
  // the worker itself it only clears the flag; the join happens in the next Start, Stop or the destructor.
  virtual void Stop();
  // Linux gives SCHED_OTHER threads no priority an unprivileged process may raise, so the value is
  // only remembered. FALSE (and kPriorityErrorReturn from GetPriority) when no worker exists.
  virtual BOOL SetPriority(int priority);
  virtual int GetPriority();
  virtual void Run() = 0;
  virtual bool IsRunning();

 protected:
  // Sleeps up to ms milliseconds, returning at once when Stop or Wake is called; answers IsRunning().
  bool SleepFor(DWORD ms);
  // Ends the worker's current or next SleepFor early (any thread), so new work is seen at once.
  void Wake();

 private:
  void WakeForStop();
  void JoinWorker();

  std::atomic<bool> m_running{false};
  std::atomic<int> m_priority{kPriorityNormal};
  std::mutex m_controlLock;  // serialises Start and Stop
  std::thread m_worker;
  std::mutex m_sleepLock;
  std::condition_variable m_wake;
  bool m_wakePending = false;  // under m_sleepLock
};
