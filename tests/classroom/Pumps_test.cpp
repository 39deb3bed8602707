// The send and receive pumps of a student's client over the in-process group bus, with the
// teacher as a plain messaging client.
#include "classroom/ReceivePump.h"
#include "classroom/SendPump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/text/TextConversions.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/ClassroomWorkers.h"
#include "classroom/PictureFetcher.h"
#include "classroom/SendResultLog.h"
#include "platform/im/BusTransport.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/classroom/LogReader.h"
#include "tests/classroom/TempProgramFolder.h"
#include "tests/im/ImTestClient.h"

namespace {

using namespace classroomtest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Puts a student's messaging stack and a teacher client on one in-process bus. The student side is
// manager_ plus the global g_messageManager, whose queues the tests fill and read directly. The
// pumps are mostly driven by hand, one SendOnce or Pass at a time, so each test decides when a
// message moves.
class PumpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnterTestLesson(3, kStudent);
    // The test's name goes into the path, so pictures written by one test are not found by
    // another.
    folder_ = fs::path(TempProgramFolder()) / ("bus_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    // A lambda cannot capture a member by value, so the shared pointer is copied to a local first;
    // the factory then holds its own share of the bus.
    auto bus = bus_;
    manager_.SetTransportFactory([bus] { return std::make_unique<veko::im::BusTransport>(bus); });
    manager_.SetPictureFolder((folder_ / "student").string());
    manager_.Init();
    manager_.SetMessageCallBack(&g_messageManager.m_messageCallBack);
    // The callback object is a local whose address goes to Login, so SetUp has to wait for the
    // result before it returns.
    imtest::RecordingResult login(loginEvents_);
    manager_.Login(1400000001, TIMUser{"815", "1400000001", kStudent}, "sig", &login);
    ASSERT_TRUE(loginEvents_.WaitFor([&] { return !login.results.empty(); }));
    // The conversation is opened for its effect, not its return value: it puts the student into
    // the group, so it has to come before anything is sent there.
    manager_.GetConversation(kCnvGroup, kGroup);
    teacher_ = std::make_unique<imtest::TestClient>(
        kTeacher, [bus] { return std::make_unique<veko::im::BusTransport>(bus); }, (folder_ / "teacher").string());
    ASSERT_EQ(teacher_->Login("sig"), 0);
    teacher_->Group(kGroup);
  }
  void TearDown() override {
    // The stack goes down before the queues are cleared. In the other order, a message arriving in
    // between would stay in the global manager for the next test.
    manager_.Uninit();
    g_messageManager.ClearForLesson();
  }

  // What the teacher received from the student: each message's elements' texts.
  std::vector<std::vector<std::string>> TeacherGot() {
    // One entry per message, with its elements in order. A picture leaves only a marker, and an
    // element of another kind leaves nothing, so a message made only of such elements gives an
    // empty list.
    std::vector<std::vector<std::string>> out;
    for (const auto& m : teacher_->Messages()) {
      if (m.GetSender() != kStudent) continue;
      std::vector<std::string> texts;
      for (int i = 0; i < m.GetElemCount(); ++i) {
        const TIMElem* e = m.GetElem(i);
        if (e->type() == kElemCustom) texts.push_back(static_cast<const TIMCustomElem*>(e)->data());
        if (e->type() == kElemText) texts.push_back(static_cast<const TIMTextElem*>(e)->content());
        if (e->type() == kElemImage) texts.push_back("<picture>");
      }
      out.push_back(texts);
    }
    return out;
  }
  // Waits for at least n messages. A surplus one passes here and is caught by the exact comparison
  // with TeacherGot afterwards.
  bool WaitTeacherGot(std::size_t n) {
    return teacher_->events.WaitFor([&] {
      std::size_t got = 0;
      for (const auto& m : teacher_->events.messages) got += m.GetSender() == kStudent ? 1 : 0;
      return got >= n;
    });
  }
  static void QueueChat(const std::string& content) {
    ChatMsgItem item;
    item.text.set_content(content);
    g_messageManager.m_outChatQueue.Push(item);
  }
  // Polls up to 500 times at 5 ms, so it gives up after about 2.5 seconds. It counts whole
  // messages: one with two pictures counts as 1.
  bool WaitRaw(std::size_t n) {
    for (int i = 0; i < 500 && g_messageManager.RawMessageCount() < n; ++i) std::this_thread::sleep_for(5ms);
    return g_messageManager.RawMessageCount() >= n;
  }

