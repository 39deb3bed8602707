// The classroom's timed workers on a fake clock (heartbeat, re-login), the class-state report and
// the head-picture list against the loopback HTTP server, and stopping a dispatcher that is inside
// a send to the UI thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "classroom/ClassStateReport.h"
#include "classroom/ClassroomDispatcher.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/Heartbeat.h"
#include "classroom/PictureFetcher.h"
#include "classroom/PictureListDownload.h"
#include "classroom/ReloginSequence.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/classroom/LogReader.h"
#include "tests/fixtures/LoopbackHttpServer.h"

namespace {

using namespace classroomtest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A clock that moves only when a worker sleeps; `at` runs once the clock reaches a time.
class FakeClock {
 public:
  std::function<bool(DWORD)> Sleep() {
    return [this](DWORD ms) {
      now += ms;
      for (auto& [time, action] : actions) {
        if (action && now >= time) std::exchange(action, nullptr)();
      }
      return true;
    };
  }
  void At(std::uint64_t time, std::function<void()> action) { actions.emplace_back(time, std::move(action)); }
  std::atomic<std::uint64_t> now{0};
  std::vector<std::pair<std::uint64_t, std::function<void()>>> actions;
};

std::vector<std::string> QueuedClassroomMessages() {
  std::vector<std::string> out;
  CustomMsgItem item;
  while (g_messageManager.m_outCustomQueue.Pop(item)) out.push_back(item.elem.data());
  return out;
}

class WorkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnterTestLesson(1, kTeacher);
    HeartbeatSender::ResetTickCounterForTesting();
  }
  FakeClassroomHost host_;
  FakeClock clock_;
};

TEST_F(WorkersTest, TheHeartbeatGoesEveryThreeSecondsWhileTheClassroomIsLive) {
  std::vector<std::uint64_t> beats;
  clock_.At(6000, [&] { host_.inAvRoom = false; });   // a re-login: no heartbeat meanwhile
  clock_.At(10000, [&] { host_.inAvRoom = true; });
  clock_.At(15000, [&] { g_heartbeatRunning = false; });
  HeartbeatSender sender(host_, [&](DWORD ms) {
    if (g_messageManager.m_outCustomQueue.Size() > beats.size()) beats.push_back(clock_.now);
    return clock_.Sleep()(ms);
  });
  EXPECT_EQ(sender.Run(), 10003u);
  // Queued on the ticks at 2.5 s, 5.5 s, (8.5 s skipped), 11.5 s, 14.5 s of the fake clock.
  EXPECT_EQ(beats, (std::vector<std::uint64_t>{2500, 5500, 11500, 14500}));
  EXPECT_EQ(clock_.now, 15000u) << "ends at the first flag test after the clear";
  const auto sent = QueuedClassroomMessages();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0],
            "{\"client\":\"pc\",\"data\":{\"camerastate\":\"close\",\"questionseatstate\":\"close\","
            "\"screensharestate\":\"close\",\"state\":\"classbefore\",\"time\":0},\"type\":\"heartbeat\"}\n");
}

TEST_F(WorkersTest, TheTickCountOutlivesTheThreadAndOtherRolesSendNoState) {
  clock_.At(2000, [&] { g_heartbeatRunning = false; });
  HeartbeatSender(host_, clock_.Sleep()).Run();  // four ticks
  EXPECT_TRUE(QueuedClassroomMessages().empty());
  g_heartbeatRunning = true;
  g_userManager.SetRole(2);
  clock_.At(3000, [&] { g_heartbeatRunning = false; });
  HeartbeatSender(host_, clock_.Sleep()).Run();
  EXPECT_EQ(QueuedClassroomMessages(), std::vector<std::string>{"{\"client\":\"pc\",\"type\":\"heartbeat\"}\n"});
}

