// The SDK surface over the in-process group bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "platform/im/BusTransport.h"
#include "tests/im/ImTestClient.h"

namespace {

using imtest::TestClient;
using namespace std::chrono_literals;

// Runs real clients against one in-process bus and checks what a caller of the SDK sees: delivery
// and echoes, result codes, forced logout, link loss and shutdown. A test builds its clients with
// Client(), logs them in, gets a group's conversation to take part in it, and then sends.
// Callbacks arrive on another thread, so a test waits for a number of messages or results before
// it reads the copies the client recorded. Faults are set on bus_ itself, which the clients share
// through their transports.
class GroupBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = imtest::FreshTestFolder("imbus");
  }
  // Clients are locals of the test body, so they have shut down before their folders are removed
  // here.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The id serves both as login identifier and as name of the picture folder, so two clients made
  // with the same id share one folder.
  std::unique_ptr<TestClient> Client(const std::string& id) {
    // A local copy lets the factory own a reference to the bus; capturing the member would capture
    // the fixture's pointer instead.
    auto bus = bus_;
    return std::make_unique<TestClient>(id, [bus] { return std::make_unique<veko::im::BusTransport>(bus); },
                                        (folder_ / id).string());
  }

  // gtest builds a new fixture object for each test, so injected faults and group members don't
  // carry over to the next one.
  std::shared_ptr<veko::im::GroupBus> bus_ = std::make_shared<veko::im::GroupBus>();
  std::filesystem::path folder_;
};

TEST_F(GroupBusTest, GroupMembersReceiveTextCustomAndPictureWithSenderAndOwnEcho) {
  auto teacher = Client("teacher");
  auto student = Client("student");
  ASSERT_EQ(teacher->Login("sig-t"), 0);
  ASSERT_EQ(student->Login("sig-s"), 0);
  // Both sides get the group's conversation before the send, the teacher too, because the test
  // also waits for the teacher's own echo.
  teacher->Group("G1");
  student->Group("G1");

  // The upper-case extension is deliberate input: the received copy is expected to end in .png.
  const auto picture = folder_ / "shot.PNG";
  // The explicit length of 17 is needed because the bytes contain a NUL: 8 up to the last newline,
  // 7 for "-bytes-", then the NUL and a dash. Without it the string would stop at 15.
  std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n-bytes-\0-", 17);
  TIMMessage msg;
  msg.AddElem(TIMTextElem("{\"content\":\"你好\"}\n"));
  msg.AddElem(TIMCustomElem("{\"type\":\"heartbeat\"}\n"));
  TIMImageElem image;
  image.set_path(picture.string());
  msg.AddElem(image);
  teacher->Send("G1", msg);

  ASSERT_TRUE(student->WaitMessages(1));
  ASSERT_TRUE(teacher->WaitMessages(1)) << "the group echoes the sender's own message";
  // The send result and the echo are separate callbacks, so each gets its own wait.
  ASSERT_TRUE(teacher->WaitSendResults(1));
  EXPECT_EQ(teacher->SendResults()[0].code, 0);

  const TIMMessage got = student->Messages()[0];
  EXPECT_EQ(got.GetSender(), "teacher");
  EXPECT_EQ(got.GetConversation().type(), kCnvGroup);
  EXPECT_EQ(got.GetConversation().peer(), "G1");
  EXPECT_GT(got.GetTimestamp(), 1700000000u);
  ASSERT_EQ(got.GetElemCount(), 3);
  ASSERT_EQ(got.GetElem(0)->type(), kElemText);
  EXPECT_EQ(static_cast<const TIMTextElem*>(got.GetElem(0))->content(), "{\"content\":\"你好\"}\n");
  ASSERT_EQ(got.GetElem(1)->type(), kElemCustom);
  EXPECT_EQ(static_cast<const TIMCustomElem*>(got.GetElem(1))->data(), "{\"type\":\"heartbeat\"}\n");
  ASSERT_EQ(got.GetElem(2)->type(), kElemImage);
  const auto& list = static_cast<const TIMImageElem*>(got.GetElem(2))->GetImageList();
  ASSERT_FALSE(list.empty());
  const std::string url = list[0].url();
  ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
  const std::filesystem::path local = url.substr(7);
  // The receiver reads its own copy, stored in its own folder, and not the file the teacher sent.
  EXPECT_EQ(local.parent_path(), folder_ / "student");
  EXPECT_EQ(local.extension(), ".png");
  std::ifstream in(local, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("\x89PNG\r\n\x1a\n-bytes-\0-", 17));
  // An index equal to the element count gives null rather than an error.
  EXPECT_EQ(got.GetElem(3), nullptr);
}

