// One class of the demo, as two users hold it: the teacher and a student log in on the back office's
// pages and enter lesson 5001 by clicking, then the class runs step by step, each step driven by
// real X input and checked on the other client, in the back office's record and on the group.
#include "app/net/HttpClient.h"
#include "tests/e2e/GroupTap.h"
// Last: it brings Xlib.
#include "tests/e2e/ClassroomDemo.h"

namespace e2e {
namespace {

constexpr char kTeacher[] = "t_1001";
constexpr char kStudent[] = "s_3001";
// A picture or emoji in a rich edit's text: one object character (and each chat line starts with
// its marker picture).
constexpr char kPicture[] = "\xEF\xBF\xBC";

bool IsRequest(const Json::Value& r, const std::string& method, const std::string& path, const std::string& user) {
  return r["method"].asString() == method && r["path"].asString() == path && r["user"].asString() == user;
}

class OneClassTest : public ClassroomDemo {
 protected:
  // Login page → the user's button → lesson list → "进入教室" of 5001, all by clicks.
  void LogIn(E2eClient& client, const std::string& base, const std::string& user) {
    ForgetLayouts();
    ASSERT_TRUE(ClickPage(client, "login", "user-" + user)) << user << ": login page not shown";
    ASSERT_FALSE(WaitRecord([&](const Json::Value& r) { return IsRequest(r, "POST", "/" + base + "/main/toLogin", user); })
                     .isNull());
  }
  void LogInAndEnter(E2eClient& client, const std::string& base, const std::string& user) {
    LogIn(client, base, user);
    ASSERT_FALSE(HasFatalFailure());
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
  // The emoji button's picker, its first picture after the typed caption, then send.
  bool SendEmoji(E2eClient& client, const std::string& caption) {
    if (!ClickControl(client, "richSend")) return false;
    XDesk::Type(caption);
    if (!ClickControl(client, "btnFace") || !ClickControl(client, "EMOJIDLG_WINDOW/emoji1")) return false;
    if (!client.hooks().WaitVisible("richSend", 5s, [&](const Control& c) {
          return c.text.find(caption + kPicture) != std::string::npos;
        }))
      return false;
    return ClickControl(client, "btnSendText");
  }
  // Some chat text satisfies `ready` within `limit`.
  bool WaitChat(E2eClient& client, const std::function<bool(const std::string&)>& ready,
                std::chrono::milliseconds limit = 20s) {
    return client.hooks().WaitVisible("richRecv", limit, [&](const Control& c) { return ready(c.text); }).has_value();
  }
  bool WaitPixel(int x, int y, const std::function<bool(unsigned long)>& ready, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      if (ready(desk_.Pixel(x, y))) return true;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  // The screen tools (screenshot, region picker) cover the screen with a shaded, frozen picture of
  // it and show a dragged rectangle unshaded: `open` starts one, the shade and then the selection
  // are waited for at the rectangle's centre.
  bool SelectWithScreenTool(const std::function<bool()>& open, int left, int top, int right, int bottom) {
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const unsigned long plain = desk_.Pixel(cx, cy);
    if (!open() || !WaitPixel(cx, cy, [&](unsigned long p) { return p != plain; })) {
      ADD_FAILURE() << "no shade at " << cx << "," << cy << ": " << std::hex << plain;
      Shot("screen_tool_failed");
      return false;
    }
    if (XDesk::Drag(left, top, right, bottom) && WaitPixel(cx, cy, [&](unsigned long p) { return p == plain; }))
      return true;
    ADD_FAILURE() << "no selection at " << cx << "," << cy << ": " << std::hex << desk_.Pixel(cx, cy) << " not " << plain;
    Shot("screen_tool_failed");
    return false;
  }
  // The part of a grid of points over a screen area that is bright (the camera's corner at the
  // bottom right left out).
  double BrightPart(const Control& area) {
    int bright = 0, all = 0;
    for (int i = 1; i < 16; ++i)
      for (int j = 1; j < 10; ++j) {
        const int x = area.x + area.w * i / 16, y = area.y + area.h * j / 10;
        if (x > area.x + area.w - 190 && y > area.y + area.h - 146) continue;
        const unsigned long p = desk_.Pixel(x, y);
        ++all;
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 0x80) ++bright;
      }
    return all ? static_cast<double>(bright) / all : 0.0;
  }
  bool WaitBright(const Control& area, const std::function<bool(double)>& ready, std::chrono::milliseconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      if (ready(BrightPart(area))) return true;
      std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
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

  // Both in the lesson's room (after their messaging login) before the class begins.
  ASSERT_TRUE(WaitLog(teacher, "CVideoViewDlg::OnEnterRoom Success!"));
  ASSERT_TRUE(WaitLog(student, "CVideoViewDlg::OnEnterRoom Success!"));
  GroupTap group(broker_->port(), "t_2001", broker_->Sign("t_2001"), run_dir_ + "/group");

  // Class begin: the report, the attendance, the command on the group, the student's phase.
  ClassButton(teacher, 1);
  const Json::Value signList =
      WaitRecord([](const Json::Value& r) { return r["path"].asString() == "/student/main/signList"; });
  ASSERT_FALSE(signList.isNull()) << "no attendance list";
  EXPECT_EQ(signList["status"].asInt(), 200);
  EXPECT_TRUE(group.WaitFor("beginclass", 10s));
  EXPECT_TRUE(student.hooks().WaitVisible("Class", 15s, [](const Control& c) { return c.text == "正在上课"; }));
  Shot("04_class_begun");

  // Chat both ways.
  ASSERT_TRUE(SendChat(student, "你好，老师！"));
  EXPECT_TRUE(ShowsChat(teacher, "你好，老师！"));
  ASSERT_TRUE(SendChat(teacher, "同学们好"));
  EXPECT_TRUE(ShowsChat(student, "同学们好"));
  Shot("05_chat_both_ways");

  // An emoji from the picker, both ways: it arrives as a picture after its caption.
  ASSERT_TRUE(SendEmoji(teacher, "老师的表情")) << "the teacher's emoji did not reach its input box";
  EXPECT_TRUE(ShowsChat(student, std::string("老师的表情") + kPicture));
  ASSERT_TRUE(SendEmoji(student, "学生的表情")) << "the student's emoji did not reach its input box";
  EXPECT_TRUE(ShowsChat(teacher, std::string("学生的表情") + kPicture));

  // A picture by the screenshot tool: a rectangle of the teacher's chat, confirmed, goes into the
  // input box after the typed caption; the student shows the caption's line and the picture's.
  {
    const auto chat = teacher.hooks().WaitVisible("richRecv", 5s);
    ASSERT_TRUE(chat);
    ASSERT_TRUE(ClickControl(teacher, "richSend"));
    XDesk::Type("截图");
    const int left = chat->x + 10, top = chat->y + 10, right = chat->x + chat->w - 10, bottom = chat->y + 150;
    ASSERT_TRUE(SelectWithScreenTool([&] { return ClickControl(teacher, "btnScreenSpy"); }, left, top, right, bottom))
        << "the screenshot tool did not show the selection";
    // Its confirm button: 70 x 31, right-aligned 2 px below the selection.
    ASSERT_TRUE(XDesk::Click(right - 35, bottom + 17));
    EXPECT_TRUE(teacher.hooks().WaitVisible("richSend", 10s, [](const Control& c) {
      return c.text.find(std::string("截图") + kPicture) != std::string::npos;
    })) << "the screenshot is not in the teacher's input box";
    ASSERT_TRUE(ClickControl(teacher, "btnSendText"));
    EXPECT_TRUE(WaitChat(student, [](const std::string& text) {
      const auto at = text.rfind("截图");
      return at != std::string::npos && Count(text.substr(at), kPicture) >= 2;
    })) << "no picture after the caption on the student: " << ChatText(student);
  }
  Shot("05b_chat_emoji_and_picture");

  // Raise hand (a class that runs): the teacher opens the mode, the student raises its hand, the
  // teacher gives it the microphone from the question seats.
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

  // Screen share: the teacher's share button, a region of its chat dragged on the region picker
  // and its start button; the student enlarges its video (it starts as a small picture in the
  // corner) and sees the share there (its video area not black), then the teacher's quit button
  // ends it for both.
  const auto chat = teacher.hooks().WaitVisible("richRecv", 5s);
  ASSERT_TRUE(chat);
  // Above the student's window (placed at y 378), the share's toolbar too (below the region).
  const int left = chat->x + 10, top = chat->y + 10, right = chat->x + chat->w - 10, bottom = top + 200;
  // The picker logs the displays it measured when it opens; a click it missed is given again.
  const auto openPicker = [&] {
    const std::size_t before = Count(teacher.LogText(), "width:");
    for (int attempt = 0; attempt < 3; ++attempt) {
      XDesk::Raise(teacher.Window());
      XDesk::Focus(teacher.Window());
      if (!ClickControl(teacher, "CLASSBEFOREOVER_WINDOW/btnScreenShare")) return false;
      const auto end = std::chrono::steady_clock::now() + 5s;
      while (std::chrono::steady_clock::now() < end) {
        if (Count(teacher.LogText(), "width:") > before) return true;
        std::this_thread::sleep_for(100ms);
      }
    }
    return false;
  };
  ASSERT_TRUE(SelectWithScreenTool(openPicker, left, top, right, bottom)) << "the region picker did not show the selection";
  // Its start button: 140 x 32, right-aligned 2 px below the selection.
  ASSERT_TRUE(XDesk::Click(right - 70, bottom + 18));
  EXPECT_TRUE(group.WaitFor("beginscreenshare", 15s));
  EXPECT_TRUE(WaitLog(student, "CMainWindow::OnBeginScreenShareRecv"));
  XDesk::Raise(student.Window());
  ASSERT_TRUE(ClickControl(student, "CEFCHILDBTN_WINDOW/btnCefMaxSize"));
  const auto view = student.hooks().WaitVisible("VIDEOVIEW_WINDOW/classBefore", 5s,
                                                [](const Control& c) { return c.w > 400 && c.h > 300; });
  ASSERT_TRUE(view) << "the student's video did not grow";
  const Control shown = *view;
  // The shared chat is mostly white; without it the video shows its dark "课程即将开始" picture.
  EXPECT_TRUE(WaitBright(shown, [](double part) { return part > 0.6; }))
      << "the student's view of the share stays dark: " << BrightPart(shown);
  Shot("07b_screen_shared");
  ASSERT_TRUE(ClickControl(teacher, "CLASSSCREENQUITSHARE_WINDOW/btnQuitScreenShare"));
  EXPECT_TRUE(group.WaitFor("endscreenshare", 10s));
  EXPECT_TRUE(WaitLog(student, "CMainWindow::OnEndScreenShareRecv"));
  EXPECT_TRUE(WaitBright(shown, [](double part) { return part < 0.4; }))
      << "the student still shows the share: " << BrightPart(shown);
  Shot("07c_screen_share_off");
  ASSERT_TRUE(ClickControl(student, "CEFCHILDBTN_WINDOW/btnCefMinSize"));

  // Course card. The client hides the teacher's 课程邀请 button, so the class's assistant pushes the
  // back office's card for PHY101 from a plain messaging client; the student opens it with 立即打开.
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

  // The broker crashes; a line typed meanwhile arrives once after the broker is back.
  ASSERT_TRUE(broker_->Kill());
  ASSERT_TRUE(SendChat(student, "断线时的消息"));
  ASSERT_TRUE(broker_->Start());
  EXPECT_TRUE(ShowsChat(teacher, "断线时的消息", 40s));
  EXPECT_EQ(Count(ChatText(teacher), "断线时的消息"), 1u) << "the line typed offline did not arrive once";
  EXPECT_TRUE(student.hooks().WaitVisible("Class", 5s, [](const Control& c) { return c.text == "正在上课"; }));
  Shot("09_after_broker_crash");

  // Class end, then both quit; the student's leave report comes in.
  ClassButton(teacher, 2);
  EXPECT_TRUE(group.WaitFor("endclass", 10s));
  Shot("10_class_over");
  QuitCleanly(student);
  QuitCleanly(teacher);
  EXPECT_FALSE(WaitRecord([](const Json::Value& r) {
                 return r["path"].asString() == "/api/dealLeatureRoomToPC" && r["query"]["studentId"].asString() == "3001";
               }).isNull())
      << "no leave report of the student";
  NoSignatureLogged(student, kStudent);
  NoSignatureLogged(teacher, kTeacher);
}

// The hostile page (a link on the school's lesson list) asks the bridge and is refused; no
// signature reaches the log.
TEST_F(OneClassTest, APageOutsideTheBasesIsRefused) {
  E2eClient& student = StartClient("student", 720, 378);
  LogIn(student, "student", kStudent);
  ASSERT_FALSE(HasFatalFailure());
  OutsidePageIsRefused(student, kStudent);
  Shot("03_outside_page_refused");
  NoSignatureLogged(student, kStudent);
  QuitCleanly(student);
}

}  // namespace
}  // namespace e2e
