// End to end over a real mosquitto: a student's client (the pumps and the dispatcher on the process
// messaging manager, the classroom window faked) in a lesson with the teacher and a rogue student
// talking MQTT as plain messaging clients.
#include <gtest/gtest.h>

#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/ClassroomWorkers.h"
#include "platform/im/MqttTransport.h"
#include "platform/win32/Utf8.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/classroom/LogReader.h"
#include "tests/im/ImTestClient.h"
#include "tools/broker/LocalBroker.h"

namespace {

using namespace classroomtest;
using namespace std::chrono_literals;

// Polls pred every 5 ms. The deadline is looked at only after a failed check, so pred runs at
// least once even with a zero limit. A pred may act as well as test: the fixture resends a message
// on each pass.
template <class Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class ClassroomOverBrokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    broker_ = std::make_unique<imtest::LocalBroker>(std::vector<std::string>{kStudent, kTeacher, kOtherStudent});
    ASSERT_GT(broker_->port(), 0) << "mosquitto did not start";
    const int port = broker_->port();
    factory_ = [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); };

    EnterTestLesson(3, kStudent);
    TIMManager& im = TIMManager::get();
    im.SetTransportFactory(factory_);
    im.SetPictureFolder(broker_->dir() + "/student");
    im.Init();
    im.SetMessageCallBack(&g_messageManager.m_messageCallBack);
    imtest::Events events;
    imtest::RecordingResult login(events);
    im.Login(1400000001, TIMUser{"815", "1400000001", kStudent}, broker_->Sign(kStudent), &login);
    ASSERT_TRUE(events.WaitFor([&] { return !login.results.empty(); }));
    ASSERT_EQ(login.results[0].code, 0);
    im.GetConversation(kCnvGroup, kGroup);
    // The workers start only after a successful login and are handed host_, so TearDown has to
    // stop them before the fixture's members go.
    classroom_workers::StartLessonThreads(host_, 3);

    teacher_ = Member(kTeacher);
    rogue_ = Member(kOtherStudent);
    // The student's subscription is in place once a teacher's message gets through; the probe is a
    // heartbeat without class state, which only records the teacher's client kind.
    ASSERT_TRUE(WaitUntil([&] {
      // Sent again on each pass, since one sent before the subscription exists may never arrive; a
      // repeated probe leaves the same client kind.
      teacher_->SendCustom(kGroup, "{\"client\":\"probe\",\"type\":\"heartbeat\"}");
      std::this_thread::sleep_for(50ms);
      const auto kinds = host_.ClientKinds();
      return kinds.count(kTeacher) && kinds.at(kTeacher) == "probe";
    }));
  }
  void TearDown() override {
    g_classroomThreads.StopAll(10s);
    TIMManager::get().Uninit();
  }

  // Repeats a greeting until the new client has received at least one message, so a test does not
  // start before it can hear the group. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  std::unique_ptr<imtest::TestClient> Member(const std::string& id) {
    auto c = std::make_unique<imtest::TestClient>(id, factory_, broker_->dir() + "/" + id);
    EXPECT_EQ(c->Login(broker_->Sign(id)), 0);
    c->Group(kGroup);
    EXPECT_TRUE(WaitUntil([&] {
      c->SendCustom(kGroup, "hello");
      return c->WaitMessages(1, 100ms);
    }));
    return c;
  }
  // Keeps arrival order and takes only kStudent's custom and text elements; the other members'
  // greetings would otherwise spoil the exact comparisons in the tests.
  std::vector<std::string> ReceivedFromStudent(imtest::TestClient& c) {
    std::vector<std::string> out;
    for (const auto& m : c.Messages()) {
      if (m.GetSender() != kStudent) continue;
      for (int i = 0; i < m.GetElemCount(); ++i) {
        const TIMElem* e = m.GetElem(i);
        if (e->type() == kElemCustom) out.push_back(static_cast<const TIMCustomElem*>(e)->data());
        if (e->type() == kElemText) out.push_back(static_cast<const TIMTextElem*>(e)->content());
      }
    }
    return out;
  }

  std::unique_ptr<imtest::LocalBroker> broker_;
  veko::im::TransportFactory factory_;
  FakeClassroomHost host_;
  std::unique_ptr<imtest::TestClient> teacher_, rogue_;
};

