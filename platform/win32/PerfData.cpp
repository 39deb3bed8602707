#include "platform/win32/PerfData.h"

#include "platform/win32/Utf8.h"

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

constexpr unsigned long kIffUp = 0x1;
constexpr unsigned long kIffLoopback = 0x8;

std::mutex g_sourceLock;
PerfData::Source g_source;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ToBytes(const std::wstring& name) {
  std::string out;
  for (wchar_t c : name) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

constexpr DWORD Align8(DWORD n) { return (n + 7) & ~DWORD{7}; }

template <typename T>
void Put(std::vector<BYTE>& data, std::size_t offset, const T& value) {
  std::memcpy(data.data() + offset, &value, sizeof(T));
}

}  // namespace

std::vector<PerfData::Interface> PerfData::ParseNetDev(std::string_view text) {
  std::vector<Interface> interfaces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || line.find('|') != std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name.empty()) continue;

    // Receive: bytes packets errs drop fifo frame compressed multicast; transmit: bytes ...
    std::istringstream fields{std::string(line.substr(colon + 1))};
    std::vector<ULONGLONG> values;
    std::string field;
    bool numeric = true;
    while (fields >> field) {
      char* stop = nullptr;
      const ULONGLONG value = std::strtoull(field.c_str(), &stop, 10);
      if (*stop != '\0' || field[0] == '-') {
        numeric = false;
        break;
      }
      values.push_back(value);
    }
    if (!numeric || values.size() < 9) continue;
    Interface entry;
    entry.name = Utf8::ToWide(name);
    entry.bytesReceived = values[0];
    entry.bytesSent = values[8];
    interfaces.push_back(std::move(entry));
  }
  return interfaces;
}

std::vector<BYTE> PerfData::BuildNetworkInterfaceData(const Snapshot& snapshot) {
  struct CounterKind {
    DWORD index;
    DWORD type;
  };
  static constexpr CounterKind kCounters[] = {
      {PERF_INDEX_BYTES_TOTAL, PERF_COUNTER_BULK_COUNT},
      {PERF_INDEX_BYTES_RECEIVED, PERF_COUNTER_BULK_COUNT},
      {PERF_INDEX_BYTES_SENT, PERF_COUNTER_BULK_COUNT},
      {PERF_INDEX_CURRENT_BANDWIDTH, PERF_COUNTER_LARGE_RAWCOUNT},
  };
  constexpr DWORD kCounterCount = sizeof(kCounters) / sizeof(kCounters[0]);
  // The counter block: its length word, padding, then one 64-bit value per counter.
  constexpr DWORD kFirstValue = 8;
  constexpr DWORD kCounterBlockLength = kFirstValue + 8 * kCounterCount;

  const DWORD blockHeader = sizeof(PERF_DATA_BLOCK);
  const DWORD objectDefinition = sizeof(PERF_OBJECT_TYPE) + kCounterCount * sizeof(PERF_COUNTER_DEFINITION);
  DWORD objectLength = objectDefinition;
  for (const Interface& item : snapshot.interfaces) {
    const DWORD nameBytes = static_cast<DWORD>((item.name.size() + 1) * sizeof(WCHAR));
    objectLength += Align8(sizeof(PERF_INSTANCE_DEFINITION) + nameBytes) + kCounterBlockLength;
  }
  std::vector<BYTE> data(blockHeader + objectLength);

  PERF_DATA_BLOCK block{};
  std::memcpy(block.Signature, L"PERF", sizeof(block.Signature));
  block.LittleEndian = 1;
  block.Version = 1;
  block.TotalByteLength = static_cast<DWORD>(data.size());
  block.HeaderLength = blockHeader;
  block.NumObjectTypes = 1;
  block.DefaultObject = PERF_INDEX_NETWORK_INTERFACE;
  block.PerfTime = snapshot.time;
  block.PerfFreq = snapshot.frequency;
  Put(data, 0, block);

  PERF_OBJECT_TYPE object{};
  object.TotalByteLength = objectLength;
  object.DefinitionLength = objectDefinition;
  object.HeaderLength = sizeof(PERF_OBJECT_TYPE);
  object.ObjectNameTitleIndex = PERF_INDEX_NETWORK_INTERFACE;
  object.ObjectHelpTitleIndex = PERF_INDEX_NETWORK_INTERFACE + 1;
  object.DetailLevel = PERF_DETAIL_NOVICE;
  object.NumCounters = kCounterCount;
  object.DefaultCounter = 0;
  object.NumInstances = static_cast<LONG>(snapshot.interfaces.size());
  object.PerfTime = snapshot.time;
  object.PerfFreq = snapshot.frequency;
  std::size_t at = blockHeader;
  Put(data, at, object);
  at += sizeof(PERF_OBJECT_TYPE);

  for (DWORD i = 0; i < kCounterCount; ++i) {
    PERF_COUNTER_DEFINITION counter{};
    counter.ByteLength = sizeof(PERF_COUNTER_DEFINITION);
    counter.CounterNameTitleIndex = kCounters[i].index;
    counter.CounterHelpTitleIndex = kCounters[i].index + 1;
    counter.DetailLevel = PERF_DETAIL_NOVICE;
    counter.CounterType = kCounters[i].type;
    counter.CounterSize = 8;
    counter.CounterOffset = kFirstValue + 8 * i;
    Put(data, at, counter);
    at += sizeof(PERF_COUNTER_DEFINITION);
  }

  for (const Interface& item : snapshot.interfaces) {
    const DWORD nameBytes = static_cast<DWORD>((item.name.size() + 1) * sizeof(WCHAR));
    PERF_INSTANCE_DEFINITION instance{};
    instance.ByteLength = Align8(sizeof(PERF_INSTANCE_DEFINITION) + nameBytes);
    instance.UniqueID = PERF_NO_INSTANCES;
    instance.NameOffset = sizeof(PERF_INSTANCE_DEFINITION);
    instance.NameLength = nameBytes;
    Put(data, at, instance);
    std::memcpy(data.data() + at + instance.NameOffset, item.name.c_str(), nameBytes);
    at += instance.ByteLength;

    Put(data, at, PERF_COUNTER_BLOCK{kCounterBlockLength});
    const ULONGLONG values[kCounterCount] = {item.bytesReceived + item.bytesSent, item.bytesReceived,
                                             item.bytesSent, item.bandwidthBits};
    std::memcpy(data.data() + at + kFirstValue, values, sizeof(values));
    at += kCounterBlockLength;
  }
  return data;
}