  std::shared_ptr<veko::im::GroupBus> bus_ = std::make_shared<veko::im::GroupBus>();
  fs::path folder_;
  imtest::Events loginEvents_;
  TIMManager manager_;
  std::unique_ptr<imtest::TestClient> teacher_;
  FakeClassroomHost host_;
  // Holds references to host_ and manager_, so it must be declared after them: members are built
  // in this order and destroyed in reverse.
  SendPump send_{host_, manager_, [](DWORD ms) {
                   std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                   return true;
                 }};
};

// The second argument of Queue sets the batch mark. The first SendOnce takes A, stops the
// classroom messages at the marked B and still adds the chat line; the second sends C alone; the
// third finds both queues empty and returns false.
TEST_F(PumpsTest, AMessageCarriesClassroomMessagesUpToTheBatchMarkThenTheChatLines) {
  ClassroomMessage::Queue("A\n");
  ClassroomMessage::Queue("B\n", true);
  ClassroomMessage::Queue("C\n");
  QueueChat("{\"content\":\"hi\"}\n");
  EXPECT_TRUE(send_.SendOnce());
  EXPECT_TRUE(send_.SendOnce());
  EXPECT_FALSE(send_.SendOnce());
  ASSERT_TRUE(WaitTeacherGot(2));
  EXPECT_EQ(TeacherGot(), (std::vector<std::vector<std::string>>{{"A\n", "B\n", "{\"content\":\"hi\"}\n"}, {"C\n"}}));
}

TEST_F(PumpsTest, NothingLeavesTheQueuesWhileTheMessageCouldNotBeSent) {
  ClassroomMessage::Queue("held\n");
  QueueChat("held chat\n");
  // Each row breaks exactly one condition: not in the room, not logged in, or UI state 1 instead
  // of 2. The sizes checked after each row show that nothing is popped before all three are met.
  const struct {
    bool loggedIn, inRoom;
    int uiState;
  } blocked[] = {{true, false, 2}, {false, true, 2}, {true, true, 1}};
  for (const auto& b : blocked) {
    host_.imLoggedIn = b.loggedIn;
    host_.inAvRoom = b.inRoom;
    g_uiState = b.uiState;
    EXPECT_FALSE(send_.SendOnce());
    EXPECT_EQ(g_messageManager.m_outCustomQueue.Size(), 1u);
    EXPECT_EQ(g_messageManager.m_outChatQueue.Size(), 1u);
  }
  host_.imLoggedIn = true;
  host_.inAvRoom = true;
  g_uiState = 2;
  EXPECT_TRUE(send_.SendOnce());
  ASSERT_TRUE(WaitTeacherGot(1));
  EXPECT_EQ(TeacherGot(), (std::vector<std::vector<std::string>>{{"held\n", "held chat\n"}}));
}

TEST_F(PumpsTest, StoppingTheSendPumpSendsWhatIsQueuedAndWaitsForTheResults) {
  ClassroomThreads threads;
  ASSERT_TRUE(threads.Start("send", [&] { return send_.Run(); }));
  // The leave: "endclass" and "outline" are queued, and the flag goes at once.
  ClassroomMessage::Queue(ClassroomMessage::Native("endclass", ""), true);
  ClassroomMessage::Queue(ClassroomMessage::Outline());
  // Both messages may still be queued when the flag falls, so Run has to empty the queues after
  // seeing it rather than leave at once.
  g_sendRunning = false;
  ASSERT_TRUE(threads.Stop("send", 5s));
  EXPECT_EQ(threads.ExitCode("send"), 10006);
  EXPECT_EQ(g_messageManager.m_outCustomQueue.Size(), 0u);
  ASSERT_TRUE(WaitTeacherGot(1));
  // The mark on "endclass" can split the pair into two messages, so the texts are joined and only
  // their order is compared.
  std::vector<std::string> all;
  for (const auto& m : TeacherGot()) all.insert(all.end(), m.begin(), m.end());
  EXPECT_EQ(all, (std::vector<std::string>{ClassroomMessage::Native("endclass", ""), ClassroomMessage::Outline()}));
  // The pump ended only after the server's answers were in.
  EXPECT_EQ(SendResultLog::Instance().Pending(send_.RunId()), 0u);
  EXPECT_EQ(CountInLog("Send Success sender = <s_300> desc = {\"type\":\"outline\"}"), 1u);
  EXPECT_GE(CountInLog("Send sender = <s_300> desc = {\"type\":\"outline\"}"), 1u);
}

TEST_F(PumpsTest, APictureWithoutAFileIsDroppedAloneAndTheRestGoesOut) {
  ClassroomMessage::Queue("kept\n");
  ChatMsgItem picture;
  picture.isImage = true;
  picture.image.set_path((folder_ / "missing.png").string());
  g_messageManager.m_outChatQueue.Push(picture);
  EXPECT_TRUE(send_.SendOnce());
  ASSERT_TRUE(WaitTeacherGot(1));
  // No picture marker appears in the list: the element was left out and the message around it
  // still went.
  EXPECT_EQ(TeacherGot(), (std::vector<std::vector<std::string>>{{"kept\n"}}));
}

