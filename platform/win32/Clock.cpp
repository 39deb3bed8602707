/*
 * Serves milliseconds from CLOCK_MONOTONIC or from a counter set by hand, as an atomic flag
 * decides, and calls ThreadQueue::WakeAll after each change so that waiting loops look at the new
 * time.
 */
#include "platform/win32/Clock.h"

#include "platform/win32/ThreadQueue.h"

#include <atomic>
#include <ctime>

namespace {
std::atomic<bool> g_virtual{false};
std::atomic<std::uint64_t> g_virtualNow{0};

std::uint64_t RealNowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}
}  // namespace

std::uint64_t Clock::NowMs() { return g_virtual.load() ? g_virtualNow.load() : RealNowMs(); }

void Clock::UseVirtual(std::uint64_t startMs) {
  // Stored before the flag, so a reader that sees the switch does not get an old counter value.
  g_virtualNow.store(startMs);
  g_virtual.store(true);
  ThreadQueue::WakeAll();
}

void Clock::Advance(std::uint64_t ms) {
  g_virtualNow.fetch_add(ms);
  ThreadQueue::WakeAll();
}

void Clock::UseReal() {
  g_virtual.store(false);
  ThreadQueue::WakeAll();
}

bool Clock::IsVirtual() { return g_virtual.load(); }
