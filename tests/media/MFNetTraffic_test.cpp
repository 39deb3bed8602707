/*
 * Feeds hand-made counter snapshots to MFNetTraffic and checks the rates, totals and names it
 * derives. The fixture installs a source that hands out its current snapshot, and Set replaces
 * that snapshot to move time and counters forward. A rate needs two samples of the same interface,
 * so the tests sample once for a base, call Set and sample again. GetInterfaceCount answers the
 * highest index, not the number of interfaces: 0 for one, -1 for none.
 */
#include "media/MFNetTraffic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win32/PerfData.h"

namespace {

// Serves a performance snapshot that the test changes between samples; time in milliseconds.
class NetTrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PerfData::SetSource([this] { return m_snapshot; });
    // 1000 ticks a second, so the snapshot times below read as milliseconds.
    m_snapshot.frequency = 1000;
  }
  // The source captures this fixture and must be gone before the fixture is.
  void TearDown() override { PerfData::SetSource(nullptr); }

  void Set(LONGLONG timeMs, std::vector<PerfData::Interface> interfaces) {
    m_snapshot.time = timeMs;
    m_snapshot.interfaces = std::move(interfaces);
  }

  PerfData::Snapshot m_snapshot;
};

TEST_F(NetTrafficTest, RateIsByteDifferenceOverTimeDifference) {
  Set(1000, {{L"eth0", 500, 1000, 0}});
  MFNetTraffic traffic;
  EXPECT_EQ(traffic.GetInterfaceCount(), 0);
  traffic.SetCounterIndex(506);
  EXPECT_EQ(traffic.SampleTraffic(0), 0.0);  // first sample

  struct Step {
    LONGLONG timeMs;
    ULONGLONG sent;
    double expected;
  };
  // A step that answers 0 because the counter fell still becomes the new base: after 100, the last
  // step gives 4196 - 100 = 4096 bytes over one second.
  const Step steps[] = {
      {2000, 1000 + 1048576, 1048576.0},  // 1 MiB in one second: "1024.0KB/s"
      {4000, 1000 + 1048576 * 2, 524288.0},  // the next MiB over two seconds
      {4000, 1000 + 1048576 * 3, 0.0},       // no time passed
      {5000, 100, 0.0},                      // counter went back: never negative
      {6000, 100 + 4096, 4096.0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.timeMs);
    Set(s.timeMs, {{L"eth0", 500, s.sent, 0}});
    EXPECT_DOUBLE_EQ(traffic.SampleTraffic(0), s.expected);
  }
}

TEST_F(NetTrafficTest, CountersPast32BitsDoNotWrap) {
  // Starts just below 2^32 = 4294967296, so adding 1000 crosses it; a total cut to 32 bits would
  // read 704.
  Set(0, {{L"eth0", 4294967000ull, 0, 0}});
  MFNetTraffic traffic;
  traffic.SetCounterIndex(264);
  traffic.SampleTraffic(0);
  Set(1000, {{L"eth0", 4294967000ull + 1000, 0, 0}});
  EXPECT_DOUBLE_EQ(traffic.SampleTraffic(0), 1000.0);
  EXPECT_EQ(traffic.GetInterfaceTotal(0), 4294968000ull);
}

TEST_F(NetTrafficTest, VanishedInterfaceGivesZeroAndStartsOverWhenBack) {
  // Synthetic /proc/net/dev texts: receive bytes first, transmit bytes ninth.
  auto netDev = [](const char* lines) {
    return PerfData::ParseNetDev(std::string("Inter-|   Receive |  Transmit\n face |bytes packets|bytes packets\n") +
                                 lines);
  };
  Set(0, netDev("  eth0: 0 0 0 0 0 0 0 0 100 0 0 0 0 0 0 0\n"
                " wlan0: 0 0 0 0 0 0 0 0 7000 0 0 0 0 0 0 0\n"));
  MFNetTraffic traffic;
  traffic.SetCounterIndex(506);
  // Index 0 now stands for eth0 and index 1 for wlan0, and the checks below rely on this binding
  // by name.
  ASSERT_EQ(traffic.GetInterfaceCount(), 1);
  traffic.SampleTraffic(0);

  // eth0 is gone; wlan0 moved to its position.
  Set(1000, netDev(" wlan0: 0 0 0 0 0 0 0 0 9000 0 0 0 0 0 0 0\n"));
  // Reading by position would take wlan0's 9000 bytes for eth0 and report a rate of 8900.
  EXPECT_EQ(traffic.SampleTraffic(0), 0.0);
  EXPECT_EQ(traffic.GetInterfaceTotal(0), 0u);
  EXPECT_EQ(traffic.GetInterfaceTotal(1), 9000u);

  // Back again, with a restarted counter: a first sample again, then rates as before.
  Set(2000, netDev("  eth0: 0 0 0 0 0 0 0 0 50 0 0 0 0 0 0 0\n"
                   " wlan0: 0 0 0 0 0 0 0 0 9000 0 0 0 0 0 0 0\n"));
  EXPECT_EQ(traffic.SampleTraffic(0), 0.0);
  Set(3000, netDev("  eth0: 0 0 0 0 0 0 0 0 1050 0 0 0 0 0 0 0\n"
                   " wlan0: 0 0 0 0 0 0 0 0 9000 0 0 0 0 0 0 0\n"));
  // 1050 - 50 bytes over one second: the base is the restarted counter, not the 100 from before
  // eth0 vanished.
  EXPECT_DOUBLE_EQ(traffic.SampleTraffic(0), 1000.0);
}

