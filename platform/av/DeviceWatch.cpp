/*
 * Polls the device lister on its own thread and reports the differences between successive
 * snapshots. Each listing becomes the baseline for the next, so one change is reported once. The
 * destructor wakes the thread from its wait and joins it.
 */
#include "platform/av/DeviceWatch.h"

#include <algorithm>

#include "platform/win32/ExceptionFilter.h"

namespace av::detail {
namespace {

// What `a` holds that `b` does not (by id).
std::vector<FoundDevice> Missing(const std::vector<FoundDevice>& a, const std::vector<FoundDevice>& b) {
  std::vector<FoundDevice> out;
  for (const auto& d : a)
    if (std::none_of(b.begin(), b.end(), [&](const FoundDevice& x) { return x.id == d.id; })) out.push_back(d);
  return out;
}

}  // namespace

bool DeviceWatch::Change::Empty() const {
  return added.mics.empty() && added.players.empty() && added.cameras.empty() && removed.mics.empty() &&
         removed.players.empty() && removed.cameras.empty();
}

DeviceWatch::Change DeviceWatch::Diff(const Snapshot& before, const Snapshot& after) {
  Change c;
  c.added = {Missing(after.mics, before.mics), Missing(after.players, before.players),
             Missing(after.cameras, before.cameras)};
  c.removed = {Missing(before.mics, after.mics), Missing(before.players, after.players),
               Missing(before.cameras, after.cameras)};
  return c;
}

DeviceWatch::DeviceWatch(Snapshot initial, Lister lister, std::chrono::milliseconds period, OnChange on_change)
    : lister_(std::move(lister)), period_(period), on_change_(std::move(on_change)) {
  // Started in the constructor body, when all members that Run uses are initialized.
  thread_ = std::thread([this, known = std::move(initial)]() mutable {
    UseAlternateSignalStack();
    Run(std::move(known));
  });
}

DeviceWatch::~DeviceWatch() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the wake-up cannot fall between the thread's check of the flag
    // and its sleep.
    stopping_ = true;
  }
  stop_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DeviceWatch::Run(Snapshot known) {
  std::unique_lock lock(mutex_);
  // True means stop, false means the period has passed, so the first listing comes one full period
  // after the start.
  while (!stop_.wait_for(lock, period_, [this] { return stopping_; })) {
    // Listing and reporting run unlocked, so the destructor can set its flag meanwhile.
    lock.unlock();
    Snapshot now = lister_();
    const Change change = Diff(known, now);
    if (!change.Empty()) on_change_(change);
    known = std::move(now);
    lock.lock();
  }
}

}  // namespace av::detail