TEST_F(GroupBusTest, CallbacksRunOnTheLayersThreadNotTheCallers) {
  auto a = Client("a");
  ASSERT_EQ(a->Login("sig"), 0);
  a->SendCustom("G", "x");  // not joined yet: no echo, but a send result
  a->Group("G");
  a->SendCustom("G", "y");
  ASSERT_TRUE(a->WaitMessages(1));
  // Waiting for both results means that callbacks of more than one kind have been recorded before
  // the threads are compared.
  ASSERT_TRUE(a->WaitSendResults(2));
  // The thread list has no copying getter, so the lock is held while it is read directly.
  std::lock_guard lock(a->events.mutex);
  ASSERT_FALSE(a->events.callback_threads.empty());
  for (const auto& id : a->events.callback_threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, a->events.callback_threads.front()) << "one thread for every callback";
  }
}

// The last reference to a client can go on its own callback thread (a callback that ends the
// session): the client and its thread end there without ending the process.
TEST_F(GroupBusTest, AClientReleasedInsideItsOwnCallbackEndsCleanly) {
  struct Releaser : TIMCallBack {
    std::shared_ptr<veko::im::ImClient> client;
    // Two gates between the threads: may_release keeps the callback waiting until the test has
    // finished with the client, and released tells the test that the reset has returned.
    std::promise<void> may_release, released;
    void OnSuccess() override { Release(); }
    void OnError(int, const std::string&) override { Release(); }
    // Success and error both come here, so the test ends the same way whichever result the login
    // has.
    void Release() {
      may_release.get_future().wait();
      client.reset();  // the last reference
      released.set_value();
    }
  } releaser;
  releaser.client = std::make_shared<veko::im::ImClient>();
  auto bus = bus_;
  releaser.client->SetTransportFactory([bus] { return std::make_unique<veko::im::BusTransport>(bus); });
  ASSERT_EQ(releaser.client->Init(), 0);
  // A weak reference observes the client without keeping it alive; a second shared one would make
  // the reset in the callback no longer the last.
  std::weak_ptr<veko::im::ImClient> watch = releaser.client;
  releaser.client->Login(1, TIMUser{"815", "1", "a"}, "s", &releaser);
  // Opened only after Login has returned. Otherwise the callback could destroy the client while
  // this thread was still inside one of its methods.
  releaser.may_release.set_value();
  // The bounded wait turns a client that deadlocks on its own thread into a failed assertion
  // instead of a test that hangs.
  ASSERT_EQ(releaser.released.get_future().wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(watch.expired());
}

// Past its quota a sender's pictures arrive without their file, with one log line for it.
TEST_F(GroupBusTest, PicturesPastTheSendersQuotaArriveWithoutTheirFile) {
  auto teacher = Client("teacher");
  auto student = Client("student");
  veko::im::ImLimits limits;
  // Room for one picture of 100 bytes but not for two: the first fits in 150, the second would
  // make 200, and the third fails in the same way. The limit is set on the student because the
  // receiver does the counting.
  limits.picture_bytes_per_sender = 150;
  student->manager.SetLimits(limits);
  student->manager.set_path((folder_ / "student_log").string());
  ASSERT_EQ(teacher->Login("s"), 0);
  ASSERT_EQ(student->Login("s"), 0);
  student->Group("G");
  const auto picture = folder_ / "p.png";
  std::ofstream(picture, std::ios::binary) << std::string(100, 'p');
  for (int i = 0; i < 3; ++i) {
    TIMMessage msg;
    TIMImageElem image;
    image.set_path(picture.string());
    msg.AddElem(image);
    // The custom element marks each message, so the test can tell that a message without its
    // picture still arrived, and in which order.
    msg.AddElem(TIMCustomElem("pic" + std::to_string(i)));
    teacher->Send("G", msg);
  }
  ASSERT_TRUE(student->WaitMessages(3));
  const auto got = student->Messages();
  std::vector<std::size_t> kept;
  // Counts the images of the first element, which is still an image element when its file was
  // dropped; its list is then empty.
  for (const auto& m : got) kept.push_back(static_cast<const TIMImageElem*>(m.GetElem(0))->GetImageList().size());
  EXPECT_EQ(kept, (std::vector<std::size_t>{1, 0, 0}));
  EXPECT_EQ(imtest::CustomData(got), (std::vector<std::string>{"pic0", "pic1", "pic2"})) << "the rest of each message stays";
  std::ifstream log(student->manager.LogFile());
  int lines = 0;
  // Adds 1 for a line that mentions the quota and 0 for others. Two pictures are dropped, yet one
  // line is expected.
  for (std::string line; std::getline(log, line);) lines += line.find("quota") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(GroupBusTest, OtherGroupsAreNotDelivered) {
  auto a = Client("a");
  auto b = Client("b");
  ASSERT_EQ(a->Login("s"), 0);
  ASSERT_EQ(b->Login("s"), 0);
  b->Group("G2");
  // Sent before the G2 message, so a wrong delivery would show up ahead of the one the test waits
  // for.
  a->SendCustom("G1", "for G1");
  a->SendCustom("G2", "for G2");
  ASSERT_TRUE(b->WaitMessages(1));
  ASSERT_TRUE(a->WaitSendResults(2));
  EXPECT_EQ(imtest::CustomData(b->Messages()), std::vector<std::string>{"for G2"});
}

// One login attempt and the code it should give. The signature is checked against the bus's rule
// for alice, while an injected code makes the bus refuse a login that would otherwise pass.
struct LoginCase {
  // Becomes part of the gtest name, so it must be unique among the cases and hold only letters,
  // digits and underscores.
  const char* name;
  std::string identifier;
  std::string signature;
  int injected;  // 0: none
  int expected;
  // gtest finds this by argument-dependent lookup and prints the case's name on failure, not its
  // raw bytes.
  friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

// Adds a parameter to the existing fixture, so the cases use the same bus and folder set-up as the
// plain tests.
class GroupBusLoginTest : public GroupBusTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(GroupBusLoginTest, LoginResult) {
  const LoginCase& c = GetParam();
  // Only alice has a required signature. Bob gets in with any that isn't empty, so his "s" fails
  // only when a code is injected.
  bus_->RequireSignature("alice", "good");
  // Must come before the login it is meant for. With InjectedTransient the bus holds
  // TIM_ERR_FAILED for bob, and his next login returns just that.
  if (c.injected) bus_->FailNextLogin(c.identifier, c.injected);
  auto client = Client(c.identifier);
  EXPECT_EQ(client->Login(c.signature), c.expected);
  if (c.expected != 0) {
    // A failed login leaves the client logged out: it can log in again.
    EXPECT_EQ(client->Logout(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupBusLoginTest,
    ::testing::Values(LoginCase{"Accepted", "alice", "good", 0, TIM_SUCC},
                      LoginCase{"WrongSignature", "alice", "bad", 0, TIM_ERR_AUTH},
                      LoginCase{"EmptySignature", "bob", "", 0, TIM_ERR_AUTH},
                      LoginCase{"InjectedKickedOffline", "bob", "s", TIM_ERR_KICKED_OFFLINE, TIM_ERR_KICKED_OFFLINE},
                      LoginCase{"InjectedTransient", "bob", "s", TIM_ERR_FAILED, TIM_ERR_FAILED},
                      LoginCase{"EmptyIdentifier", "", "s", 0, TIM_ERR_INVALID_PARAM},
                      LoginCase{"TopicWildcardInIdentifier", "a/+", "s", 0, TIM_ERR_INVALID_PARAM},
                      LoginCase{"HashInIdentifier", "a#", "s", 0, TIM_ERR_INVALID_PARAM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupBusTest, LoginAfterInjected6208Succeeds) {
  // The fault is used up by one login: the first attempt gets the code and the second, with the
  // same signature, succeeds.
  bus_->FailNextLogin("a", TIM_ERR_KICKED_OFFLINE);
  auto a = Client("a");
  EXPECT_EQ(a->Login("s"), TIM_ERR_KICKED_OFFLINE);
  EXPECT_EQ(a->Logout(), 0);
  EXPECT_EQ(a->Login("s"), 0);
}

TEST_F(GroupBusTest, RepeatedLoginOfTheSameUserSucceedsAndAnotherUserIsRefused) {
  auto a = Client("a");
  ASSERT_EQ(a->Login("s"), 0);
  EXPECT_EQ(a->Login("s"), 0) << "already logged in as this user";
  // A separate recorder keeps the second user's result apart from the client's own logins. It
  // shares the client's events, so the wait below is woken by it.
  imtest::RecordingResult other(a->events);
  a->manager.Login(1, TIMUser{"815", "1", "b"}, "s", &other);
  ASSERT_TRUE(a->events.WaitFor([&] { return !other.results.empty(); }));
  EXPECT_EQ(other.results[0].code, TIM_ERR_FAILED);
}

TEST_F(GroupBusTest, SecondLoginWithSameIdentifierForcesTheFirstOffline) {
  auto first = Client("teacher");
  auto second = Client("teacher");
  ASSERT_EQ(first->Login("s"), 0);
  first->Group("G");
  ASSERT_EQ(second->Login("s"), 0);
  ASSERT_TRUE(first->WaitConn("offline"));
  // Comparing the whole list also shows that being forced off isn't reported as a lost connection
  // as well.
  EXPECT_EQ(first->Conn(), std::vector<std::string>{"offline"});
  EXPECT_TRUE(second->Conn().empty());

  // The old session is gone: its sends fail, logout still completes.
  first->SendCustom("G", "late");
  ASSERT_TRUE(first->WaitSendResults(1));
  EXPECT_EQ(first->SendResults()[0].code, TIM_ERR_NOT_LOGGED_IN);
  EXPECT_EQ(first->Logout(), 0);
}

TEST_F(GroupBusTest, SendFailureIsReportedAndNothingIsDelivered) {
  auto a = Client("a");
  auto b = Client("b");
  ASSERT_EQ(a->Login("s"), 0);
  ASSERT_EQ(b->Login("s"), 0);
  b->Group("G");
  // Applies to the next send only, so "lost" gets the error and "kept" goes through.
  bus_->FailNextSend("a", TIM_ERR_DENIED);
  a->SendCustom("G", "lost");
  a->SendCustom("G", "kept");
  // Results come in the order of the sends, which is what lets the indexes below name a message.
  ASSERT_TRUE(a->WaitSendResults(2));
  EXPECT_EQ(a->SendResults()[0].code, TIM_ERR_DENIED);
  EXPECT_EQ(a->SendResults()[1].code, 0);
  ASSERT_TRUE(b->WaitMessages(1));
  // "kept" was sent after "lost", so once it is here a wrongly delivered "lost" would be in the
  // list too.
  EXPECT_EQ(imtest::CustomData(b->Messages()), std::vector<std::string>{"kept"});
}

TEST_F(GroupBusTest, SendErrorsBeforeLoginAndForBadTargets) {
  auto a = Client("a");
  a->SendCustom("G", "x");
  ASSERT_EQ(a->Login("s"), 0);
  a->SendCustom("bad\ngroup", "x");
  // Goes to the manager directly because the client's helpers address groups only; a one-to-one
  // conversation is refused.
  a->manager.GetConversation(kCnvC2C, "b").SendMsg(TIMMessage(), &a->send);
  TIMMessage missing_picture;
  TIMImageElem image;
  // The path names a file that was never written, so the send fails at once with an error and
  // isn't delivered without its picture.
  image.set_path((folder_ / "nope.png").string());
  missing_picture.AddElem(image);
  a->Send("G", missing_picture);
  ASSERT_TRUE(a->WaitSendResults(4));
  const auto r = a->SendResults();
  EXPECT_EQ(r[0].code, TIM_ERR_NOT_LOGGED_IN);
  EXPECT_EQ(r[1].code, TIM_ERR_INVALID_PARAM);
  EXPECT_EQ(r[2].code, TIM_ERR_INVALID_PARAM);
  EXPECT_EQ(r[3].code, TIM_ERR_INVALID_PARAM);
}

TEST_F(GroupBusTest, LinkLossGivesDisconnectedThenConnectedAndLosesNothing) {
  auto a = Client("a");
  auto b = Client("b");
  ASSERT_EQ(a->Login("s"), 0);
  ASSERT_EQ(b->Login("s"), 0);
  a->Group("G");
  b->Group("G");
  a->SendCustom("G", "a1");
  ASSERT_TRUE(b->WaitMessages(1));
  bus_->DropLink("a");
  // Wait for the loss to be reported before sending, so that a2 really falls into the offline
  // period.
  ASSERT_TRUE(a->WaitConn("disconnected"));
  a->SendCustom("G", "a2");  // held until the link is back
  b->SendCustom("G", "b1");  // delivered to a on restore
  // b has a1 and the echo of its own b1 here; a2 isn't among them while a's link is down.
  ASSERT_TRUE(b->WaitMessages(2));
  bus_->RestoreLink("a");
  ASSERT_TRUE(a->WaitConn("connected"));
  a->SendCustom("G", "a3");
  // Four for each side: a1, a2, a3 and b1, with each client's own messages counted as echoes.
  ASSERT_TRUE(b->WaitMessages(4));
  ASSERT_TRUE(a->WaitMessages(4));
  EXPECT_EQ(a->Conn(), (std::vector<std::string>{"disconnected", "connected"}));
  // Compared per sender, because the order of a2 and b1 relative to each other isn't fixed; the
  // order within one sender is.
  EXPECT_EQ(imtest::CustomData(b->Messages(), "a"), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_EQ(imtest::CustomData(a->Messages(), "b"), std::vector<std::string>{"b1"});
}

TEST_F(GroupBusTest, LogoutEndsDeliveryAndCanBeRepeated) {
  auto a = Client("a");
  auto b = Client("b");
  ASSERT_EQ(a->Login("s"), 0);
  ASSERT_EQ(b->Login("s"), 0);
  b->Group("G");
  EXPECT_EQ(b->Logout(), 0);
  EXPECT_EQ(b->Logout(), 0) << "logging out twice still succeeds (callers retry on 1)";
  a->SendCustom("G", "after logout");
  ASSERT_TRUE(a->WaitSendResults(1));
  // A message that must not come can't be waited for, so the test leaves a short time in which a
  // wrong delivery would appear.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(b->Messages().empty());
}

TEST_F(GroupBusTest, NoCallbacksAfterUninit) {
  auto a = Client("a");
  auto b = Client("b");
  ASSERT_EQ(a->Login("s"), 0);
  ASSERT_EQ(b->Login("s"), 0);
  b->Group("G");
  // Called without a logout first: Uninit alone has to end the delivery.
  b->manager.Uninit();
  a->SendCustom("G", "x");
  ASSERT_TRUE(a->WaitSendResults(1));
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(b->Messages().empty());
  // Init again gives a fresh session.
  EXPECT_EQ(b->manager.Init(), 0);
  EXPECT_EQ(b->Login("s"), 0);
}

}  // namespace
