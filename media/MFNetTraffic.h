// Traffic of one network interface from the performance data of the network-interface object:
// the selected byte counter's increase per second between two samples of the same interface.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/CString.h"
#include "platform/win32/wintypes.h"

class MFNetTraffic {
 public:
  MFNetTraffic();
  virtual ~MFNetTraffic();

  // Fills the interface lists; 1 on success (also with no such object or no bandwidth counter),
  // 0 when the performance data cannot be read.
  int EnumInterfaces();
  // 388 bytes total, 506 bytes sent, 264 bytes received.
  void SetCounterIndex(int titleIndex);
  // Bytes per second since the previous sample of the same interface; 0.0 on the first sample, after
  // another interface was sampled, for an unknown or vanished interface and when the counter went
  // back; 1.0 when the performance data or the counter cannot be read.
  double SampleTraffic(int interfaceIndex);
  // The highest valid interface index (-1 with none).
  int GetInterfaceCount();
  int GetInterfaceName(CString& name, int index);
  // Bytes per second.
  int GetInterfaceBandwidth(int index);
  // The latest raw counter value; samples first when it is still 0.
  ULONGLONG GetInterfaceTotal(int index);

 private:
  // The performance data of object 510; ERROR_SUCCESS or the failing status.
  static LONG ReadPerformanceData(std::vector<BYTE>& data);

  ULONGLONG m_lastValue = 0;
  LONGLONG m_lastTime = 0;
  std::vector<std::wstring> m_interfaceNames;
  std::vector<ULONGLONG> m_bandwidths;
  std::vector<ULONGLONG> m_totals;
  int m_lastIndex = -1;
  int m_counterIndex = 388;
};
