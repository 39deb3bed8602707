// The speed popup's meter over fixed /proc/net/dev texts, one second apart.
#include "dialogs/NetSpeedMeter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "dialogs/CWlanSpeedDlg.h"
#include "platform/win32/PerfData.h"

namespace {

// Both heading lines are needed in front of the interface rows, because the texts go through the
// same ParseNetDev that reads the kernel's layout.
constexpr char kHead[] =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n";

// The received bytes are the first of the eight receive columns and the sent bytes the first
// transmit column, so exactly seven zeros must stand between them.
std::string Line(const char* name, unsigned long long received, unsigned long long sent) {
  return std::string(name) + ": " + std::to_string(received) + " 0 0 0 0 0 0 0 " + std::to_string(sent) + " 0 0 0 0 0 0 0\n";
}

// The counters see one text until the test moves a second on to the next.
class NetDevScript {
 public:
  // The source captures this, so the script has to outlive every sample taken through it.
  explicit NetDevScript(std::vector<std::string> texts) : texts_(std::move(texts)) {
    PerfData::SetSource([this] {
      std::lock_guard guard(lock_);
      PerfData::Snapshot snapshot;
      snapshot.interfaces = PerfData::ParseNetDev(texts_[now_]);
      // Time is the index times 1000 at a frequency of 1000, so neighbouring texts are exactly one
      // second apart and a byte difference is already a rate per second.
      snapshot.time = static_cast<LONGLONG>(now_) * 1000;
      snapshot.frequency = 1000;
      return snapshot;
    });
  }
  ~NetDevScript() { PerfData::SetSource(nullptr); }
  void NextSecond() {
    std::lock_guard guard(lock_);
    if (now_ + 1 < texts_.size()) ++now_;
  }

 private:
  // Keeps the text and the time of one snapshot on the same index while NextSecond moves on.
  std::mutex lock_;
  std::vector<std::string> texts_;
  std::size_t now_ = 0;
};

TEST(NetSpeedMeterTest, OneMebibyteSentInASecondReads1024KilobytesPerSecond) {
  // 1048576 more bytes in one second, divided by 1024, give 1024.0; the unchanged received count
  // must not matter.
  NetDevScript script({std::string(kHead) + Line("eth0", 500, 1000), std::string(kHead) + Line("eth0", 500, 1000 + 1048576)});
  NetSpeedMeter sent(PERF_INDEX_BYTES_SENT);
  ASSERT_TRUE(sent.Sample());
  script.NextSecond();
  const auto rate = sent.Sample();
  ASSERT_TRUE(rate);
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(*rate / 1024.0), L"1024.0KB/s");
}

TEST(NetSpeedMeterTest, EveryInterfaceCountsAndIdleReadsZero) {
  // The second text adds 2048 bytes on eth0 and 1024 on wlan0, together 3072 or 3.0 KB; the third
  // repeats it, so that second reads zero.
  NetDevScript script({std::string(kHead) + Line("eth0", 1000, 0) + Line("wlan0", 5000, 0),
                       std::string(kHead) + Line("eth0", 1000 + 2048, 0) + Line("wlan0", 5000 + 1024, 0),
                       std::string(kHead) + Line("eth0", 1000 + 2048, 0) + Line("wlan0", 5000 + 1024, 0)});
  NetSpeedMeter received(PERF_INDEX_BYTES_RECEIVED);
  ASSERT_TRUE(received.Sample());
  script.NextSecond();
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(*received.Sample() / 1024.0), L"3.0KB/s");
  script.NextSecond();
  EXPECT_EQ(CWlanSpeedDlg::SpeedText(*received.Sample() / 1024.0), L"0.0KB/s");
}

TEST(NetSpeedMeterTest, TheSystemsLoopbackIsNeverCounted) {
  // The real counters of this machine: the layer gives every interface but the loopback one.
  for (const PerfData::Interface& item : PerfData::ReadSystem().interfaces) EXPECT_NE(item.name, L"lo");
  NetSpeedMeter meter(PERF_INDEX_BYTES_SENT);
  EXPECT_TRUE(meter.Sample());
}

}  // namespace
