// The performance data of the network-interface object in the Windows layout, read with
// RegQueryValueExW(HKEY_PERFORMANCE_DATA, L"510", ...) and built from /proc/net/dev and
// /sys/class/net. Names are WCHAR texts (wchar_t here); the byte counters are 64-bit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/errhandlingapi.h"
#include "platform/win32/wintypes.h"

constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD REG_BINARY = 3;
#define HKEY_PERFORMANCE_DATA (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000004))))

// Object and counter title indexes.
constexpr DWORD PERF_INDEX_NETWORK_INTERFACE = 510;
constexpr DWORD PERF_INDEX_CURRENT_BANDWIDTH = 520;
constexpr DWORD PERF_INDEX_BYTES_TOTAL = 388;
constexpr DWORD PERF_INDEX_BYTES_SENT = 506;
constexpr DWORD PERF_INDEX_BYTES_RECEIVED = 264;

constexpr DWORD PERF_COUNTER_RAWCOUNT = 0x00010000;
constexpr DWORD PERF_COUNTER_LARGE_RAWCOUNT = 0x00010100;
constexpr DWORD PERF_COUNTER_BULK_COUNT = 0x10410500;
constexpr DWORD PERF_DETAIL_NOVICE = 100;
constexpr LONG PERF_NO_INSTANCES = -1;

struct PERF_DATA_BLOCK {
  WCHAR Signature[4];
  DWORD LittleEndian;
  DWORD Version;
  DWORD Revision;
  DWORD TotalByteLength;
  DWORD HeaderLength;
  DWORD NumObjectTypes;
  LONG DefaultObject;
  SYSTEMTIME SystemTime;
  LONGLONG PerfTime;
  LONGLONG PerfFreq;
  LONGLONG PerfTime100nSec;
  DWORD SystemNameLength;
  DWORD SystemNameOffset;
};

struct PERF_OBJECT_TYPE {
  DWORD TotalByteLength;
  DWORD DefinitionLength;
  DWORD HeaderLength;
  DWORD ObjectNameTitleIndex;
  DWORD ObjectNameTitle;
  DWORD ObjectHelpTitleIndex;
  DWORD ObjectHelpTitle;
  DWORD DetailLevel;
  DWORD NumCounters;
  LONG DefaultCounter;
  LONG NumInstances;
  DWORD CodePage;
  LONGLONG PerfTime;
  LONGLONG PerfFreq;
};

struct PERF_COUNTER_DEFINITION {
  DWORD ByteLength;
  DWORD CounterNameTitleIndex;
  DWORD CounterNameTitle;
  DWORD CounterHelpTitleIndex;
  DWORD CounterHelpTitle;
  LONG DefaultScale;
  DWORD DetailLevel;
  DWORD CounterType;
  DWORD CounterSize;
  DWORD CounterOffset;
};

struct PERF_INSTANCE_DEFINITION {
  DWORD ByteLength;
  DWORD ParentObjectTitleIndex;
  DWORD ParentObjectInstance;
  LONG UniqueID;
  DWORD NameOffset;
  DWORD NameLength;
};

struct PERF_COUNTER_BLOCK {
  DWORD ByteLength;
};

using PPERF_DATA_BLOCK = PERF_DATA_BLOCK*;
using PPERF_OBJECT_TYPE = PERF_OBJECT_TYPE*;
using PPERF_COUNTER_DEFINITION = PERF_COUNTER_DEFINITION*;
using PPERF_INSTANCE_DEFINITION = PERF_INSTANCE_DEFINITION*;
using PPERF_COUNTER_BLOCK = PERF_COUNTER_BLOCK*;

class PerfData {
 public:
  struct Interface {
    std::wstring name;
    ULONGLONG bytesReceived = 0;
    ULONGLONG bytesSent = 0;
    ULONGLONG bandwidthBits = 0;  // bits per second, 0 when unknown
  };
  struct Snapshot {
    std::vector<Interface> interfaces;
    LONGLONG time = 0;         // in 1 / frequency seconds, monotonic
    LONGLONG frequency = 1;
  };
  using Source = std::function<Snapshot()>;

  // The interfaces of a /proc/net/dev text, in its order.
  static std::vector<Interface> ParseNetDev(std::string_view text);

  // The data block with the one network-interface object (counters 388, 264, 506, 520).
  static std::vector<BYTE> BuildNetworkInterfaceData(const Snapshot& snapshot);

  // /proc/net/dev without loopback and down interfaces; bandwidth from /sys/class/net/<name>/speed.
  static Snapshot ReadSystem();

  // What RegQueryValueExW reports; an empty source restores the system.
  static void SetSource(Source source);
  static Snapshot Take();
};

// HKEY_PERFORMANCE_DATA only: "510" and "Global" give the network-interface object, other names a
// block without objects. ERROR_MORE_DATA when the buffer is too small (or absent).
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);

#define RegQueryValueEx RegQueryValueExW
