// The broker fault driver: a real mosquitto is killed (-9) in the middle of a burst and
// restarted, stopped (-STOP) for less and for more than the keep-alive, and a receiver is offline
// across a crash. Every message a sender saw succeed arrives once, in order, or its gap is in the
// receiver's log; in these runs every sender stays, so nothing may be missing at all. The crash
// tests run twice: against the broker as configured (it saves on every change, so a crash loses
// little) and against one that saves only every minute, so that a crash loses what it had
// acknowledged and only the clients' repair closes the hole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/im/MqttTransport.h"
#include "tests/im/ImTestClient.h"
#include "tests/im/LinkProxy.h"
#include "tools/broker/LocalBroker.h"

namespace {

using imtest::LocalBroker;
using imtest::TestClient;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kKeepAliveSeconds = 5;  // libmosquitto's least

class BrokerFaultsTest : public ::testing::Test {
 protected:
  virtual std::string BrokerOptions() const { return {}; }
  void SetUp() override {
    broker_ = std::make_unique<LocalBroker>(std::vector<std::string>{"sender", "receiver", "late"}, BrokerOptions());
    ASSERT_GT(broker_->port(), 0) << "mosquitto did not start";
  }

  // Logs in through `port` (the broker's, or a relay's) and joins the group; the subscription is
  // in place once the client's own echo comes back.
  std::unique_ptr<TestClient> Member(const std::string& id, int port = 0) {
    if (!port) port = broker_->port();
    auto c = std::make_unique<TestClient>(
        id, [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port, kKeepAliveSeconds); },
        broker_->dir() + "/pics_" + id);
    veko::im::ImLimits limits;
    limits.repair_retry = 300ms;
    c->manager.SetLimits(limits);
    c->manager.set_path(broker_->dir() + "/log_" + id);
    EXPECT_EQ(c->Login(broker_->Sign(id)), 0);
    c->Group("G");
    for (int i = 0; i < 50 && c->Messages().empty(); ++i) {
      c->SendCustom("G", "hello");
      c->WaitMessages(1, 100ms);
    }
    EXPECT_FALSE(c->Messages().empty()) << id << " never saw its own echo";
    return c;
  }

  // Until `listener` has heard `speaker`, the speaker's stream is unknown to it: a receiver that
  // never heard a sender cannot know what it missed of it. (In a class, the heartbeat does this.)
  static void Hear(TestClient& listener, TestClient& speaker) {
    for (int i = 0; i < 50; ++i) {
      speaker.SendCustom("G", "hello");
      if (listener.events.WaitFor(
              [&] { return !imtest::CustomData(listener.events.messages, speaker.identifier).empty(); }, 100ms)) {
        return;
      }
    }
    ADD_FAILURE() << listener.identifier << " never heard " << speaker.identifier;
  }

  // Sends `n` numbered messages at once; the numbers go on from the earlier bursts.
  void Burst(TestClient& sender, int n) {
    for (int i = 0; i < n; ++i) {
      sent_.push_back("m" + std::to_string(sent_.size() + 1));
      sender.SendCustom("G", sent_.back());
    }
  }

  // What `c` got from the sender, without the joining hellos.
  static std::vector<std::string> Received(TestClient& c) {
    auto data = imtest::CustomData(c.Messages(), "sender");
    std::erase(data, std::string("hello"));
    return data;
  }

