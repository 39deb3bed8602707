/*
 * Runs named workers on std::thread and ends them by cooperation: nothing here kills a thread, so
 * a procedure must return by itself. A worker's thread runs the procedure, marks itself done and
 * stores the exit code under m_lock, then signals its event. StopAll and Stop mark workers as
 * stopped, wake SleepFor and wait in JoinUntil, which reads done again after each wake. Threads
 * are joined in ReapFinishedLocked or the destructor.
 */
#include "classroom/ClassroomThreads.h"

#include <algorithm>
#include <system_error>

#include "app/Globals.h"
#include "app/Log.h"
#include "platform/win32/ExceptionFilter.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

ClassroomThreads g_classroomThreads;

namespace {
thread_local std::shared_ptr<void> t_currentWorker;  // the Worker the calling thread runs
}  // namespace

ClassroomThreads::Worker::Worker() : ended(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

ClassroomThreads::Worker::~Worker() {
  if (ended) CloseHandle(ended);
}

ClassroomThreads::~ClassroomThreads() {
  std::vector<std::shared_ptr<Worker>> workers;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    workers.swap(m_workers);
    for (auto& worker : workers) worker->stopped = true;
  }
  m_changed.notify_all();
  // Joined without m_lock, because a worker needs that lock to mark itself done and would deadlock
  // against a join made under it. A worker running this destructor cannot join itself, hence the
  // detach.
  for (auto& worker : workers) {
    if (!worker->thread.joinable()) continue;
    if (worker->thread.get_id() == std::this_thread::get_id()) worker->thread.detach();
    else worker->thread.join();
  }
}

void ClassroomThreads::ReapFinishedLocked() {
  for (auto it = m_workers.begin(); it != m_workers.end();) {
    if ((*it)->done) {
      // Joining under the lock is brief: done is set in the worker's last locked section, so its
      // thread no longer waits for m_lock.
      if ((*it)->thread.joinable()) (*it)->thread.join();
      it = m_workers.erase(it);
    } else {
      ++it;
    }
  }
}

bool ClassroomThreads::Start(const std::string& name, Procedure procedure) {
  std::lock_guard<std::mutex> lock(m_lock);
  ReapFinishedLocked();
  for (const auto& worker : m_workers) {
    if (worker->name == name) return false;
  }
  auto worker = std::make_shared<Worker>();
  worker->name = name;
  try {
    // m_lock stays held until push_back, so even a procedure that returns at once cannot be marked
    // done before its worker is listed. An exception leaving the procedure would end the process.
    worker->thread = std::thread([this, worker, procedure = std::move(procedure)] {
      UseAlternateSignalStack();
      t_currentWorker = worker;
      DWORD code = procedure ? procedure() : 0;
      {
        std::lock_guard<std::mutex> done(m_lock);
        worker->done = true;
        worker->exitCode = static_cast<long>(code);
        auto it = std::find_if(m_exitCodes.begin(), m_exitCodes.end(),
                               [&](const auto& entry) { return entry.first == worker->name; });
        if (it == m_exitCodes.end()) m_exitCodes.emplace_back(worker->name, worker->exitCode);
        else it->second = worker->exitCode;
      }
      // Must follow done: otherwise JoinUntil, woken by the event, could still see the worker as
      // running and spin on an event that is already set.
      SetEvent(worker->ended);
      m_changed.notify_all();
      t_currentWorker.reset();
    });
  } catch (const std::system_error&) {
    std::wstring line = L"ClassroomThreads: cannot start " + std::wstring(name.begin(), name.end());
    WriteLog(line.c_str(), 1);
    return false;
  }
  m_workers.push_back(std::move(worker));
  return true;
}

bool ClassroomThreads::IsRunning(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return std::any_of(m_workers.begin(), m_workers.end(),
                     [&](const auto& worker) { return worker->name == name && !worker->done; });
}

std::vector<std::string> ClassroomThreads::Running() const {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<std::string> names;
  for (const auto& worker : m_workers) {
    if (!worker->done) names.push_back(worker->name);
  }
  return names;
}

long ClassroomThreads::ExitCode(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& entry : m_exitCodes) {
    if (entry.first == name) return entry.second;
  }
  return -1;
}

bool ClassroomThreads::JoinUntil(const std::vector<std::shared_ptr<Worker>>& workers,
                                 std::chrono::steady_clock::time_point until) {
  // Answers the messages sent to this thread's windows while it waits, so a worker blocked in
  // SendMessageW to us can finish.
  for (;;) {
    std::vector<HANDLE> running;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      for (const auto& worker : workers) {
        if (!worker->done) running.push_back(worker->ended);
      }
    }
    if (running.empty()) break;
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) break;
    // Rounded up, so 0.4 ms left becomes a 1 ms wait; rounding down would give 0 and spin until
    // the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    // The wait takes one handle fewer than MAXIMUM_WAIT_OBJECTS, so of 70 running workers the
    // first 63 are watched; the rest move up as those end.
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(running.size(), MAXIMUM_WAIT_OBJECTS - 1));
    const DWORD r = MsgWaitForMultipleObjects(count, running.data(), FALSE, static_cast<DWORD>(left), QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0 + count) {
      if (auto queue = ThreadQueue::Current(false)) queue->HandlePendingSends();
    } else if (r == WAIT_FAILED) {
      break;
    }
  }
  bool allEnded = true;
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& worker : workers) {
    if (worker->done) continue;
    allEnded = false;
    std::wstring line = L"ClassroomThreads: still running after the stop deadline: " +
                        std::wstring(worker->name.begin(), worker->name.end());
    WriteLog(line.c_str(), 1);
  }
  ReapFinishedLocked();
  return allEnded;
}

bool ClassroomThreads::StopAll(std::chrono::milliseconds deadline) {
  // The flags go first so that a worker woken from SleepFor finds its run flag already false.
  // Nothing here sets them to true again.
  g_heartbeatRunning.store(false);
  g_receiveRunning.store(false);
  g_sendRunning.store(false);
  g_speedThreadsRunning.store(false);
  std::vector<std::shared_ptr<Worker>> workers;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& worker : m_workers) worker->stopped = true;
    workers = m_workers;
  }
  m_changed.notify_all();
  return JoinUntil(workers, std::chrono::steady_clock::now() + deadline);
}

// A procedure that ignores SleepFor's result may run on past the deadline. A worker stopping its
// own name waits out the deadline and gets false; an unknown name gives true at once.
bool ClassroomThreads::Stop(const std::string& name, std::chrono::milliseconds deadline) {
  std::vector<std::shared_ptr<Worker>> workers;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& worker : m_workers) {
      if (worker->name != name) continue;
      worker->stopped = true;
      workers.push_back(worker);
    }
  }
  m_changed.notify_all();
  return JoinUntil(workers, std::chrono::steady_clock::now() + deadline);
}

bool ClassroomThreads::SleepFor(DWORD ms) {
  auto self = std::static_pointer_cast<Worker>(t_currentWorker);
  std::unique_lock<std::mutex> lock(m_lock);
  auto stopped = [&] { return self && self->stopped; };
  // The predicate lets a worker sleep on when the wake was meant for another. stopped is never
  // cleared, so after a stop each further call returns false at once, and a loop that ignores this
  // would spin.
  if (m_changed.wait_for(lock, std::chrono::milliseconds(ms), stopped)) return false;
  return true;
}