TEST_F(PumpsTest, TheLessonEntryDropsWhatAPastLessonLeftQueued) {
  ClassroomMessage::Queue("stale classroom message\n");
  QueueChat("stale chat\n");
  g_messageManager.m_inCustomQueue.Push(CustomMsgItem{});
  g_messageManager.m_chatDisplayQueue.Push(ChatDisplayItem{});
  g_messageManager.ClearForLesson();
  // The sizes are unsigned, so the sum is 0 only when every one of them is 0.
  EXPECT_EQ(g_messageManager.m_outCustomQueue.Size() + g_messageManager.m_outChatQueue.Size() +
                g_messageManager.m_inCustomQueue.Size() + g_messageManager.m_chatDisplayQueue.Size() +
                g_messageManager.RawMessageCount(),
            0u);
  EXPECT_FALSE(send_.SendOnce());
}

// Adds the receiving half. The bus fills the raw messages in the background, and Pass sorts them
// only when a test calls it, so tests first wait with WaitRaw.
class ReceiveTest : public PumpsTest {
 protected:
  void SetUp() override {
    PumpsTest::SetUp();
    // Built after the base SetUp, because the picture folder is set on the manager there.
    fetcher_ = std::make_unique<PictureFetcher>(manager_.GetPictureFolder());
    receive_ = std::make_unique<ReceivePump>(host_, *fetcher_, [](DWORD) { return true; });
  }
  std::vector<ChatDisplayItem> ChatLines() {
    std::vector<ChatDisplayItem> out;
    ChatDisplayItem item;
    while (g_messageManager.m_chatDisplayQueue.Pop(item)) out.push_back(item);
    return out;
  }
  // Declared before receive_, which refers to it and so has to be destroyed first.
  std::unique_ptr<PictureFetcher> fetcher_;
  std::unique_ptr<ReceivePump> receive_;
};

TEST_F(ReceiveTest, ElementsGoToTheChatDisplayAndTheDispatcherOwnEchoesDoNot) {
  TIMMessage fromTeacher;
  fromTeacher.AddElem(TIMTextElem("{\"content\":\"上课\\n\"}\n"));
  fromTeacher.AddElem(TIMCustomElem("{\"type\":\"outline\"}\n"));
  teacher_->Send(kGroup, fromTeacher);
  TIMMessage own;
  own.AddElem(TIMTextElem("echo"));
  own.AddElem(TIMCustomElem("echo"));
  manager_.GetConversation(kCnvGroup, kGroup).SendMsg(own, nullptr);
  manager_.GetConversation(kCnvGroup, "G2");  // the stack is in a second group too
  teacher_->Group("G2");
  teacher_->SendCustom("G2", "other group");
  // Three messages were sent, and all three have to be in the raw list: the student's own echo and
  // the one from G2 are sorted out by Pass, not by the callback.
  ASSERT_TRUE(WaitRaw(3));
  EXPECT_TRUE(receive_->Pass());

  const auto lines = ChatLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].content, CString(L"{\"content\":\"上课\\n\"}\n"));
  EXPECT_EQ(lines[0].sender, CString(L"t_100"));
  EXPECT_TRUE(host_.main.WaitFor(WM_CLASS_CHAT_ARRIVED));
  CustomMsgItem custom;
  ASSERT_TRUE(g_messageManager.m_inCustomQueue.Pop(custom));
  EXPECT_EQ(custom.elem.data(), "{\"type\":\"outline\"}\n");
  EXPECT_EQ(custom.sender, kTeacher);
  // A second entry would be the echo or the message from the other group.
  EXPECT_FALSE(g_messageManager.m_inCustomQueue.Pop(custom));
  EXPECT_EQ(host_.MessageTimes().count(kTeacher), 1u);
}

TEST_F(ReceiveTest, OutsideTheRoomTheRawMessagesWait) {
  host_.inAvRoom = false;
  teacher_->SendCustom(kGroup, "wait");
  ASSERT_TRUE(WaitRaw(1));
  // False together with an unchanged count means the message was kept for later, not taken and
  // lost.
  EXPECT_FALSE(receive_->Pass());
  EXPECT_EQ(g_messageManager.RawMessageCount(), 1u);
  host_.inAvRoom = true;
  EXPECT_TRUE(receive_->Pass());
  EXPECT_EQ(g_messageManager.RawMessageCount(), 0u);
}

