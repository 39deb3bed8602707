/*
 * Turns one network counter of the registry's performance data into a rate per second.
 * EnumInterfaces fixes the list of interfaces, whose positions are the indexes callers use;
 * SampleTraffic fetches a new block each time, matches its instances to that list by name,
 * refreshes the totals and compares with the previous sample. An object holds just one previous
 * sample, so sampling two interfaces in turn through the same object gives 0.0 each time; use one
 * object per interface to get rates for both.
 */
#include "media/MFNetTraffic.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/win32/PerfData.h"

namespace {

constexpr DWORD kBufferStep = 40960;

struct InstanceValue {
  std::wstring name;
  ULONGLONG value = 0;
};

// Ok also covers a block without a network-interface object; the instance list is then empty.
// NoCounter means the object is there but does not define the counter.
enum class Walk { Ok, NoCounter, Malformed };

// Walks every network-interface object of a performance data block and reads one counter of each
// instance. Every offset is checked against the block, so a damaged block ends as Malformed.
class PerfWalker {
 public:
  // Keeps a reference, so the data must outlive the walker.
  explicit PerfWalker(const std::vector<BYTE>& data) : m_data(data) {}

  // On Malformed, instances may already hold some entries, so the caller must discard them. Time
  // and frequency are written only when the object is found; callers preset them to 0.
  Walk ReadCounter(DWORD counterIndex, std::vector<InstanceValue>* instances, LONGLONG* time,
                   LONGLONG* frequency) const {
    PERF_DATA_BLOCK block;
    if (!Read(0, &block)) return Walk::Malformed;
    std::size_t objectAt = block.HeaderLength;
    for (DWORD o = 0; o < block.NumObjectTypes; ++o) {
      PERF_OBJECT_TYPE object;
      // A zero length would leave the walk standing on the same object.
      if (!Read(objectAt, &object) || object.TotalByteLength == 0) return Walk::Malformed;
      if (object.ObjectNameTitleIndex == PERF_INDEX_NETWORK_INTERFACE) {
        const Walk walk = ReadObject(objectAt, object, counterIndex, instances);
        if (walk != Walk::Ok) return walk;
        *time = object.PerfTime;
        *frequency = object.PerfFreq;
      }
      objectAt += object.TotalByteLength;
    }
    return Walk::Ok;
  }

 private:
  template <typename T>
  bool Read(std::size_t offset, T* out) const {
    // Testing the offset first keeps the subtraction from wrapping. In a 100-byte block, 8 bytes
    // at offset 96 fail because only 4 remain.
    if (offset > m_data.size() || m_data.size() - offset < sizeof(T)) return false;
    // Copied rather than cast, since the offsets come from the data and need not be aligned for T.
    std::memcpy(out, m_data.data() + offset, sizeof(T));
    return true;
  }

