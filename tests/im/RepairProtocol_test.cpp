// The repair protocol alone, on the in-process bus: the bus loses, reorders and repeats the
// sender's packets as a crashing broker would, and the receiver still gets every message once, in
// order, or one log line for a gap nobody can repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <condition_variable>
#include <set>

#include "platform/im/BusTransport.h"
#include "platform/im/Envelope.h"
#include "platform/im/MessageCodec.h"
#include "tests/im/ImTestClient.h"

namespace {

using imtest::TestClient;
using veko::im::Envelope;
using namespace std::chrono_literals;

veko::im::ImLimits QuickLimits() {
  veko::im::ImLimits l;
  l.repair_retry = 50ms;
  l.repair_timeout = 400ms;
  return l;
}

std::vector<std::string> LogLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> GapLines(TestClient& c) {
  std::vector<std::string> out;
  for (const auto& line : LogLines(c.manager.LogFile())) {
    if (line.find("were lost") != std::string::npos) out.push_back(line);
  }
  return out;
}

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("m" + std::to_string(i));
  return out;
}

// What the bus does with the sender's first copy of each numbered message; repairs pass.
enum class Fault { Deliver, Drop, Duplicate, HoldUntilNext2 };

class RepairProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = imtest::FreshTestFolder("imrepair");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::unique_ptr<TestClient> Member(const std::string& id, const veko::im::ImLimits& limits = QuickLimits()) {
    // Every packet of a member passes the fixture: it counts the tails the member told and then
    // applies the member's faults (none until a test sets them).
    bus_->SetPacketFilter(id, [this, id](const std::string& payload) -> std::vector<std::string> {
      std::lock_guard lock(filter_mutex_);
      const auto e = Envelope::Decode(payload);
      if (e && e->kind == Envelope::Kind::Tail && !e->ask) ++tails_told_[id];
      filter_changed_.notify_all();
      const auto f = faults_.find(id);
      return f == faults_.end() ? std::vector<std::string>{payload} : f->second(payload);
    });
    auto bus = bus_;
    auto c = std::make_unique<TestClient>(id, [bus] { return std::make_unique<veko::im::BusTransport>(bus); },
                                          (folder_ / id).string());
    c->manager.SetLimits(limits);
    c->manager.set_path((folder_ / id / "log").string());
    EXPECT_EQ(c->Login("sig"), 0);
    c->Group("G");
    return c;
  }

  void SetFaults(const std::string& id, veko::im::GroupBus::PacketFilter faults) {
    std::lock_guard lock(filter_mutex_);
    faults_[id] = std::move(faults);
  }

  // Once the sender has answered the receiver's join and the receiver has heard the sender's
  // first message ("hello", number 1), the sender's stream is known to the receiver.
  void Handshake(TestClient& sender, TestClient& receiver) {
    {
      std::unique_lock lock(filter_mutex_);
      ASSERT_TRUE(filter_changed_.wait_for(lock, 5s, [&] { return tails_told_[sender.identifier] > 0; }));
    }
    sender.SendCustom("G", "hello");
    ASSERT_TRUE(receiver.events.WaitFor(
        [&] { return !imtest::CustomData(receiver.events.messages, sender.identifier).empty(); }));
  }

  // What `c` received from `from`, without the handshake.
  static std::vector<std::string> From(TestClient& c, const std::string& from) {
    auto data = imtest::CustomData(c.Messages(), from);
    data.erase(std::remove(data.begin(), data.end(), "hello"), data.end());
    return data;
  }
  static bool WaitFrom(TestClient& c, const std::string& from, std::size_t n) {
    return c.events.WaitFor([&] { return imtest::CustomData(c.events.messages, from).size() >= n + 1; }, 5s);
  }

  // Applies `faults` (by message number) to the sender's original data packets.
  void InjectFaults(const std::string& sender, std::map<std::uint64_t, Fault> faults) {
    auto held = std::make_shared<std::map<std::uint64_t, std::string>>();
    SetFaults(sender, [faults, held](const std::string& payload) -> std::vector<std::string> {
      const auto e = Envelope::Decode(payload);
      if (!e || e->kind != Envelope::Kind::Data || e->resent) return {payload};
      std::vector<std::string> out;
      const auto f = faults.find(e->seq);
      const Fault fault = f == faults.end() ? Fault::Deliver : f->second;
      if (fault == Fault::HoldUntilNext2) {
        (*held)[e->seq + 2] = payload;
      } else if (fault != Fault::Drop) {
        out.push_back(payload);
        if (fault == Fault::Duplicate) out.push_back(payload);
      }
      if (auto h = held->find(e->seq); h != held->end()) {
        out.push_back(h->second);
        held->erase(h);
      }
      return out;
    });
  }

  void Send(TestClient& c, const std::vector<std::string>& data) {
    for (const auto& d : data) c.SendCustom("G", d);
  }

  std::mutex filter_mutex_;
  std::condition_variable filter_changed_;
  std::map<std::string, int> tails_told_;
  std::map<std::string, veko::im::GroupBus::PacketFilter> faults_;
  // Declared after the filters' state: the bus, and with it the filters, goes first.
  std::shared_ptr<veko::im::GroupBus> bus_ = std::make_shared<veko::im::GroupBus>();
  std::filesystem::path folder_;
};