PerfData::Snapshot PerfData::ReadSystem() {
  Snapshot snapshot;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  snapshot.time = static_cast<LONGLONG>(now.tv_sec) * 1000000000 + now.tv_nsec;
  snapshot.frequency = 1000000000;
  for (Interface& item : ParseNetDev(ReadFile("/proc/net/dev"))) {
    const std::string folder = "/sys/class/net/" + ToBytes(item.name) + "/";
    const std::string flags = ReadFile(folder + "flags");
    // Like the Windows object: no loopback, no interface that is down (the speed display reads the
    // first interface only).
    if (flags.empty()) {
      if (item.name == L"lo") continue;
    } else {
      const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
      if ((bits & kIffLoopback) || !(bits & kIffUp)) continue;
    }
    const long long megabits = std::atoll(ReadFile(folder + "speed").c_str());
    item.bandwidthBits = megabits > 0 ? static_cast<ULONGLONG>(megabits) * 1000000 : 0;
    snapshot.interfaces.push_back(std::move(item));
  }
  return snapshot;
}

void PerfData::SetSource(Source source) {
  std::lock_guard<std::mutex> lock(g_sourceLock);
  g_source = std::move(source);
}

PerfData::Snapshot PerfData::Take() {
  Source source;
  {
    std::lock_guard<std::mutex> lock(g_sourceLock);
    source = g_source;
  }
  return source ? source() : ReadSystem();
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (key != HKEY_PERFORMANCE_DATA) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  if (reserved || !size) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  std::vector<BYTE> answer;
  const bool network = valueName && (std::wcscmp(valueName, L"510") == 0 || std::wcscmp(valueName, L"Global") == 0);
  if (network) {
    answer = PerfData::BuildNetworkInterfaceData(PerfData::Take());
  } else {
    PerfData::Snapshot none;
    answer = PerfData::BuildNetworkInterfaceData(none);
    PERF_DATA_BLOCK block;
    std::memcpy(&block, answer.data(), sizeof(block));
    block.NumObjectTypes = 0;
    block.TotalByteLength = sizeof(block);
    answer.resize(sizeof(block));
    std::memcpy(answer.data(), &block, sizeof(block));
  }
  if (type) *type = REG_BINARY;
  const DWORD needed = static_cast<DWORD>(answer.size());
  if (!data || *size < needed) {
    *size = needed;
    return static_cast<LONG>(ERROR_MORE_DATA);
  }
  std::memcpy(data, answer.data(), needed);
  *size = needed;
  return static_cast<LONG>(ERROR_SUCCESS);
}
