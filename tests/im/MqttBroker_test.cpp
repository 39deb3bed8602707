// The SDK surface over MQTT against a real mosquitto started on a free loopback port.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "platform/im/MessageCodec.h"
#include "platform/im/ImTransportEvents.h"
#include "platform/im/MqttTransport.h"
#include "tests/im/ImTestClient.h"
#include "tools/broker/LocalBroker.h"

namespace {

using imtest::LocalBroker;
using imtest::TestClient;
using namespace std::chrono_literals;

// One broker serves all tests in the suite, and it knows just these three identifiers. The tests
// that exchange messages each use a group of their own, so traffic from one does not show up in
// another.
class MqttBrokerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { broker_ = new LocalBroker({"teacher", "student", "intruder"}); }
  static void TearDownTestSuite() {
    delete broker_;
    broker_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a port that
    // was never opened.
    ASSERT_GT(broker_->port(), 0) << "mosquitto did not start";
    folder_ = std::filesystem::path(broker_->dir()) /
              ("pics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }

  // Makes a client without logging it in. The factory captures the port by value, so each
  // transport it makes goes to the port the broker had at this moment.
  std::unique_ptr<TestClient> Client(const std::string& id) {
    const int port = broker_->port();
    return std::make_unique<TestClient>(
        id, [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); }, (folder_ / id).string());
  }
  // Logs in and joins `group`; the subscription is in place once our own echo comes back.
  std::unique_ptr<TestClient> Member(const std::string& id, const std::string& group) {
    auto c = Client(id);
    EXPECT_EQ(c->Login(broker_->Sign(id)), 0);
    c->Group(group);
    // A message sent before the subscription is in place is not echoed, so the greeting is
    // repeated, up to 50 times with 100 ms between, about five seconds. Several may get through,
    // and members already in the group see them too; From() filters them out.
    for (int i = 0; i < 50 && c->Messages().empty(); ++i) {
      c->SendCustom(group, "hello");
      c->WaitMessages(1, 100ms);
    }
    EXPECT_FALSE(c->Messages().empty()) << id << " never saw its own echo";
    return c;
  }

  static LocalBroker* broker_;
  std::filesystem::path folder_;
};

LocalBroker* MqttBrokerTest::broker_ = nullptr;

// What `c` received from `from`, without the joining "hello"s.
std::vector<TIMMessage> From(TestClient& c, const std::string& from) {
  std::vector<TIMMessage> out;
  for (const auto& m : c.Messages()) {
    if (m.GetSender() == from && imtest::CustomData({m}) != std::vector<std::string>{"hello"}) out.push_back(m);
  }
  return out;
}

// Returns once at least n messages are there, so it cannot show that there are no extras; tests
// that care compare the full list afterwards.
bool WaitFrom(TestClient& c, const std::string& from, std::size_t n, std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (From(c, from).size() < n) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST_F(MqttBrokerTest, TwoClientsExchangeTextCustomAndPicture) {
  auto teacher = Member("teacher", "G100");
  auto student = Member("student", "G100");

  const auto picture = std::filesystem::path(broker_->dir()) / "pic.jpg";
  std::string bytes(70000, '\0');
  // 31 is odd, so the pattern runs through all 256 byte values before repeating, zero and newline
  // included. A picture handled as text anywhere on the way would come out different.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  std::ofstream(picture, std::ios::binary) << bytes;

  TIMMessage text;
  text.AddElem(TIMTextElem("{\"content\":\"上课了\"}\n"));
  teacher->Send("G100", text);
  teacher->SendCustom("G100", "{\"type\":\"beginclass\"}\n");
  TIMMessage pic;
  TIMImageElem image;
  image.set_path(picture.string());
  pic.AddElem(image);
  teacher->Send("G100", pic);

  ASSERT_TRUE(WaitFrom(*student, "teacher", 3));
  const std::vector<TIMMessage> got = From(*student, "teacher");
  // A fatal check, because the lines below index got[0] to got[2].
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(static_cast<const TIMTextElem*>(got[0].GetElem(0))->content(), "{\"content\":\"上课了\"}\n");
  EXPECT_EQ(imtest::CustomData({got[1]}), std::vector<std::string>{"{\"type\":\"beginclass\"}\n"});
  ASSERT_EQ(got[2].GetElem(0)->type(), kElemImage);
  const auto& list = static_cast<const TIMImageElem*>(got[2].GetElem(0))->GetImageList();
  ASSERT_EQ(list.size(), 1u);
  std::ifstream in(list[0].url().substr(std::string("file://").size()), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
  // The conversation's peer is the group, not the member who sent the message; the sender is read
  // with GetSender.
  for (const auto& m : got) EXPECT_EQ(m.GetConversation().peer(), "G100");

  student->SendCustom("G100", "{\"type\":\"applyraisehand\"}\n");
  ASSERT_TRUE(WaitFrom(*teacher, "student", 1));
  EXPECT_EQ(imtest::CustomData(From(*teacher, "student")), std::vector<std::string>{"{\"type\":\"applyraisehand\"}\n"});
}

// With a null first argument sigaltstack only reports the current setting. The setting belongs to
// the calling thread, so this has to run on the very thread being asked about.
bool HasAlternateSignalStack() {
  stack_t current{};
  return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
}

// A stack overflow on the layer's threads must still reach the crash filter.
TEST_F(MqttBrokerTest, TheNetworkAndCallbackThreadsHaveAnAlternateSignalStack) {
  struct Events : veko::im::ImTransportEvents {
    std::promise<bool> login;
    // The check runs inside the callback, on the thread that delivers it; the test thread only
    // reads the answer. A promise can be set only once, so this handler allows for a single login
    // result.
    void OnLoginResult(int code, const std::string&) override { login.set_value(code == 0 && HasAlternateSignalStack()); }
    void OnLinkLost() override {}
    void OnLinkBack() override {}
    void OnKicked() override {}
    void OnPacket(const std::string&, const std::string&, const std::string&) override {}
    void OnPublished(std::uint64_t, int) override {}
    void OnStopped() override {}
  } events;
  // Declared after events, so it is destroyed first and the listener outlives the transport that
  // holds a pointer to it.
  veko::im::MqttTransport transport("127.0.0.1", broker_->port());
  transport.Start({1, "student", broker_->Sign("student")}, &events);
  auto network = events.login.get_future();
  ASSERT_EQ(network.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(network.get()) << "network thread";

  // The second half asks the same of the thread that runs the SDK's callbacks, this time through a
  // full client.
  struct Probe : TIMCallBack {
    std::promise<bool> result;
    void OnSuccess() override { result.set_value(HasAlternateSignalStack()); }
    void OnError(int, const std::string&) override { result.set_value(false); }
  } probe;
  auto c = Client("teacher");
  // Calls the manager directly, since the probe itself has to be the callback object.
  c->manager.Login(1, TIMUser{"815", "1", "teacher"}, broker_->Sign("teacher"), &probe);
  auto callback = probe.result.get_future();
  ASSERT_EQ(callback.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(callback.get()) << "callback thread";
  c->Logout();
}

TEST_F(MqttBrokerTest, WrongSignatureIsRefused) {
  auto c = Client("student");
  // The teacher's signature is valid, but not for the name "student": a signature counts only
  // together with its identifier.
  EXPECT_EQ(c->Login(broker_->Sign("teacher")), TIM_ERR_AUTH);
  // Logout after a failed login must still succeed.
  EXPECT_EQ(c->Logout(), 0);
}

TEST_F(MqttBrokerTest, UnreachableServerFailsTheLogin) {
  // Relies on nothing listening on loopback port 1. The connection fails before the signature
  // matters, hence a network error and not an authentication error.
  auto c = std::make_unique<TestClient>(
      "student", [] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", 1); });
  EXPECT_EQ(c->Login("sig"), TIM_ERR_NETWORK);
}

TEST_F(MqttBrokerTest, NobodyCanPublishAsAnotherIdentifier) {
  auto teacher = Member("teacher", "G200");
  auto student = Member("student", "G200");

  // The intruder talks MQTT itself and publishes on the teacher's topic, then on its own.
  TIMMessage forged;
  forged.AddElem(TIMCustomElem("{\"type\":\"native\",\"data\":\"endclass\"}\n"));
  // The payload goes through a file because its number fields contain zero bytes, which a
  // command-line argument cannot carry.
  const std::string payload = veko::im::MessageCodec::Encode(forged, "forged-1", 1, nullptr);
  const auto file = std::filesystem::path(broker_->dir()) / "forged.bin";
  std::ofstream(file, std::ios::binary) << payload;
  const std::string pub = "mosquitto_pub -V mqttv5 -q 1 -h 127.0.0.1 -p " + std::to_string(broker_->port()) +
                          " -u intruder -P " + broker_->Sign("intruder") + " -f " + file.string() + " -t ";
  // Both publishes carry the same payload and message id. That hides nothing, as repeats are told
  // apart per sender. The second one proves that the login, the payload and the group are fine, so
  // the silence on the teacher's topic can only come from the topic itself.
  LocalBroker::Run(pub + veko::im::MqttTransport::GroupTopic("G200", "teacher") + " 2>&1");
  LocalBroker::Run(pub + veko::im::MqttTransport::GroupTopic("G200", "intruder") + " 2>&1");

  ASSERT_TRUE(WaitFrom(*student, "intruder", 1)) << "the intruder's own topic works";
  // Absence cannot be waited for, so a late arrival gets this long to show up.
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(From(*student, "teacher").empty()) << "the forged message must not arrive";
  EXPECT_EQ(From(*student, "intruder").size(), 1u);
}

// A resend after a reconnect repeats the message id: the receiver keeps the first copy only, while
// another id, or the same id from another sender, is a new message.
TEST_F(MqttBrokerTest, ARepeatedMessageIdFromOneSenderIsDeliveredOnce) {
  auto student = Member("student", "G250");
  // Publishes a bare encoded message, without an Envelope and so without a sequence number, which
  // leaves the message id as the means of spotting a repeat.
  auto publish = [&](const std::string& as, const std::string& id, const std::string& data) {
    TIMMessage m;
    m.AddElem(TIMCustomElem(data));
    const auto file = std::filesystem::path(broker_->dir()) / ("dup_" + as + id + ".bin");
    std::ofstream(file, std::ios::binary) << veko::im::MessageCodec::Encode(m, id, 1, nullptr);
    LocalBroker::Run("mosquitto_pub -V mqttv5 -q 1 -h 127.0.0.1 -p " + std::to_string(broker_->port()) + " -u " + as +
                     " -P " + broker_->Sign(as) + " -f " + file.string() + " -t " +
                     veko::im::MqttTransport::GroupTopic("G250", as) + " 2>&1");
  };
  publish("intruder", "dup-1", "first");
  publish("intruder", "dup-1", "first again");
  publish("intruder", "dup-2", "second");
  publish("teacher", "dup-1", "teacher's own");

  ASSERT_TRUE(WaitFrom(*student, "intruder", 2));
  ASSERT_TRUE(WaitFrom(*student, "teacher", 1));
  std::this_thread::sleep_for(300ms);
  // "first again" has the id of "first" but other data, so its absence shows that the id decides
  // and not the content.
  EXPECT_EQ(imtest::CustomData(From(*student, "intruder")), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(imtest::CustomData(From(*student, "teacher")), std::vector<std::string>{"teacher's own"});
}

TEST_F(MqttBrokerTest, SecondLoginWithSameIdentifierForcesTheFirstOffline) {
  auto first = Member("teacher", "G300");
  auto second = Client("teacher");
  ASSERT_EQ(second->Login(broker_->Sign("teacher")), 0);
  ASSERT_TRUE(first->WaitConn("offline")) << ::testing::PrintToString(first->Conn());
  // Time enough for an automatic reconnect to show: if the first client came back, it would gain
  // another event or push the second one offline.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(first->Conn(), std::vector<std::string>{"offline"}) << "the first session must not come back";
  EXPECT_TRUE(second->Conn().empty()) << "the newer session stays";
  EXPECT_EQ(first->Logout(), 0);
  EXPECT_EQ(second->Logout(), 0);
}

TEST_F(MqttBrokerTest, BrokerRestartGivesDisconnectedThenConnectedAndNoMessageIsLostOrDoubled) {
  auto teacher = Member("teacher", "G400");
  auto student = Member("student", "G400");
  std::vector<std::string> sent_t, sent_s;
  // Names run on across batches because the log's size is read before the push: teacher0 to
  // teacher39 over the three calls. The log then doubles as the expected list, in order.
  auto send = [&](TestClient& c, std::vector<std::string>& log, int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back(c.identifier + std::to_string(log.size()));
      c.SendCustom("G400", log.back());
    }
  };
  send(*teacher, sent_t, 20);
  send(*student, sent_s, 20);

  broker_->Stop();
  // Waiting for the event before sending makes sure that the next batch really starts without a
  // link.
  ASSERT_TRUE(teacher->WaitConn("disconnected"));
  ASSERT_TRUE(student->WaitConn("disconnected"));
  send(*teacher, sent_t, 10);  // while the broker is down
  send(*student, sent_s, 10);
  // The clients keep the port they were created with, so the broker has to come back on the same
  // one.
  ASSERT_TRUE(broker_->Start());
  ASSERT_TRUE(teacher->WaitConn("connected", 15s));
  ASSERT_TRUE(student->WaitConn("connected", 15s));
  send(*teacher, sent_t, 10);
  send(*student, sent_s, 10);

  ASSERT_TRUE(WaitFrom(*student, "teacher", sent_t.size(), 20s));
  ASSERT_TRUE(WaitFrom(*teacher, "student", sent_s.size(), 20s));
  std::this_thread::sleep_for(500ms);  // a late duplicate would show up here
  // Comparing whole lists catches loss, doubling and reordering at once, also across the two
  // breaks between batches.
  EXPECT_EQ(imtest::CustomData(From(*student, "teacher")), sent_t);
  EXPECT_EQ(imtest::CustomData(From(*teacher, "student")), sent_s);
  EXPECT_EQ(teacher->Conn(), (std::vector<std::string>{"disconnected", "connected"}));
  EXPECT_EQ(student->Conn(), (std::vector<std::string>{"disconnected", "connected"}));
  // The extra one stands for the greeting sent while joining, which has a send result as well.
  ASSERT_TRUE(teacher->WaitSendResults(sent_t.size() + 1));
  // Messages sent while the broker was down must also end in success: the break delays their
  // result but does not fail them.
  for (const auto& r : teacher->SendResults()) EXPECT_EQ(r.code, 0);
}

}  // namespace
