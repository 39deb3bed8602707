// A bound on the client's shutdown: armed when the message loop has ended, it ends the process
// with code 3 when the teardown has not finished in time (a join that hangs, a request that never
// returns), after logging the workers that still run. Disarmed (and its thread joined) by its
// destructor.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ShutdownWatchdog {
 public:
  static constexpr int kExitCode = 3;
  using Expiry = std::function<void()>;

  // The default expiry logs, writes to stderr and ends the process without running destructors.
  explicit ShutdownWatchdog(std::chrono::milliseconds limit, Expiry onExpiry = DefaultExpiry);
  ~ShutdownWatchdog();
  ShutdownWatchdog(const ShutdownWatchdog&) = delete;
  ShutdownWatchdog& operator=(const ShutdownWatchdog&) = delete;

  static void DefaultExpiry();

 private:
  std::mutex m_lock;
  std::condition_variable m_disarmed;
  bool m_done = false;
  std::thread m_thread;
};
