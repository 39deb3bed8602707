#include "platform/win32/PerfData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Recorded from a build machine.
constexpr char kRecordedNetDev[] =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls "
    "carrier compressed\n"
    "    lo:  742875     310    0    0    0     0          0         0   742875     310    0    0    0     0     "
    "  0          0\n"
    "  ifb0:       0       0    0    0    0     0          0         0        0       0    0    0    0     0     "
    "  0          0\n"
    "  ifb1:       0       0    0    0    0     0          0         0        0       0    0    0    0     0     "
    "  0          0\n"
    "  eth0: 96285882    3005    0    0    0     0          0         0   130299    1515    0    0    0     0     "
    "  0          0\n";

TEST(PerfDataParse, RecordedNetDevGivesEveryInterfaceInOrder) {
  const auto interfaces = PerfData::ParseNetDev(kRecordedNetDev);
  ASSERT_EQ(interfaces.size(), 4u);
  EXPECT_EQ(interfaces[0].name, L"lo");
  EXPECT_EQ(interfaces[3].name, L"eth0");
  EXPECT_EQ(interfaces[3].bytesReceived, 96285882u);
  EXPECT_EQ(interfaces[3].bytesSent, 130299u);
}

TEST(PerfDataParse, OddLinesAndHugeCounters) {
  struct Case {
    const char* text;
    std::size_t count;
    ULONGLONG received;
    ULONGLONG sent;
  };
  const Case cases[] = {
      // Old kernels glue the first number to the colon.
      {"eth0:123 1 0 0 0 0 0 0 456 2 0 0 0 0 0 0\n", 1, 123, 456},
      // Beyond 32 bits, no wrap.
      {"wlan0: 18446744073709551615 1 0 0 0 0 0 0 8589934592 2 0 0 0 0 0 0", 1, 18446744073709551615ull,
       8589934592ull},
      {"eth0: 1 2 3\n", 0, 0, 0},                                // too few fields
      {"eth0: 1 2 x 0 0 0 0 0 4 0 0 0 0 0 0 0\n", 0, 0, 0},      // not a number
      {"eth0: -1 2 0 0 0 0 0 0 4 0 0 0 0 0 0 0\n", 0, 0, 0},     // negative
      {": 1 2 0 0 0 0 0 0 4 0 0 0 0 0 0 0\n", 0, 0, 0},          // no name
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto interfaces = PerfData::ParseNetDev(c.text);
    ASSERT_EQ(interfaces.size(), c.count);
    if (c.count == 1) {
      EXPECT_EQ(interfaces[0].bytesReceived, c.received);
      EXPECT_EQ(interfaces[0].bytesSent, c.sent);
    }
  }
}

class PerfDataQuery : public ::testing::Test {
 protected:
  void TearDown() override { PerfData::SetSource(nullptr); }
};

TEST_F(PerfDataQuery, AnswersTheNetworkObjectInTheWindowsLayout) {
  PerfData::SetSource([] {
    PerfData::Snapshot s;
    s.interfaces = {{L"eth0", 1000, 5000000000ull, 1000000000}};
    s.time = 77;
    s.frequency = 1000;
    return s;
  });
  std::vector<BYTE> data(4096);
  DWORD size = static_cast<DWORD>(data.size());
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExW(HKEY_PERFORMANCE_DATA, L"510", nullptr, &type, data.data(), &size), 0);
  EXPECT_EQ(type, REG_BINARY);

  PERF_DATA_BLOCK block;
  std::memcpy(&block, data.data(), sizeof(block));
  EXPECT_EQ(std::wstring(block.Signature, 4), L"PERF");
  EXPECT_EQ(block.TotalByteLength, size);
  ASSERT_EQ(block.NumObjectTypes, 1u);
  PERF_OBJECT_TYPE object;
  std::memcpy(&object, data.data() + block.HeaderLength, sizeof(object));
  EXPECT_EQ(object.ObjectNameTitleIndex, 510u);
  EXPECT_EQ(object.NumInstances, 1);
  EXPECT_EQ(object.PerfTime, 77);
  EXPECT_EQ(object.PerfFreq, 1000);

  const BYTE* first = data.data() + block.HeaderLength;
  const BYTE* instanceAt = first + object.DefinitionLength;
  PERF_INSTANCE_DEFINITION instance;
  std::memcpy(&instance, instanceAt, sizeof(instance));
  EXPECT_EQ(std::wstring(reinterpret_cast<const WCHAR*>(instanceAt + instance.NameOffset)), L"eth0");
  const BYTE* counters = instanceAt + instance.ByteLength;
  for (DWORD c = 0; c < object.NumCounters; ++c) {
    PERF_COUNTER_DEFINITION def;
    std::memcpy(&def, first + object.HeaderLength + c * sizeof(def), sizeof(def));
    ULONGLONG value = 0;
    ASSERT_EQ(def.CounterSize, 8u);
    std::memcpy(&value, counters + def.CounterOffset, 8);
    SCOPED_TRACE(def.CounterNameTitleIndex);
    switch (def.CounterNameTitleIndex) {
      case 388: EXPECT_EQ(value, 5000001000ull); break;
      case 264: EXPECT_EQ(value, 1000u); break;
      case 506: EXPECT_EQ(value, 5000000000ull); break;
      case 520: EXPECT_EQ(value, 1000000000u); break;
      default: ADD_FAILURE() << "unexpected counter";
    }
  }
}

TEST_F(PerfDataQuery, TooSmallBufferAndWrongKeyAreRefused) {
  BYTE small[16];
  DWORD size = sizeof(small);
  EXPECT_EQ(static_cast<DWORD>(RegQueryValueExW(HKEY_PERFORMANCE_DATA, L"510", nullptr, nullptr, small, &size)),
            ERROR_MORE_DATA);
  size = sizeof(small);
  EXPECT_EQ(static_cast<DWORD>(RegQueryValueExW(nullptr, L"510", nullptr, nullptr, small, &size)),
            ERROR_INVALID_HANDLE);
}

TEST(PerfDataSystem, ReadsThisMachineWithoutLoopback) {
  const PerfData::Snapshot snapshot = PerfData::ReadSystem();
  EXPECT_GT(snapshot.frequency, 0);
  for (const auto& item : snapshot.interfaces) EXPECT_NE(item.name, L"lo");
}

}  // namespace