  // The object's header is followed by the counter definitions; the instances start at
  // DefinitionLength. Each instance is a definition with its name, ByteLength long, followed by
  // its own counter block.
  Walk ReadObject(std::size_t objectAt, const PERF_OBJECT_TYPE& object, DWORD counterIndex,
                  std::vector<InstanceValue>* instances) const {
    bool found = false;
    PERF_COUNTER_DEFINITION wanted{};
    std::size_t counterAt = objectAt + object.HeaderLength;
    for (DWORD c = 0; c < object.NumCounters; ++c) {
      PERF_COUNTER_DEFINITION counter;
      if (!Read(counterAt, &counter) || counter.ByteLength == 0) return Walk::Malformed;
      if (counter.CounterNameTitleIndex == counterIndex) {
        wanted = counter;
        found = true;
      }
      counterAt += counter.ByteLength;
    }
    if (!found) return Walk::NoCounter;
    if (wanted.CounterSize != 4 && wanted.CounterSize != 8) return Walk::Malformed;

    std::size_t instanceAt = objectAt + object.DefinitionLength;
    // The count is signed: an object without instances reports -1, which skips the loop and ends
    // as Ok.
    for (LONG i = 0; i < object.NumInstances; ++i) {
      PERF_INSTANCE_DEFINITION instance;
      if (!Read(instanceAt, &instance) || instance.ByteLength == 0) return Walk::Malformed;
      InstanceValue item;
      const std::size_t nameAt = instanceAt + instance.NameOffset;
      // NameLength counts bytes, including the terminator: "eth0" has 10, and the loop stops at
      // the null at byte 8.
      for (DWORD n = 0; n + sizeof(WCHAR) <= instance.NameLength; n += sizeof(WCHAR)) {
        WCHAR ch;
        if (!Read(nameAt + n, &ch)) return Walk::Malformed;
        if (ch == L'\0') break;
        item.name += ch;
      }
      const std::size_t countersAt = instanceAt + instance.ByteLength;
      PERF_COUNTER_BLOCK counters;
      if (!Read(countersAt, &counters) || counters.ByteLength == 0) return Walk::Malformed;
      // Read checks only against the full data block; this test keeps the counter from being taken
      // out of the next instance's bytes.
      if (wanted.CounterOffset + wanted.CounterSize > counters.ByteLength) return Walk::Malformed;
      if (wanted.CounterSize == 8) {
        if (!Read(countersAt + wanted.CounterOffset, &item.value)) return Walk::Malformed;
      } else {
        DWORD value;
        if (!Read(countersAt + wanted.CounterOffset, &value)) return Walk::Malformed;
        item.value = value;
      }
      instances->push_back(std::move(item));
      instanceAt = countersAt + counters.ByteLength;
    }
    return Walk::Ok;
  }

  const std::vector<BYTE>& m_data;
};

}  // namespace

MFNetTraffic::MFNetTraffic() { EnumInterfaces(); }

MFNetTraffic::~MFNetTraffic() = default;

LONG MFNetTraffic::ReadPerformanceData(std::vector<BYTE>& data) {
  data.assign(kBufferStep, 0);
  for (;;) {
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    // For this key the size returned with ERROR_MORE_DATA is undefined, so the buffer grows by a
    // fixed step (40960, 81920, ...) and size is set anew on each turn.
    const LONG status = RegQueryValueExW(HKEY_PERFORMANCE_DATA, L"510", nullptr, &type, data.data(), &size);
    if (static_cast<DWORD>(status) != ERROR_MORE_DATA) {
      // Cut to the bytes delivered, so that the walker's bounds checks don't accept the zero
      // padding.
      if (static_cast<DWORD>(status) == ERROR_SUCCESS) data.resize(size);
      return status;
    }
    data.resize(data.size() + kBufferStep);
  }
}

int MFNetTraffic::EnumInterfaces() {
  // The three lists run in parallel, so all of them start again.
  m_interfaceNames.clear();
  m_bandwidths.clear();
  m_totals.clear();
  std::vector<BYTE> data;
  if (static_cast<DWORD>(ReadPerformanceData(data)) != ERROR_SUCCESS) return 0;
  std::vector<InstanceValue> instances;
  LONGLONG time = 0;
  LONGLONG frequency = 0;
  switch (PerfWalker(data).ReadCounter(PERF_INDEX_CURRENT_BANDWIDTH, &instances, &time, &frequency)) {
    case Walk::Malformed:
      return 0;
    case Walk::NoCounter:
      return 1;
    case Walk::Ok:
      break;
  }
  for (InstanceValue& item : instances) {
    m_interfaceNames.push_back(std::move(item.name));
    m_bandwidths.push_back(item.value);
    // 0 stands for "not sampled yet", which makes GetInterfaceTotal take a sample.
    m_totals.push_back(0);
  }
  return 1;
}

void MFNetTraffic::SetCounterIndex(int titleIndex) { m_counterIndex = titleIndex; }

