// One class of the demo, as two users hold it: the teacher and a student log in on the back office's
// pages and enter lesson 5001 by clicking, then the class runs step by step, each step driven by
// real X input and checked on the other client, in the back office's record and on the group. A
// step whose part of the client is not in main yet is skipped by name.
#include "app/net/HttpClient.h"
#include "tests/e2e/GroupTap.h"
// Last: it brings Xlib.
#include "tests/e2e/ClassroomDemo.h"

namespace e2e {
namespace {

constexpr char kTeacher[] = "t_1001";
constexpr char kStudent[] = "s_3001";

// The lesson entry still a stand-in: it logs its name, nothing else happens.
bool LessonEntryMissing(const E2eClient& client) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    if (client.LogHas("CMainWindow::InitClassroom (not built yet)")) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

bool IsRequest(const Json::Value& r, const std::string& method, const std::string& path, const std::string& user) {
  return r["method"].asString() == method && r["path"].asString() == path && r["user"].asString() == user;
}

class OneClassTest : public ClassroomDemo {
 protected:
  // Login page → the user's button → lesson list → "进入教室" of 5001, all by clicks.
  void LogInAndEnter(E2eClient& client, const std::string& base, const std::string& user) {
    ForgetLayouts();
    ASSERT_TRUE(ClickPage(client, "login", "user-" + user)) << user << ": login page not shown";
    ASSERT_FALSE(WaitRecord([&](const Json::Value& r) { return IsRequest(r, "POST", "/" + base + "/main/toLogin", user); })
                     .isNull());
    ASSERT_TRUE(ClickPage(client, "index", "enter-5001", user)) << user << ": lesson list not shown";
    const Json::Value lesson =
        WaitRecord([&](const Json::Value& r) { return IsRequest(r, "GET", "/api/demo/lesson", user); });
    ASSERT_FALSE(lesson.isNull()) << user << ": the page did not fetch the lesson";
    EXPECT_EQ(lesson["status"].asInt(), 200);
  }

  // The hostile page (a link on the school's page) asks the bridge and is refused.
  void OutsidePageIsRefused(E2eClient& client, const std::string& user) {
    ASSERT_TRUE(ClickPage(client, "index", "evil", user));
    for (const char* command : {"init", "toLive"}) {
      const Json::Value r = WaitRecord([&](const Json::Value& r) {
        return r["bridge"]["page"].asString() == "evil" && r["bridge"]["command"].asString() == command;
      });
      ASSERT_FALSE(r.isNull()) << "the outside page did not report veko://" << command;
      EXPECT_EQ(r["bridge"]["result"].asString(), "refused") << "veko://" << command << " from /evil/";
    }
  }

  // No demo signature in any client log.
  void NoSignatureLogged(const E2eClient& client, const std::string& user) {
    const std::string sig = broker_->Sign(user);
    ASSERT_FALSE(sig.empty());
    EXPECT_FALSE(client.LogHas(sig)) << user << "'s signature is in its log";
  }