TEST_F(ReceiveTest, TwoPicturesOfOneTickGetTwoFilesAndTheirPaths) {
  const fs::path a = folder_ / "a.png", b = folder_ / "b.png";
  // The eight signature bytes make the file count as a picture, and the word after them tells the
  // two copies apart: substr(8) below leaves "first" or "second". The explicit length keeps
  // exactly those eight bytes.
  std::ofstream(a, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "first";
  std::ofstream(b, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "second";
  TIMMessage pictures;
  TIMImageElem first, second;
  first.set_path(a.string());
  second.set_path(b.string());
  pictures.AddElem(first);
  pictures.AddElem(second);
  teacher_->Send(kGroup, pictures);
  ASSERT_TRUE(WaitRaw(1));
  receive_->Pass();
  const auto lines = ChatLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].picturePath, lines[1].picturePath);
  const std::string expectedFolder = TempProgramFolder() + "res/QuellanTempImage/42/tempimage";
  const char* bodies[] = {"first", "second"};
  for (int i = 0; i < 2; ++i) {
    const std::string path = CStringToAnsi(lines[i].picturePath);
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(path.rfind(expectedFolder, 0), 0u) << path;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(8), bodies[i]);
    // The shown line embeds the local path, so it has to name the same file as picturePath.
    EXPECT_EQ(std::string(CStringToAnsi(lines[i].content)),
              ClassroomMessage::ChatLine("王老师", 0, "", "/c[\"" + path + "\"]", 1));
  }
}

TEST_F(ReceiveTest, APictureFromOutsideThePictureFolderOrNotAPictureIsNotShown) {
  // The bus carries a real file; these are what a peer's URL could name instead.
  struct Case {
    std::string url;
  } cases[] = {{"file:///etc/passwd"}, {"file://" + (folder_ / "student" / ".." / "x.png").string()},
               {"ftp://host/x.png"}, {"http://127.0.0.1:1/x.png"}};
  // The URL with ".." resolves to this file, so that case is not refused merely because nothing
  // exists there.
  std::ofstream(folder_ / "x.png") << "\x89PNG\r\n\x1a\n";
  for (const auto& c : cases) EXPECT_FALSE(fetcher_->Fetch(c.url, (folder_ / "out.png").string())) << c.url;
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));
  // Inside the folder but not a picture.
  const fs::path text = fs::path(manager_.GetPictureFolder()) / "note.png";
  // An ofstream does not create folders, and nothing has been stored here yet.
  fs::create_directories(text.parent_path());
  std::ofstream(text) << "just text";
  // Both the place and the form of the URL are right here, which leaves the content as the reason
  // for the refusal.
  EXPECT_FALSE(fetcher_->Fetch(veko::im::PictureStore::FileUrl(text.string()), (folder_ / "out.png").string()));
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));
}

// A picture copy that never ends on its own: the messaging callback still appends meanwhile.
class BlockingFetcher : public PictureFetcher {
 public:
  BlockingFetcher() : PictureFetcher("") {}
  // Reports that the copy has begun, then blocks until the test sets released. The wait gives up
  // the mutex, so the test can read entered and set released meanwhile.
  bool Fetch(const std::string&, const std::string&) override {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    return false;
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false, released = false;
};

TEST_F(PumpsTest, ASlowPictureCopyDoesNotBlockTheMessagingCallback) {
  BlockingFetcher fetcher;
  ReceivePump receive(host_, fetcher, [](DWORD) { return true; });
  const fs::path a = folder_ / "a.png";
  std::ofstream(a, std::ios::binary) << "\x89PNG\r\n\x1a\n";
  TIMMessage picture;
  TIMImageElem image;
  image.set_path(a.string());
  picture.AddElem(image);
  teacher_->Send(kGroup, picture);
  ASSERT_TRUE(WaitRaw(1));
  // Pass blocks inside Fetch, so it needs its own thread while the test goes on sending.
  std::thread pump([&] { receive.Pass(); });
  {
    std::unique_lock lock(fetcher.mutex);
    // The predicate also covers a Fetch that was entered before this wait began, when the
    // notification has already gone by.
    ASSERT_TRUE(fetcher.changed.wait_for(lock, 5s, [&] { return fetcher.entered; }));
  }
  teacher_->SendCustom(kGroup, "{\"type\":\"outline\"}\n");
  // Expected, not asserted: an early return would leave the copy blocked and the thread joinable,
  // and destroying a joinable std::thread terminates the program.
  EXPECT_TRUE(WaitRaw(1)) << "the append waited for the copy";
  {
    // The flag changes under the mutex, so Fetch cannot miss it between testing its predicate and
    // going to sleep.
    std::lock_guard lock(fetcher.mutex);
    fetcher.released = true;
  }
  fetcher.changed.notify_all();
  pump.join();
}

}  // namespace