double MFNetTraffic::SampleTraffic(int interfaceIndex) {
  if (interfaceIndex < 0 || interfaceIndex >= static_cast<int>(m_interfaceNames.size())) return 0.0;
  std::vector<BYTE> data;
  if (static_cast<DWORD>(ReadPerformanceData(data)) != ERROR_SUCCESS) return 1.0;
  std::vector<InstanceValue> instances;
  LONGLONG time = 0;
  LONGLONG frequency = 0;
  switch (PerfWalker(data).ReadCounter(static_cast<DWORD>(m_counterIndex), &instances, &time, &frequency)) {
    // A damaged block gives 0.0, a failed query or missing counter 1.0; these exits leave the
    // totals and the previous sample as they were.
    case Walk::Malformed:
      return 0.0;
    case Walk::NoCounter:
      return 1.0;
    case Walk::Ok:
      break;
  }

  // Totals follow the interface by name, not by position, so a vanished interface reads 0 and
  // never takes another interface's count.
  std::vector<bool> seen(m_interfaceNames.size(), false);
  bool found = false;
  ULONGLONG value = 0;
  for (const InstanceValue& item : instances) {
    const auto it = std::find(m_interfaceNames.begin(), m_interfaceNames.end(), item.name);
    if (it == m_interfaceNames.end()) continue;
    const auto k = static_cast<std::size_t>(it - m_interfaceNames.begin());
    // Instances with the same name all map to the first listed position, and only the first of
    // them counts.
    if (seen[k]) continue;
    seen[k] = true;
    m_totals[k] = item.value;
    if (static_cast<int>(k) == interfaceIndex) {
      found = true;
      value = item.value;
    }
  }
  for (std::size_t k = 0; k < seen.size(); ++k)
    if (!seen[k]) m_totals[k] = 0;

  if (!found) {
    // Drops the previous sample, so an interface that comes back starts with 0.0 instead of a rate
    // across the gap.
    m_lastIndex = -1;
    return 0.0;
  }
  double rate = 0.0;
  // A later time keeps the divisor above zero, and a larger value keeps the unsigned difference
  // from wrapping after a counter reset.
  if (interfaceIndex == m_lastIndex && frequency > 0 && time > m_lastTime && value > m_lastValue) {
    // With a frequency of 10,000,000, a time difference of 20,000,000 is 2 seconds; 3,000 more
    // bytes then give 1,500 per second.
    const double seconds = static_cast<double>(time - m_lastTime) / static_cast<double>(frequency);
    rate = static_cast<double>(value - m_lastValue) / seconds;
  }
  m_lastValue = value;
  m_lastTime = time;
  m_lastIndex = interfaceIndex;
  return rate;
}

// This is the last index, not the number of interfaces: three interfaces give 2, so loops must run
// up to and including it.
int MFNetTraffic::GetInterfaceCount() { return static_cast<int>(m_interfaceNames.size()) - 1; }

int MFNetTraffic::GetInterfaceName(CString& name, int index) {
  if (index < 0 || index >= static_cast<int>(m_interfaceNames.size())) return 0;
  name.Format(L"%s", m_interfaceNames[static_cast<std::size_t>(index)].c_str());
  return 1;
}

int MFNetTraffic::GetInterfaceBandwidth(int index) {
  if (index < 0 || index >= static_cast<int>(m_bandwidths.size())) return 0;
  // The counter is in bits per second: 1,000,000,000 becomes 125,000,000 bytes. Values too large
  // for an int are capped at INT_MAX.
  const ULONGLONG bytes = m_bandwidths[static_cast<std::size_t>(index)] >> 3;
  return static_cast<int>(std::min<ULONGLONG>(bytes, INT_MAX));
}

ULONGLONG MFNetTraffic::GetInterfaceTotal(int index) {
  if (index < 0 || index >= static_cast<int>(m_totals.size())) return 0;
  // This sample also becomes the base of the next rate, so the call affects what SampleTraffic
  // returns afterwards.
  if (m_totals[static_cast<std::size_t>(index)] == 0) SampleTraffic(index);
  return m_totals[static_cast<std::size_t>(index)];
}
