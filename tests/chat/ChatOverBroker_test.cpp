// The chat end to end over a real mosquitto: a student's classroom window (headless, its pumps on
// the process messaging manager) in a lesson with the teacher and a rogue student who talk MQTT as
// plain messaging clients.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/ClassroomWorkers.h"
#include "classroom/PictureFetcher.h"
#include "platform/ole/ComPtr.h"
#include "platform/ole/IChatImageObject.h"
#include "platform/im/MqttTransport.h"
#include "platform/win32/Utf8.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/classroom/MainWindowFixture.h"
#include "tests/im/ImTestClient.h"
#include "tools/broker/LocalBroker.h"

namespace {

using namespace classroomtest;
using namespace std::chrono_literals;

CRichEditUI* Rich(CControlUI* control) {
  return control ? static_cast<CRichEditUI*>(control->GetInterface(L"RichEdit")) : nullptr;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of the pictures an edit shows, in text order (line markers and emoji included).
std::vector<std::wstring> PicturePaths(CRichEditUI* edit) {
  std::vector<std::wstring> paths;
  ComPtr<IRichEditOle> ole;
  // The edit hands out a counted interface, which the ComPtr releases; if none comes, the loop is
  // skipped and the list stays empty.
  edit->TxSendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.Put()));
  for (LONG i = 0; ole && i < ole->GetObjectCount(); ++i) {
    REOBJECT object;
    if (FAILED(ole->GetObject(i, &object, REO_GETOBJ_POLEOBJ)) || !object.poleobj) continue;
    // GetObject returns poleobj with a reference that is now ours; Adopt takes it over without
    // adding another, so it is released once.
    ComPtr<IOleObject> held = ComPtr<IOleObject>::Adopt(object.poleobj);
    ComPtr<IChatImageObject> image;
    if (FAILED(held->QueryInterface(IID_IChatImageObject, reinterpret_cast<void**>(image.Put()))) || !image) continue;
    BSTR path = nullptr;
    image->GetFilePath(&path);
    paths.push_back(path ? path : L"");
    SysFreeString(path);
  }
  return paths;
}

// Counts what lies in the folder of lesson 42, which leaves line markers and emoji out.
int LessonPictures(CRichEditUI* edit) {
  int n = 0;
  for (const std::wstring& p : PicturePaths(edit)) n += p.find(L"QuellanTempImage/42/") != std::wstring::npos;
  return n;
}

class ChatOverBrokerTest : public mainwindowtest::MainWindowTest {
 protected:
  // The order matters: the broker must listen before anything connects, the window and lesson must
  // exist before messages can reach them, and the message callback is set before the login. The
  // other members join last, when the student's workers have been started.
  void SetUp() override {
    chattest::RegisterImageComponent();
    broker_ = std::make_unique<imtest::LocalBroker>(std::vector<std::string>{kStudent, kTeacher, kOtherStudent});
    ASSERT_GT(broker_->port(), 0) << "mosquitto did not start";
    const int port = broker_->port();
    // The port is captured by value, and the same factory serves the manager and the test clients,
    // so all of them meet at one broker.
    factory_ = [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); };

    ASSERT_NE(Open(3), nullptr);
    EnterTestLesson(3, kStudent);
    host_.mainOverride = window_->GetHWND();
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
    classroom_workers::StartLessonThreads(host_, 3);
    teacher_ = Member(kTeacher);
    rogue_ = Member(kOtherStudent);
  }
  // The workers stop first, since they use the host and the messaging manager; the manager
  // follows, and the window goes last with the base class.
  void TearDown() override {
    g_classroomThreads.StopAll(10s);
    TIMManager::get().Uninit();
    MainWindowTest::TearDown();
  }

  // Joining a group may take effect some time after the call, so probes are sent until the client
  // gets a message from the group. That shows its subscription works before a test relies on it.
  // Several probes may go out, so tests cannot assume an empty message list.
  std::unique_ptr<imtest::TestClient> Member(const std::string& id) {
    auto c = std::make_unique<imtest::TestClient>(id, factory_, broker_->dir() + "/" + id);
    EXPECT_EQ(c->Login(broker_->Sign(id)), 0);
    c->Group(kGroup);
    EXPECT_TRUE(PumpUntil([&] {
      c->SendCustom(kGroup, "{\"type\":\"probe\"}\n");
      return c->WaitMessages(1, 100ms);
    }));
    return c;
  }

  // Turns the window's loop until done or the limit.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      // done is asked once more after each turn, and a timeout gives false for the caller to
      // assert on. Drain has to run on this thread, which owns the window, or messages posted to
      // it would stay queued.
      if (std::chrono::steady_clock::now() > end) return false;
      Drain();
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  // Nickname, content and type are passed on as given, which lets a student's client claim the
  // teacher's type.
  void SendText(imtest::TestClient& from, const std::string& nickname, const std::string& content, int type) {
    TIMMessage msg;
    msg.AddElem(TIMTextElem(ClassroomMessage::ChatLine(nickname, 0, "", content, type)));
    from.Send(kGroup, msg);
  }

  std::wstring Text(CControlUI* pane) { return Rich(pane)->GetText().str(); }

  std::unique_ptr<imtest::LocalBroker> broker_;
  veko::im::TransportFactory factory_;
  FakeClassroomHost host_;
  // Members are destroyed in reverse order, so the two clients go before the factory and the
  // broker they connect to.
  std::unique_ptr<imtest::TestClient> teacher_, rogue_;
};

