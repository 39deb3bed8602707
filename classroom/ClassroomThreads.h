// ClassroomThreads: the one owner of the classroom's worker threads (download, update check,
// pumps, dispatcher, heartbeat, picture list, reports, re-login, speed). Each worker has a name;
// a name runs at most once at a time. The thread procedures poll their run flags (Globals.h) and
// sleep through SleepFor, which StopAll cuts short.
//
// Thread rules: Start, IsRunning and SleepFor from any thread; StopAll from the owner of the
// windows the workers send to (the main thread): it waits with MsgWaitForMultipleObjects and answers
// the messages those workers send to its windows meanwhile, so a worker inside SendMessageW to it
// can still end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/wintypes.h"

class ClassroomThreads {
 public:
  using Procedure = std::function<DWORD()>;

  ClassroomThreads() = default;
  // Joins what still runs without a bound: call StopAll first.
  ~ClassroomThreads();
  ClassroomThreads(const ClassroomThreads&) = delete;
  ClassroomThreads& operator=(const ClassroomThreads&) = delete;

  // Starts procedure as the worker name, unless a worker of that name still runs (then false and
  // nothing starts). A finished worker of that name is joined first. False when the thread cannot
  // be created.
  bool Start(const std::string& name, Procedure procedure);
  bool IsRunning(const std::string& name) const;
  // The names of the workers still running, in start order.
  std::vector<std::string> Running() const;
  // The exit code of the last finished worker of that name; -1 when none finished.
  long ExitCode(const std::string& name) const;

  // Clears the run flags the workers poll (g_heartbeatRunning, g_receiveRunning, g_sendRunning,
  // g_speedThreadsRunning), wakes every SleepFor and joins the workers until the deadline passes.
  // True when all ended; otherwise logs the name of each worker still running and returns false
  // (those stay owned here).
  bool StopAll(std::chrono::milliseconds deadline);
  // The same for one worker, without touching the run flags.
  bool Stop(const std::string& name, std::chrono::milliseconds deadline);

  // A worker's sleep: returns after ms, or at once (false) when StopAll or Stop ran since the
  // worker started. Any thread; outside a worker of this owner it is a plain bounded sleep.
  bool SleepFor(DWORD ms);

 private:
  struct Worker {
    Worker();
    ~Worker();
    std::string name;
    std::thread thread;
    bool done = false;      // under m_lock
    bool stopped = false;   // under m_lock: SleepFor returns at once
    long exitCode = -1;
    HANDLE ended = nullptr;  // manual-reset event, set when the procedure has returned
  };

  bool JoinUntil(const std::vector<std::shared_ptr<Worker>>& workers,
                 std::chrono::steady_clock::time_point until);
  void ReapFinishedLocked();

  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::shared_ptr<Worker>> m_workers;
  std::vector<std::pair<std::string, long>> m_exitCodes;
};

// The classroom's threads, owned by the main window's process.
extern ClassroomThreads g_classroomThreads;