  static std::vector<std::string> GapLines(TestClient& c) {
    std::vector<std::string> lines;
    std::ifstream in(c.manager.LogFile());
    for (std::string line; std::getline(in, line);) {
      if (line.find("were lost") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  // Everything sent arrives, once and in order; every send was reported as a success; no gap had
  // to be delivered past.
  void ExpectAllDelivered(TestClient& sender, TestClient& receiver, std::chrono::seconds timeout = 30s) {
    const auto deadline = Clock::now() + timeout;
    while (Received(receiver).size() < sent_.size() && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(300ms);  // a late repeat would show up here
    EXPECT_EQ(Received(receiver), sent_) << receiver.identifier;
    EXPECT_TRUE(GapLines(receiver).empty()) << ::testing::PrintToString(GapLines(receiver));
    ASSERT_TRUE(sender.WaitSendResults(sender.SendResults().size(), 1s));
    const auto results = sender.SendResults();
    for (const auto& r : results) EXPECT_EQ(r.code, 0) << r.desc;
  }

  // Each run: a burst of 200, the broker killed 5 ms later and restarted after a second. The
  // broker has acknowledged some of them without passing them on or saving them.
  void BurstKillAndRestart() {
    auto sender = Member("sender");
    auto receiver = Member("receiver");
    Hear(*receiver, *sender);
    const auto bound = Clock::now() + 45s;
    for (int run = 0; run < 3 && Clock::now() < bound; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      Burst(*sender, 200);
      std::this_thread::sleep_for(5ms);
      ASSERT_TRUE(broker_->Kill());
      std::this_thread::sleep_for(1s);
      ASSERT_TRUE(broker_->Start());
      ExpectAllDelivered(*sender, *receiver);
      ASSERT_TRUE(sender->WaitSendResults(sent_.size() + 1, 20s)) << "every send gets its result";
    }
  }

  // The receiver is offline from before the crash until well after the restart: the broker may
  // have lost what it queued for it, and the sender's tail announcement went out while it was
  // away.
  void ReceiverOfflineAcrossTheCrash() {
    imtest::LinkProxy relay(broker_->port());
    auto sender = Member("sender");
    auto receiver = Member("receiver");
    auto late = Member("late", relay.port());
    Hear(*receiver, *sender);
    Hear(*late, *sender);
    Burst(*sender, 50);
    relay.Cut();
    ASSERT_TRUE(late->WaitConn("disconnected", 10s));
    Burst(*sender, 200);
    std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(broker_->Kill());
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(broker_->Start());
    ASSERT_TRUE(sender->WaitConn("connected", 20s));
    Burst(*sender, 20);
    ExpectAllDelivered(*sender, *receiver);
    relay.Restore();
    ASSERT_TRUE(late->WaitConn("connected", 20s));
    ExpectAllDelivered(*sender, *late);
  }

  std::unique_ptr<LocalBroker> broker_;
  std::vector<std::string> sent_;
};

class LossyBrokerFaultsTest : public BrokerFaultsTest {
 protected:
  std::string BrokerOptions() const override { return "--autosave-seconds 60"; }
};

TEST_F(BrokerFaultsTest, BurstKillAndRestartLosesNothing) { BurstKillAndRestart(); }
TEST_F(LossyBrokerFaultsTest, BurstKillAndRestartLosesNothing) { BurstKillAndRestart(); }
TEST_F(BrokerFaultsTest, AReceiverOfflineAcrossTheCrashGetsEverything) { ReceiverOfflineAcrossTheCrash(); }
TEST_F(LossyBrokerFaultsTest, AReceiverOfflineAcrossTheCrashGetsEverything) { ReceiverOfflineAcrossTheCrash(); }

// Shorter than the keep-alive: nobody notices; the messages wait in the sockets.
TEST_F(BrokerFaultsTest, AStopShorterThanTheKeepAliveIsRidThrough) {
  auto sender = Member("sender");
  auto receiver = Member("receiver");
  Hear(*receiver, *sender);
  ASSERT_TRUE(broker_->Pause());
  Burst(*sender, 100);
  std::this_thread::sleep_for(std::chrono::seconds(kKeepAliveSeconds) / 2);
  ASSERT_TRUE(broker_->Resume());
  ExpectAllDelivered(*sender, *receiver);
  EXPECT_TRUE(sender->Conn().empty()) << ::testing::PrintToString(sender->Conn());
  EXPECT_TRUE(receiver->Conn().empty()) << ::testing::PrintToString(receiver->Conn());
}

// Longer than the keep-alive: both see the link go (the broker answers no ping), reconnect once
// it answers again, and what was sent meanwhile arrives.
TEST_F(BrokerFaultsTest, AStopLongerThanTheKeepAliveIsALinkLossAndLosesNothing) {
  auto sender = Member("sender");
  auto receiver = Member("receiver");
  Hear(*receiver, *sender);
  Burst(*sender, 50);
  ASSERT_TRUE(broker_->Pause());
  Burst(*sender, 50);
  EXPECT_TRUE(sender->WaitConn("disconnected", std::chrono::seconds(4 * kKeepAliveSeconds)));
  EXPECT_TRUE(receiver->WaitConn("disconnected", std::chrono::seconds(kKeepAliveSeconds)));
  Burst(*sender, 50);
  ASSERT_TRUE(broker_->Resume());
  EXPECT_TRUE(sender->WaitConn("connected", 20s));
  EXPECT_TRUE(receiver->WaitConn("connected", 20s));
  ExpectAllDelivered(*sender, *receiver);
}

}  // namespace