TEST_F(NetTrafficTest, AlternatingIndexesAnswerZero) {
  Set(0, {{L"eth0", 0, 100, 0}, {L"wlan0", 0, 100, 0}});
  MFNetTraffic traffic;
  traffic.SetCounterIndex(506);
  // Both counters grow by 1000 bytes a second, yet every answer is 0: a sample of one index
  // replaces the base of the other, so each call is a first sample again. A caller that wants
  // rates for two interfaces needs an object for each.
  for (int pass = 1; pass <= 3; ++pass) {
    Set(pass * 1000, {{L"eth0", 0, 100u + pass * 1000u, 0}, {L"wlan0", 0, 100u + pass * 1000u, 0}});
    EXPECT_EQ(traffic.SampleTraffic(0), 0.0);
    EXPECT_EQ(traffic.SampleTraffic(1), 0.0);
  }
}

TEST_F(NetTrafficTest, UnknownCounterOrIndex) {
  Set(0, {{L"eth0", 10, 10, 0}});
  MFNetTraffic traffic;
  traffic.SetCounterIndex(999);
  // An unknown counter answers 1.0, while an interface index out of range, negative ones included,
  // answers 0.
  EXPECT_EQ(traffic.SampleTraffic(0), 1.0);
  traffic.SetCounterIndex(506);
  EXPECT_EQ(traffic.SampleTraffic(1), 0.0);
  EXPECT_EQ(traffic.SampleTraffic(-1), 0.0);
  CString name;
  EXPECT_EQ(traffic.GetInterfaceName(name, 1), 0);
  EXPECT_EQ(traffic.GetInterfaceBandwidth(1), 0);
  EXPECT_EQ(traffic.GetInterfaceTotal(1), 0u);
}

TEST_F(NetTrafficTest, NoInterfaces) {
  Set(0, {});
  MFNetTraffic traffic;
  EXPECT_EQ(traffic.GetInterfaceCount(), -1);
  EXPECT_EQ(traffic.EnumInterfaces(), 1);
  EXPECT_EQ(traffic.SampleTraffic(0), 0.0);
}

TEST_F(NetTrafficTest, NameBandwidthAndTotals) {
  Set(0, {{L"eth0", 300, 200, 1000000007}});
  MFNetTraffic traffic;
  CString name;
  ASSERT_EQ(traffic.GetInterfaceName(name, 0), 1);
  EXPECT_EQ(name, CString(L"eth0"));
  // 1000000007 / 8 = 125000000.875, cut to a whole number.
  EXPECT_EQ(traffic.GetInterfaceBandwidth(0), 125000000);  // bits to bytes, rounded down
  EXPECT_EQ(traffic.GetInterfaceTotal(0), 500u);          // default counter: bytes total
}

TEST_F(NetTrafficTest, AnswerBeyondTheFirstBufferIsReadWhole) {
  std::vector<PerfData::Interface> many;
  for (int i = 0; i < 800; ++i)
    many.push_back({L"veth-with-a-rather-long-name-" + std::to_wstring(i), 0, static_cast<ULONGLONG>(i), 0});
  Set(0, many);
  // Makes sure that the answer really is larger than 122880 bytes; with a smaller one the test
  // would prove nothing.
  ASSERT_GT(PerfData::BuildNetworkInterfaceData(m_snapshot).size(), 3u * 40960u);
  MFNetTraffic traffic;
  ASSERT_EQ(traffic.GetInterfaceCount(), 799);
  traffic.SetCounterIndex(506);
  traffic.SampleTraffic(799);
  // Only the last interface changes, so the expected rate appears only if the answer was read to
  // its very end.
  many[799].bytesSent += 2048;
  Set(1000, many);
  EXPECT_DOUBLE_EQ(traffic.SampleTraffic(799), 2048.0);
}

}  // namespace