TEST_F(ChatOverBrokerTest, TheTeachersTextAndPictureReachBothPanesAndARoguesForgeryStaysText) {
  chattest::TempFolder dir;
  const std::wstring picture = chattest::DrawPng(dir, "board.png", 60, 40, 0xCC3311);
  SendText(*teacher_, "王老师", "同学们好", 1);
  TIMMessage image;
  TIMImageElem elem;
  elem.set_path(Utf8::FromWide(picture));
  image.AddElem(elem);
  teacher_->Send(kGroup, image);
  // The rogue claims to be a teacher (type 1) and names a file of the machine as a picture.
  SendText(*rogue_, "李四", "看/c[\"/etc/hostname\"]", 1);

  CRichEditUI* recv = Rich(window_->Ui().richRecv);
  CRichEditUI* teacherPane = Rich(window_->Ui().richRecvTeacher);
  ASSERT_TRUE(recv && teacherPane);
  // Text and pictures need not arrive together, so the wait covers all three results: the forged
  // line in the shared pane and the teacher's picture in both.
  ASSERT_TRUE(PumpUntil([&] {
    return Text(window_->Ui().richRecv).find(L"/etc/hostname") != std::wstring::npos && LessonPictures(recv) >= 1 &&
           LessonPictures(teacherPane) >= 1;
  })) << Utf8::FromWide(Text(window_->Ui().richRecv));
  const std::wstring all = Text(window_->Ui().richRecv);
  const std::wstring teacherOnly = Text(window_->Ui().richRecvTeacher);
  EXPECT_NE(all.find(L"[老师]"), std::wstring::npos);
  EXPECT_NE(all.find(L"同学们好"), std::wstring::npos);
  EXPECT_NE(teacherOnly.find(L"同学们好"), std::wstring::npos);
  // The forgery: a student's line, its markup shown as text, in the shared pane only.
  EXPECT_NE(all.find(L"看/c[\"/etc/hostname\"]"), std::wstring::npos);
  EXPECT_EQ(teacherOnly.find(L"hostname"), std::wstring::npos);
  // The teacher's picture, nothing of the rogue's.
  EXPECT_EQ(LessonPictures(recv), 1);
  EXPECT_EQ(LessonPictures(teacherPane), 1);
  // The counts above cover the lesson folder alone; this looks at every picture in both panes,
  // wherever its file lies.
  for (CRichEditUI* pane : {recv, teacherPane})
    for (const std::wstring& p : PicturePaths(pane)) EXPECT_EQ(p.find(L"hostname"), std::wstring::npos);
}

TEST_F(ChatOverBrokerTest, TextPictureTextReachThePeerInOrderWithThePicturesBytes) {
  chattest::TempFolder dir;
  const std::wstring picture = chattest::DrawPng(dir, "shot.png", 48, 36, 0x2255EE);
  window_->InsertMarkupIntoSendEdit(L"A/c[\"" + picture + L"\"]B");
  const size_t before = teacher_->Messages().size();
  window_->SendChatText();

  std::vector<TIMMessage> got;
  ASSERT_TRUE(PumpUntil([&] {
    // The predicate runs many times over a growing list, so it collects afresh on each call.
    got.clear();
    for (const TIMMessage& m : teacher_->Messages())
      if (m.GetSender() == kStudent) got.push_back(m);
    int chat = 0;
    for (const TIMMessage& m : got)
      for (int i = 0; i < m.GetElemCount(); ++i) chat += m.GetElem(i)->type() != kElemCustom;
    return chat >= 3;
  })) << "messages before: " << before;
  std::vector<std::string> order;
  std::string pictureUrl;
  for (const TIMMessage& m : got) {
    for (int i = 0; i < m.GetElemCount(); ++i) {
      const TIMElem* e = m.GetElem(i);
      if (e->type() == kElemText) {
        const std::string line = static_cast<const TIMTextElem*>(e)->content();
        // The text is the JSON line of a chat message, and matching on the quoted value relies on
        // its compact form, with no space after the colon. Other lines are kept with their full
        // text, so the announcement appears in the order as an entry of its own.
        order.push_back(line.find("\"content\":\"A\"") != std::string::npos   ? "A"
                        : line.find("\"content\":\"B\"") != std::string::npos ? "B"
                                                                                : "text:" + line);
      } else if (e->type() == kElemImage) {
        order.push_back("picture");
        const auto& images = static_cast<const TIMImageElem*>(e)->GetImageList();
        if (!images.empty()) pictureUrl = images.front().url();
      }
    }
  }
  // Between the two texts the picture's announcement line and the picture itself.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order.front(), "A");
  EXPECT_EQ(order.back(), "B");
  auto at = std::find(order.begin(), order.end(), "picture");
  ASSERT_NE(at, order.end());
  // The picture arrives as a file URL here, so the received copy can be compared byte for byte
  // with the one sent; a URL that gives no path ends the test.
  const std::string received = PictureFetcher::FileUrlPath(pictureUrl);
  ASSERT_FALSE(received.empty()) << pictureUrl;
  EXPECT_EQ(Bytes(received), Bytes(Utf8::FromWide(picture)));
}

}  // namespace
