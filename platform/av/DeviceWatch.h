// Devices plugged in or out while the SDK runs: a thread that lists the machine's microphones,
// speakers and cameras every few seconds and reports what came and what went.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/av/DeviceDiscovery.h"

namespace av::detail {

class DeviceWatch {
 public:
  struct Snapshot {
    std::vector<FoundDevice> mics, players, cameras;
  };
  struct Change {
    Snapshot added, removed;
    bool Empty() const;
  };
  using Lister = std::function<Snapshot()>;
  // On the watch thread.
  using OnChange = std::function<void(const Change& change)>;

  static Change Diff(const Snapshot& before, const Snapshot& after);

  DeviceWatch(Snapshot initial, Lister lister, std::chrono::milliseconds period, OnChange on_change);
  // Waits for the thread (at most one listing).
  ~DeviceWatch();
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;

 private:
  void Run(Snapshot known);

  const Lister lister_;
  const std::chrono::milliseconds period_;
  const OnChange on_change_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace av::detail