TEST_F(ClassroomOverBrokerTest, TheTeacherCommandsTheRogueDoesNotAndTheLeaveReachesTheTeacher) {
  for (const char* command : {"openmic", "bantext", "raisehandsuccess", "endclass"}) {
    rogue_->SendCustom(kGroup, ClassroomMessage::Native(command, kStudent));
  }
  rogue_->SendCustom(kGroup, ClassroomMessage::PushClass("{}", "rogue", "http://evil/"));
  teacher_->SendCustom(kGroup, ClassroomMessage::Native("beginclass", ""));
  teacher_->SendCustom(kGroup, ClassroomMessage::Native("openmic", kStudent));
  teacher_->SendCustom(kGroup, ClassroomMessage::Native("bantext", kStudent));

  // bantext is the teacher's last command, so the two before it are expected to have reached the
  // host by now.
  ASSERT_TRUE(host_.main.WaitFor(WM_CLASS_BAN_TEXT));
  // The rogue sends over its own connection, so its order against the teacher's commands is not
  // fixed and its refusals need a wait of their own.
  ASSERT_TRUE(WaitUntil([] {
    return CountInLog("refused endclass from s_400") == 1 && CountInLog("refused pushclass from s_400") == 1;
  }));
  const auto got = host_.main.Messages();
  ASSERT_EQ(got.size(), 3u) << "the rogue's commands must do nothing";
  EXPECT_EQ(got[0].message, WM_CLASS_BEGIN_CLASS);
  EXPECT_EQ(got[1].message, WM_CLASS_OPEN_MIC);
  EXPECT_EQ(got[1].text, L"s_300");
  EXPECT_EQ(got[2].message, WM_CLASS_BAN_TEXT);
  for (const char* command : {"openmic", "bantext", "raisehandsuccess"}) {
    EXPECT_EQ(CountInLog(std::string("refused ") + command + " from s_400 (other)"), 1u) << command;
  }

  // Leaving: the outline is queued and the flags go; the last pass of the send pump sends it.
  ClassroomMessage::Queue(ClassroomMessage::Outline());
  EXPECT_TRUE(g_classroomThreads.StopAll(10s));
  ASSERT_TRUE(WaitUntil([&] { return !ReceivedFromStudent(*teacher_).empty(); }));
  EXPECT_EQ(ReceivedFromStudent(*teacher_), std::vector<std::string>{ClassroomMessage::Outline()});
}

TEST_F(ClassroomOverBrokerTest, ABrokerRestartMidClassLosesAndDoublesNothing) {
  std::vector<std::string> teacherLines, studentLines;
  auto teacherSays = [&](int n) {
    for (int i = 0; i < n; ++i) {
      // size() is read before the push, so the numbering runs on across calls: 10, 5 and 5 lines
      // give t0 to t19.
      teacherLines.push_back("{\"content\":\"t" + std::to_string(teacherLines.size()) + "\",\"type\":1}\n");
      TIMMessage line;
      line.AddElem(TIMTextElem(teacherLines.back()));
      teacher_->Send(kGroup, line);
    }
  };
  auto studentSays = [&](int n) {
    for (int i = 0; i < n; ++i) {
      studentLines.push_back("{\"content\":\"s" + std::to_string(studentLines.size()) + "\",\"type\":3}\n");
      ChatMsgItem item;
      item.text.set_content(studentLines.back());
      g_messageManager.m_outChatQueue.Push(item);
    }
  };
  std::vector<std::string> shown;
  // Drains the display queue into shown and returns the running total, not the number just taken,
  // so it can serve as a wait condition.
  auto collectShown = [&] {
    ChatDisplayItem item;
    while (g_messageManager.m_chatDisplayQueue.Pop(item)) shown.push_back(Utf8::FromWide(item.content.GetString()));
    return shown.size();
  };

  teacherSays(10);
  studentSays(10);
  // Only the teacher's ten lines are waited for; some of the student's ten may still be on their
  // way when the broker stops.
  ASSERT_TRUE(WaitUntil([&] { return collectShown() >= 10; }));
  broker_->Stop();
  // Without this wait t10 to t14 could be sent while the link still looked up, and the outage
  // would not be tested.
  ASSERT_TRUE(teacher_->WaitConn("disconnected"));
  teacherSays(5);
  studentSays(5);
  // The factory keeps the first port, so the clients can find the broker again only if it comes
  // back on that port.
  ASSERT_TRUE(broker_->Start());
  ASSERT_TRUE(teacher_->WaitConn("connected", 20s));
  teacherSays(5);
  studentSays(5);

  // The test is >= so that a doubled line also ends the wait and is then caught by the exact
  // comparison below. A lost line makes the wait time out.
  ASSERT_TRUE(WaitUntil([&] { return collectShown() >= teacherLines.size(); }, 30s));
  ASSERT_TRUE(WaitUntil([&] { return ReceivedFromStudent(*teacher_).size() >= studentLines.size(); }, 30s));
  std::this_thread::sleep_for(500ms);  // a late duplicate would show up here
  collectShown();
  EXPECT_EQ(shown, teacherLines);
  EXPECT_EQ(ReceivedFromStudent(*teacher_), studentLines);
}

}  // namespace