TEST_F(WorkersTest, TheSnapshotNamesTheSpeakerOnlyWhenTheTableHoldsIt) {
  g_classState = 1;
  host_.classClock = 61;
  host_.raiseHandMode = true;
  host_.screenShareOn = true;
  host_.SetSpeaker(true, "s_777");
  host_.AddMember({{kStudent, "Zhang", 1, "http://h/z.jpg"}, true, true, ""});
  ClassStateSnapshot state = TakeClassStateSnapshot(host_);
  EXPECT_FALSE(state.speaker.has_value());
  EXPECT_EQ(BuildHeartbeat(1, state),
            "{\"client\":\"pc\",\"data\":{\"camerastate\":\"close\",\"questionseatstate\":\"open\","
            "\"screensharestate\":\"open\",\"state\":\"classin\",\"time\":61},\"type\":\"heartbeat\"}\n");
  host_.SetSpeaker(true, kStudent);
  state = TakeClassStateSnapshot(host_);
  ASSERT_TRUE(state.speaker.has_value());
  EXPECT_EQ(state.speaker->nickname, "Zhang");
}

TEST_F(WorkersTest, TheReloginSequenceSendsItsMessagesInOrderWithItsPauses) {
  const struct {
    const char* name;
    bool roomKept;
    std::uint64_t leaveAt;  // 0: stays in the lesson
    std::vector<std::pair<UINT, std::uint64_t>> expected;
    bool endLogged;
  } cases[] = {
      {"room kept", true, 0, {{WM_CLASS_REOPEN_AV, 0}, {WM_CLASS_RESTORE_DEVICES, 10000}}, false},
      {"room lost", false, 0,
       {{WM_CLASS_OUTLINE_EXIT, 0}, {WM_CLASS_OUTLINE_LOGIN, 10000}, {WM_CLASS_RESTORE_DEVICES, 11000}}, true},
      {"left during the wait", false, 3000, {{WM_CLASS_OUTLINE_EXIT, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnterTestLesson(1, kTeacher);
    FakeClock clock;
    if (c.leaveAt) clock.At(c.leaveAt, [] { g_receiveRunning = false; });
    host_.main.Clear();
    host_.inAvRoom = c.roomKept;
    std::vector<std::pair<UINT, std::uint64_t>> got;
    host_.main.onMessage = [&](UINT message) { got.emplace_back(message, clock.now.load()); };
    const std::size_t endsBefore = CountInLog("OpenCameraThreadProc-End");
    EXPECT_EQ(ReloginSequence(host_, clock.Sleep()).Run(), 10008u);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(CountInLog("OpenCameraThreadProc-End") - endsBefore, c.endLogged ? 1u : 0u);
    host_.main.onMessage = nullptr;
  }
}

TEST(ClassStateReport, TheUrlNamesRoomClassAndTeacherWithEncodedValues) {
  const struct {
    std::wstring base;
    std::string group;
    int isClass;
    std::wstring identifier;
    std::string url;
  } cases[] = {
      {L"U", "ABC", 2, L"t_1234", "U?roomId=ABC&isClass=2&teacherNo=1234"},
      {L"U", "ABC", 1, L"s_1234", ""},
      {L"U", "ABC", 1, L"at_9", "U?roomId=ABC&isClass=1&teacherNo=9"},
      {L"http://h/api", "@TGS#2 a&b", 1, L"t_x&y=1", "http://h/api?roomId=%40TGS%232%20a%26b&isClass=1&teacherNo=x%26y%3D1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassStateReport::BuildUrl(c.base, c.group, c.isClass, c.identifier), c.url);
}

TEST(ClassStateReport, OnePostWithAnEmptyBodyAndASilentServerEndsTheReportInFiveSeconds) {
  vekotest::LoopbackHttpServer server;
  server.Set("/api/setClassIng", vekotest::HttpReply::Ok("{\"code\":\"1\"}"));
  server.Set("/silent", vekotest::HttpReply::NeverAnswer());
  EnterTestLesson(1, kTeacher);
  g_sendClassStateUrl = std::wstring(L"http://127.0.0.1:") + std::to_wstring(server.Port()) + L"/api/setClassIng";
  EXPECT_EQ(ClassStateReportThreadProc(nullptr, 2), 10009u);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "POST");
  EXPECT_EQ(server.Requests()[0].target, "/api/setClassIng?roomId=G1&isClass=2&teacherNo=100");
  EXPECT_EQ(server.Requests()[0].body, "");
  EXPECT_GE(CountInLog("{\"code\":\"1\"}"), 1u);

  g_sendClassStateUrl = std::wstring(L"http://127.0.0.1:") + std::to_wstring(server.Port()) + L"/silent";
  const auto begin = std::chrono::steady_clock::now();
  ClassStateReport::Send(1);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 8s);

  EnterTestLesson(3, kStudent);  // "s_" accounts report nothing
  const std::size_t requests = server.Requests().size();
  ClassStateReport::Send(2);
  EXPECT_EQ(server.Requests().size(), requests);
}

TEST_F(WorkersTest, ThePictureListFetchesEveryPairAndRefusesPathsOutsideRes) {
  vekotest::LoopbackHttpServer server;
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "face";
  server.Set("/a.png", vekotest::HttpReply::Ok(png));
  server.Set("/missing.png", vekotest::HttpReply::Status(404, "gone"));
  server.Set("/shared.png", vekotest::HttpReply::Ok(png));
  const std::string res = TempProgramFolder() + "res/";
  auto w = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
  host_.QueueDownloads({
      {w(server.Url("/a.png")), L"./res/s_1.jpg"},
      {w(server.Url("/missing.png")), L"./res/s_2.jpg"},
      {w(server.Url("/shared.png")), L"./res/s_3.jpg"},
      {w(server.Url("/shared.png")), L"./res/s_4.jpg"},  // one URL, two members: both get it
      {w(server.Url("/a.png")), L"./res/../escape.jpg"},
      {w(server.Url("/a.png")), L"/tmp/elsewhere.jpg"},
  });
  PictureFetcher fetcher("");
  PictureListDownload::Run(host_, fetcher);
  for (const char* name : {"s_1.jpg", "s_3.jpg", "s_4.jpg"}) EXPECT_TRUE(fs::exists(res + name)) << name;
  EXPECT_FALSE(fs::exists(res + "s_2.jpg"));
  EXPECT_FALSE(fs::exists(res + "s_2.jpg.fetch"));
  EXPECT_FALSE(fs::exists(TempProgramFolder() + "escape.jpg"));
  EXPECT_FALSE(fs::exists("/tmp/elsewhere.jpg"));
  EXPECT_EQ(CountInLog("downlode image failed  -url:" + server.Url("/missing.png")), 1u);
  EXPECT_TRUE(host_.TakePictureDownloads().empty());
  EXPECT_EQ(ImageListDownloadThreadProc(&host_), 100011u);  // an empty list: nothing, at once
}

LRESULT CALLBACK SlowAnswer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLASS_BEGIN_CLASS) {
    std::this_thread::sleep_for(20ms);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The UI thread stops the workers while the dispatcher is inside SendMessageW to that thread.
TEST_F(WorkersTest, StoppingADispatcherThatSendsToTheStoppingThreadEndsWithoutDeadlock) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = SlowAnswer;
  wc.lpszClassName = L"WorkersTestMainWindow";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  host_.mainOverride = window;
  EnterTestLesson(3, kStudent);
  for (int i = 0; i < 50; ++i) {
    CustomMsgItem item;
    item.elem.set_data(ClassroomMessage::Native("beginclass", ""));
    item.sender = kTeacher;
    g_messageManager.m_inCustomQueue.Push(item);
  }
  ClassroomThreads threads;
  PictureFetcher fetcher("");
  ClassroomDispatcher dispatcher(host_, fetcher, [&](DWORD ms) { return threads.SleepFor(ms); });
  ASSERT_TRUE(threads.Start("dispatcher", [&] { return dispatcher.Run(); }));
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (g_messageManager.m_inCustomQueue.Size() == 50 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(1ms);
  EXPECT_LT(g_messageManager.m_inCustomQueue.Size(), 50u) << "the dispatcher took nothing";
  EXPECT_TRUE(threads.StopAll(5s));
  EXPECT_EQ(threads.ExitCode("dispatcher"), 10001);
  EXPECT_GT(g_messageManager.m_inCustomQueue.Size(), 0u) << "the stop came before the queue was drained";
  host_.mainOverride = nullptr;
  DestroyWindow(window);
}

}  // namespace
