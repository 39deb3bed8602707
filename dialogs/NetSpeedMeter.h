// The traffic of the computer in one direction: the bytes per second of every network interface
// but the loopback one, summed. One traffic-counter object per interface, since each remembers the
// previous sample of one interface only; they are made again when the interfaces change.
// One thread owns a meter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/MFNetTraffic.h"

class NetSpeedMeter {
 public:
  // 506 bytes sent, 264 bytes received.
  explicit NetSpeedMeter(int counterIndex);

  // Bytes per second since the previous call (0 on the first one and after the interfaces
  // changed); empty when the counters cannot be read.
  std::optional<double> Sample();

 private:
  int m_counterIndex;
  MFNetTraffic m_lister;
  std::vector<std::wstring> m_names;
  std::vector<std::unique_ptr<MFNetTraffic>> m_counters;
};