  // Types a chat line into a client's input box and clicks its send button.
  bool SendChat(E2eClient& client, const std::string& text) {
    if (!ClickControl(client, "richSend")) return false;
    XDesk::Type(text);
    return ClickControl(client, "btnSendText");
  }
  bool ShowsChat(E2eClient& client, const std::string& text, std::chrono::milliseconds limit = 20s) {
    const bool shown =
        client.hooks()
            .WaitVisible("richRecv", limit, [&](const Control& c) { return c.text.find(text) != std::string::npos; })
            .has_value();
    if (!shown)
      for (const auto& c : client.hooks().Query("richRecv"))
        ADD_FAILURE() << client.Title() << " " << c.window << "/richRecv " << (c.visible ? "shown" : "hidden") << ": "
                      << c.text;
    return shown;
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
  std::string ChatText(E2eClient& client) {
    const auto recv = client.hooks().Query("richRecv");
    return recv.empty() ? std::string() : recv[0].text;
  }
  bool WaitLog(const E2eClient& client, const std::string& line, std::chrono::milliseconds limit = 15s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!client.LogHas(line)) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(100ms);
    }
    return true;
  }
  // A button of a list row that shows `nickname` (the rows' controls share their names; a user
  // may be in two lists, the seats and the members).
  bool ClickRowButton(E2eClient& client, const std::string& nickname, const std::string& button) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    do {
      for (const auto& name : client.hooks().Query("nickname")) {
        if (!name.visible || name.h <= 0 || name.text != nickname) continue;
        for (const auto& c : client.hooks().Query(button)) {
          if (!c.visible || !c.enabled || c.w <= 0 || c.window != name.window) continue;
          if (c.CentreY() < name.y - 12 || c.CentreY() > name.y + name.h + 12) continue;
          XDesk::Raise(client.Window());
          XDesk::Focus(client.Window());
          return XDesk::Click(c.CentreX(), c.CentreY());
        }
      }
      std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  // The class phase through the teacher's class button and its confirmation.
  void ClassButton(E2eClient& teacher, int isClass) {
    ASSERT_TRUE(ClickControl(teacher, "btnClass"));
    ASSERT_TRUE(ClickControl(teacher, "CLASSTIP_WINDOW/btnOK")) << "no class confirmation";
    const Json::Value report = WaitRecord([&](const Json::Value& r) {
      return r["path"].asString() == "/api/setClassIng" && r["query"]["isClass"].asString() == std::to_string(isClass);
    });
    ASSERT_FALSE(report.isNull()) << "no class-state report " << isClass;
    EXPECT_EQ(report["query"]["roomId"].asString(), "@TGS#VEKO5001");
    EXPECT_EQ(report["query"]["teacherNo"].asString(), "1001");
    EXPECT_EQ(report["status"].asInt(), 200);
  }

  void QuitCleanly(E2eClient& client) {
    const auto code = Close(client);
    ASSERT_TRUE(code.has_value()) << client.Title() << " did not end within 15 s of the close";
    EXPECT_EQ(*code, 0);
    std::vector<int> left;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while ((left = client.ProcessesLeft()).size() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(left.empty()) << left.size() << " processes of " << client.Title() << " still run";
  }
};

TEST_F(OneClassTest, TeacherAndStudentHoldLesson5001) {
  E2eClient& teacher = StartClient("teacher", 0, 0);
  LogInAndEnter(teacher, "teacher", kTeacher);
  Shot("01_teacher_entered");
  E2eClient& student = StartClient("student", 720, 378);
  LogInAndEnter(student, "student", kStudent);
  Shot("02_student_entered");
  ASSERT_FALSE(HasFatalFailure());

  const bool entryMissing = LessonEntryMissing(student) || LessonEntryMissing(teacher);
  if (entryMissing) {
    // What runs without the classroom: the bridge refuses a page outside the bases, the
    // signatures stay out of the logs, both clients end cleanly.
    OutsidePageIsRefused(student, kStudent);
    Shot("03_outside_page_refused");
    NoSignatureLogged(student, kStudent);
    NoSignatureLogged(teacher, kTeacher);
    QuitCleanly(student);
    QuitCleanly(teacher);
    GTEST_SKIP() << "not in main: the lesson entry (class control, issue 22); skipped steps: class begin "
                    "(isClass=1, signList), chat both ways, raise hand and microphone, mute and allow, screen "
                    "share, course card and /course/<code>, broker crash and re-login, class end (isClass=2), "
                    "the leave report";
  }
  GroupTap group(broker_->port(), "t_2001", broker_->Sign("t_2001"), run_dir_ + "/group");
  std::vector<std::string> skipped;
  // The class dialogs (begin and end question, screen share, course card push) are their own part.
  const bool dialogsBuilt = std::filesystem::exists(std::string(VEKO_SOURCE_DIR) + "/skin/ClassDlg.xml");

  // Class begin: the report, the attendance, the command on the group, the student's phase.
  if (dialogsBuilt) {
    ClassButton(teacher, 1);
    const Json::Value signList =
        WaitRecord([](const Json::Value& r) { return r["path"].asString() == "/student/main/signList"; });
    ASSERT_FALSE(signList.isNull()) << "no attendance list";
    EXPECT_EQ(signList["status"].asInt(), 200);
    EXPECT_TRUE(group.WaitFor("beginclass", 10s));
    EXPECT_TRUE(student.hooks().WaitVisible("Class", 15s, [](const Control& c) { return c.text == "正在上课"; }));
    Shot("04_class_begun");
  } else {
    skipped.push_back("class begin (isClass=1, signList)");
  }

  // Chat both ways.
  ASSERT_TRUE(SendChat(student, "你好，老师！"));
  EXPECT_TRUE(ShowsChat(teacher, "你好，老师！"));
  ASSERT_TRUE(SendChat(teacher, "同学们好"));
  EXPECT_TRUE(ShowsChat(student, "同学们好"));
  Shot("05_chat_both_ways");

  // Raise hand (a class that runs): the teacher opens the mode, the student raises its hand, the
  // teacher gives it the microphone from the question seats.
  if (dialogsBuilt) {
    ASSERT_TRUE(ClickControl(teacher, "btnAllowRaiseHand"));
    EXPECT_TRUE(group.WaitFor("allowraisehand", 10s));
    ASSERT_TRUE(ClickControl(student, "btnAllowRaiseHand"));
    EXPECT_TRUE(group.WaitFor("applyraisehand", 10s));
    // The question seats stand above the members, on the member page.
    ASSERT_TRUE(ClickControl(teacher, "btnMember"));
    ASSERT_TRUE(ClickRowButton(teacher, "张同学", "btnMic")) << "the raised hand is not in the teacher's seats";
    EXPECT_TRUE(group.WaitFor("\"openmic\",\"userid\":\"s_3001\"", 10s));
    EXPECT_TRUE(WaitLog(student, "CMainWindow::OnOpenmic s_3001")) << "the student was not given the microphone";
    Shot("06_student_holds_the_microphone");
  } else {
    skipped.push_back("raise hand, accept, the student holding the microphone");
  }

  // Mute the student from the member list: its line does not go out; allowed again, it does.
  ASSERT_TRUE(ClickControl(teacher, "btnMember"));
  ASSERT_TRUE(ClickRowButton(teacher, "张同学", "btnForbidden"));
  EXPECT_TRUE(group.WaitFor("bantext", 10s));
  EXPECT_TRUE(WaitLog(student, "CMainWindow::OnBantext"));
  // Muted, the send keeps the line in the box; allowed again, the same click sends it once.
  ASSERT_TRUE(SendChat(student, "禁言时的消息"));
  EXPECT_TRUE(student.hooks().WaitVisible("richSend", 5s, [](const Control& c) { return c.text == "禁言时的消息"; }))
      << "the muted student's line left its input box";
  Shot("07_student_muted");
  ASSERT_TRUE(ClickRowButton(teacher, "张同学", "btnForbidden"));
  EXPECT_TRUE(group.WaitFor("allowtext", 10s));
  EXPECT_TRUE(WaitLog(student, "CMainWindow::OnAllowtext"));
  ASSERT_TRUE(ClickControl(student, "btnSendText"));
  ASSERT_TRUE(ClickControl(teacher, "btnDiscuss"));
  EXPECT_TRUE(ShowsChat(teacher, "禁言时的消息"));
  EXPECT_EQ(Count(ChatText(teacher), "禁言时的消息"), 1u);

  // Course card. The client hides the teacher's 课程邀请 button, so the class's assistant pushes the
  // back office's card for PHY101 from a plain messaging client; the student opens it with 立即打开.
  if (dialogsBuilt) {
    const std::string card = CHttpClient::PostForm(office_->Url("/main/toLive?code=PHY101"), "");
    Json::Value push;
    push["info"] = card;
    push["nickname"] = "李助教";
    push["type"] = "pushclass";
    push["url"] = office_->Url("/course/PHY101");
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    auto assistant = RawMember("t_2001");
    assistant->SendCustom(kDemoGroup, Json::writeString(writer, push) + "\n");
    ASSERT_TRUE(ClickControl(student, "CLASSLOGINWAIT_WINDOW/btnOpen")) << "the student got no card";
    Shot("08_course_card");
    EXPECT_FALSE(WaitRecord([](const Json::Value& r) {
                   return r["method"].asString() == "GET" && r["path"].asString() == "/course/PHY101";
                 }).isNull())
        << "立即打开 did not load the course page";
  } else {
    skipped.push_back("the course card and /course/<code>");
  }

  // The broker crashes; a line typed meanwhile arrives once after the broker is back.
  ASSERT_TRUE(broker_->Kill());
  ASSERT_TRUE(SendChat(student, "断线时的消息"));
  ASSERT_TRUE(broker_->Start());
  EXPECT_TRUE(ShowsChat(teacher, "断线时的消息", 40s));
  EXPECT_EQ(Count(ChatText(teacher), "断线时的消息"), 1u) << "the line typed offline did not arrive once";
  if (dialogsBuilt)
    EXPECT_TRUE(student.hooks().WaitVisible("Class", 5s, [](const Control& c) { return c.text == "正在上课"; }));
  Shot("09_after_broker_crash");

  // Class end, then both quit; the student's leave report comes in.
  if (dialogsBuilt) {
    ClassButton(teacher, 2);
    EXPECT_TRUE(group.WaitFor("endclass", 10s));
    Shot("10_class_over");
  } else {
    skipped.push_back("class end (isClass=2)");
  }
  QuitCleanly(student);
  QuitCleanly(teacher);
  EXPECT_FALSE(WaitRecord([](const Json::Value& r) {
                 return r["path"].asString() == "/api/dealLeatureRoomToPC" && r["query"]["studentId"].asString() == "3001";
               }).isNull())
      << "no leave report of the student";
  NoSignatureLogged(student, kStudent);
  NoSignatureLogged(teacher, kTeacher);
  std::string names;
  for (const auto& step : skipped) names += "; " + step;
  GTEST_SKIP() << "not written yet: a picture and an emoji in the chat, screen share on and off (the region "
                  "picker driven by X input)"
               << (names.empty() ? "" : "; not in main: the class dialogs (issue 23)") << names;
}

}  // namespace
}  // namespace e2e