struct FaultCase {
  const char* name;
  std::map<std::uint64_t, Fault> faults;
  int messages;
  bool lose_tail_then_reconnect;  // the last two are lost too; the sender's link then comes back
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class RepairFaultTest : public RepairProtocolTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RepairFaultTest, EveryMessageArrivesOnceInOrder) {
  const FaultCase& c = GetParam();
  auto sender = Member("sender");
  auto receiver = Member("receiver");
  Handshake(*sender, *receiver);
  // The handshake is number 1: message n of the case is number n + 1.
  std::map<std::uint64_t, Fault> faults;
  for (const auto& [n, fault] : c.faults) faults[n + 1] = fault;
  if (c.lose_tail_then_reconnect) {
    faults[static_cast<std::uint64_t>(c.messages)] = Fault::Drop;
    faults[static_cast<std::uint64_t>(c.messages) + 1] = Fault::Drop;
  }
  InjectFaults("sender", faults);
  const auto sent = Numbered(c.messages);
  Send(*sender, sent);
  ASSERT_TRUE(sender->WaitSendResults(sent.size() + 1));
  for (const auto& r : sender->SendResults()) EXPECT_EQ(r.code, 0) << "the bus took each one, as a broker would";
  if (c.lose_tail_then_reconnect) {
    // Nothing later reveals the lost tail: the sender's announcement after its reconnect does.
    std::this_thread::sleep_for(100ms);
    EXPECT_LT(From(*receiver, "sender").size(), sent.size());
    bus_->DropLink("sender");
    bus_->RestoreLink("sender");
  }
  ASSERT_TRUE(WaitFrom(*receiver, "sender", sent.size()));
  ASSERT_TRUE(WaitFrom(*sender, "sender", sent.size()));
  std::this_thread::sleep_for(150ms);  // a late repeat would show up here
  EXPECT_EQ(From(*receiver, "sender"), sent);
  EXPECT_EQ(From(*sender, "sender"), sent) << "the sender's own echo is repaired too";
  EXPECT_TRUE(GapLines(*receiver).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepairFaultTest,
    ::testing::Values(FaultCase{"OneDropped", {{3, Fault::Drop}}, 6, false},
                      FaultCase{"ARangeDropped", {{2, Fault::Drop}, {3, Fault::Drop}, {4, Fault::Drop}}, 8, false},
                      FaultCase{"FirstAfterTheHandshakeDropped", {{1, Fault::Drop}}, 4, false},
                      FaultCase{"Reordered", {{2, Fault::HoldUntilNext2}, {5, Fault::HoldUntilNext2}}, 9, false},
                      FaultCase{"Duplicated", {{2, Fault::Duplicate}, {3, Fault::Duplicate}}, 5, false},
                      FaultCase{"DroppedReorderedAndDuplicated",
                                {{2, Fault::Drop}, {4, Fault::HoldUntilNext2}, {7, Fault::Duplicate}},
                                10,
                                false},
                      FaultCase{"LostTail", {}, 5, true},
                      FaultCase{"LostTailAndAHole", {{2, Fault::Drop}}, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sender is gone: nobody answers the request, and the gap is delivered past after the time
// bound with one line naming the sender and the range.
TEST_F(RepairProtocolTest, AGapOfAVanishedSenderIsDeliveredPastWithOneLogLine) {
  auto sender = Member("sender");
  auto receiver = Member("receiver");
  // The sender's repairs never come out: it has vanished as far as anyone can tell.
  Handshake(*sender, *receiver);
  auto inner = std::map<std::uint64_t, Fault>{{4, Fault::Drop}, {5, Fault::Drop}};
  SetFaults("sender", [inner](const std::string& payload) -> std::vector<std::string> {
    const auto e = Envelope::Decode(payload);
    if (e && e->kind == Envelope::Kind::Data && !e->resent && inner.count(e->seq)) return {};
    if (e && (e->resent || e->kind == Envelope::Kind::Gone)) return {};
    return {payload};
  });
  Send(*sender, Numbered(6));
  ASSERT_TRUE(sender->WaitSendResults(7));
  sender.reset();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFrom(*receiver, "sender", 4));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << "held while a repair could still come";
  EXPECT_EQ(From(*receiver, "sender"), (std::vector<std::string>{"m1", "m2", "m5", "m6"}));
  const auto lines = GapLines(*receiver);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("messages 4-5 of sender in group G"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no repair came in time"), std::string::npos) << lines[0];
}

// What left the sender's history is answered as gone: delivered past at once, one line.
TEST_F(RepairProtocolTest, AGapOutsideTheSendersHistoryIsDeliveredPastAtOnce) {
  auto limits = QuickLimits();
  limits.history_messages = 2;
  limits.repair_timeout = 30s;  // the answer, not the time bound, ends the wait
  auto sender = Member("sender", limits);
  auto receiver = Member("receiver", limits);
  Handshake(*sender, *receiver);
  // Number 3 is lost; the receiver hears of it only with number 6, when 1-4 have left the history.
  InjectFaults("sender", {{3, Fault::Drop}, {4, Fault::HoldUntilNext2}, {5, Fault::HoldUntilNext2}});
  Send(*sender, Numbered(6));
  ASSERT_TRUE(WaitFrom(*receiver, "sender", 5));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(From(*receiver, "sender"), (std::vector<std::string>{"m1", "m3", "m4", "m5", "m6"}));
  const auto lines = GapLines(*receiver);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("messages 3 of sender"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("no longer holds"), std::string::npos) << lines[0];
}

// A sender that logs in again starts a new stream: what the old one still owed is delivered past
// (its history went with it), the new one is delivered from its first message.
TEST_F(RepairProtocolTest, ANewSessionOfTheSenderEndsTheOldStream) {
  auto sender = Member("sender");
  auto receiver = Member("receiver");
  Handshake(*sender, *receiver);
  // "a2" is lost, and so are the old session's answers. The message is told by its data alone:
  // the encoded content also carries the random message id, which may contain any two letters.
  SetFaults("sender", [](const std::string& payload) -> std::vector<std::string> {
    const auto e = Envelope::Decode(payload);
    if (e && (e->resent || e->kind == Envelope::Kind::Gone)) return {};
    if (e && e->kind == Envelope::Kind::Data) {
      const auto m = veko::im::MessageCodec::Decode(e->content);
      if (m && imtest::CustomData({m->message}) == std::vector<std::string>{"a2"}) return {};
    }
    return {payload};
  });
  Send(*sender, {"a1", "a2", "a3"});
  ASSERT_TRUE(sender->WaitSendResults(4));
  ASSERT_EQ(sender->Logout(), 0);
  ASSERT_EQ(sender->Login("sig"), 0);
  Send(*sender, {"b1", "b2"});
  ASSERT_TRUE(WaitFrom(*receiver, "sender", 4));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(From(*receiver, "sender"), (std::vector<std::string>{"a1", "a3", "b1", "b2"}));
  ASSERT_EQ(GapLines(*receiver).size(), 1u);
  EXPECT_NE(GapLines(*receiver)[0].find("new session"), std::string::npos);
}

// A send the server refuses is reported as failed, and a repair never brings it back.
TEST_F(RepairProtocolTest, ARefusedSendIsNotRepairedLater) {
  auto sender = Member("sender");
  auto receiver = Member("receiver");
  Handshake(*sender, *receiver);
  sender->SendCustom("G", "m1");
  bus_->FailNextSend("sender", TIM_ERR_DENIED);
  sender->SendCustom("G", "refused");
  sender->SendCustom("G", "m3");
  ASSERT_TRUE(sender->WaitSendResults(4));
  EXPECT_EQ(sender->SendResults()[2].code, TIM_ERR_DENIED);
  ASSERT_TRUE(WaitFrom(*receiver, "sender", 2));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(From(*receiver, "sender"), (std::vector<std::string>{"m1", "m3"}));
}

// A receiver that joins asks for the members' tails: the sender's first message after that is
// known to exist, and its loss is repaired like any other.
TEST_F(RepairProtocolTest, TheFirstMessageAfterAJoinIsRepaired) {
  auto sender = Member("sender");
  SetFaults("sender", [](const std::string& payload) -> std::vector<std::string> {
    const auto e = Envelope::Decode(payload);
    if (e && e->kind == Envelope::Kind::Data && !e->resent && e->seq == 1) return {};
    return {payload};
  });
  auto receiver = Member("receiver");
  {
    std::unique_lock lock(filter_mutex_);
    ASSERT_TRUE(filter_changed_.wait_for(lock, 5s, [&] { return tails_told_["sender"] > 0; }))
        << "the receiver's join asks for the sender's tail";
  }
  Send(*sender, {"first", "second"});
  ASSERT_TRUE(receiver->events.WaitFor(
      [&] { return imtest::CustomData(receiver->events.messages, "sender").size() >= 2; }, 5s));
  EXPECT_EQ(imtest::CustomData(receiver->Messages(), "sender"), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
