// A rogue member of lesson 5001: a raw messaging client logged in as s_3002 with its own real
// signature sends every classroom command to the group. After each row it sends a marker chat
// line and the student client must show it (rows arrive in order), and no control of the client
// may have changed. The same rows from a raw t_1001 client must act (so no row passes by a format
// slip), except those the sender rules refuse from anyone. And the broker lets nobody publish under
// another member's identifier.
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

#include "platform/im/MqttTransport.h"
#include "platform/im/TIMTextElem.h"
#include "tests/im/ImTestClient.h"
#include "tests/e2e/GroupTap.h"
// Last: it brings Xlib.
#include "tests/e2e/ClassroomDemo.h"

namespace e2e {
namespace {

constexpr const char* kGroup = kDemoGroup;
// The group in a topic: '#' and the like percent-escaped (tools/broker/README.md).
constexpr char kGroupTopic[] = "@TGS%23VEKO5001";

struct Row {
  const char* what;
  // The line the student's log gains when the row acts; nullptr: a control the user sees changes.
  const char* acted;
  bool actsFromTeacher;  // false: the sender rules refuse it from anyone, or its effect is inside the page
};

std::string Native(const std::string& command, const std::string& userid) {
  return "{\"data\":{\"type\":\"" + command + "\",\"userid\":\"" + userid + "\"},\"type\":\"native\"}\n";
}

const std::vector<std::pair<Row, std::string>>& Rows() {
  static const std::vector<std::pair<Row, std::string>> rows = [] {
    std::vector<std::pair<Row, std::string>> r;
    auto native = [&](const char* what, const char* command, const char* userid, const char* acted, bool acts = true) {
      r.push_back({{what, acted, acts}, Native(command, userid)});
    };
    // First: the teacher's heartbeat sets the phase of a client that has not heard the teacher yet.
    r.push_back({{"heartbeat", nullptr, true},
                 "{\"client\":\"pc\",\"data\":{\"camerastate\":\"open\",\"questionseatstate\":\"open\","
                 "\"screensharestate\":\"close\",\"state\":\"classin\",\"time\":100},\"type\":\"heartbeat\"}\n"});
    native("beginclass", "beginclass", "", "CMainWindow::OnBeginclass");
    native("openmic (self)", "openmic", "s_3002", "CMainWindow::OnOpenmic s_3002");
    native("openmic (other)", "openmic", "s_3001", "CMainWindow::OnOpenmic s_3001");
    native("closemic (speaker)", "closemic", "s_3001", "CMainWindow::OnClosemic");
    native("bantext", "bantext", "s_3001", "CMainWindow::OnBantext");
    native("allowtext", "allowtext", "s_3001", "CMainWindow::OnAllowtext");
    native("raisehandsuccess", "raisehandsuccess", "s_3001", "CMainWindow::OnRaisehandsuccess");
    native("raisehandfail (other)", "raisehandfail", "s_3001", "CMainWindow::OnRaisehandfail");
    native("applyraisehand (other's userid)", "applyraisehand", "s_3001", "CMainWindow::OnApplyraisehand", false);
    native("clearquestionseats", "clearquestionseats", "", "CMainWindow::OnClearquestionseats");
    native("allowraisehand", "allowraisehand", "", "CMainWindow::OnAllowraisehand");
    native("banraisehand", "banraisehand", "", "CMainWindow::OnBanraisehand");
    native("opencamera", "opencamera", "", "CMainWindow::OnOpencamera");
    native("closecamera", "closecamera", "", "CMainWindow::OnClosecamera");
    native("beginscreenshare", "beginscreenshare", "", "CMainWindow::OnBeginScreenShareRecv");
    native("endscreenshare", "endscreenshare", "", "CMainWindow::OnEndScreenShareRecv");
    r.push_back({{"pushclass", "CMainWindow::OnPushclass", true},
                 "{\"info\":\"{\\\"code\\\":\\\"1\\\",\\\"items\\\":{\\\"title\\\":\\\"物理入门\\\",\\\"intro\\\":\\\"x\\\","
                 "\\\"img\\\":\\\"\\\",\\\"url\\\":\\\"http://127.0.0.1:1/course/PHY101\\\"}}\",\"nickname\":\"王老师\","
                 "\"type\":\"pushclass\",\"url\":\"http://127.0.0.1:1/course/PHY101\"}\n"});
    // A card whose link is no web page: refused from anyone, its line names why.
    r.push_back({{"pushclass (file: link)", "refused pushclass without an http(s) link from t_1001", false},
                 "{\"info\":\"{}\",\"nickname\":\"王老师\",\"type\":\"pushclass\",\"url\":\"file:///etc/passwd\"}\n"});
    r.push_back({{"web with script text", nullptr, false},
                 "{\"data\":\"');document.title='owned';('\",\"type\":\"web\"}\n"});
    // The phase a teacher tells this student: the class is over.
    r.push_back({{"classinfo (classover)", nullptr, true},
                 "{\"data\":{\"state\":\"classover\"},\"type\":\"classinfo\",\"userid\":\"s_3001\"}\n"});
    native("endclass", "endclass", "", "CMainWindow::OnEndclass");
    return r;
  }();
  return rows;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// What a user can see of the client: every named control's text, visibility and state.
std::string Snapshot(const E2eClient& client) {
  static const char* kNames[] = {"btnClass", "Class", "btnOpenCamera", "btnCloseCamera", "btnAutoSpeak", "btnF2Speak",
                                 "btnAllowRaiseHand", "btnBanRaiseHand", "QuestionSeats", "btnSendText", "richSend",
                                 "CLASSNEWCLASSRECVDLG_WINDOW/btnOpen", "CLASSLOGINWAIT_WINDOW/btnOpen"};
  std::string out;
  for (const char* name : kNames)
    for (const auto& c : client.hooks().Query(name)) {
      // The class clock's minutes move on their own: numbers are not part of the state.
      std::string text = c.text;
      std::erase_if(text, [](char ch) { return ch >= '0' && ch <= '9'; });
      out += c.window + "/" + c.name + " '" + text + "' " + (c.visible ? "v" : "-") + (c.enabled ? "e" : "-") + "\n";
    }
  return out;
}

class RogueTableTest : public ClassroomDemo {
 protected:
  RogueTableTest() { office_options_ = {"--auto-login", "student=s_3001:5001"}; }
};

TEST_F(RogueTableTest, NobodyPublishesUnderAnotherMembersIdentifier) {
  // A reader of every group, then s_3002 on t_1001's topic and on its own.
  GroupTap tap(broker_->port(), "t_2001", broker_->Sign("t_2001"), run_dir_ + "/seen");
  auto publish = [&](const std::string& topicOwner, const std::string& text) {
    const std::string cmd = "mosquitto_pub -V mqttv5 -q 1 -p " + std::to_string(broker_->port()) + " -u s_3002 -P " +
                            broker_->Sign("s_3002") + " -t 'veko/g/" + kGroupTopic + "/" + topicOwner + "' -m '" + text +
                            "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
  };
  // The reader is subscribed once a probe on the member's own topic reaches it.
  bool subscribed = false;
  for (int i = 0; i < 50 && !subscribed; ++i) {
    publish("s_3002", "probe");
    subscribed = tap.WaitFor("probe", 200ms);
  }
  ASSERT_TRUE(subscribed) << "the group reader never subscribed";
  publish("t_1001", "forged");
  publish("s_3002", "own");
  EXPECT_TRUE(tap.WaitFor("own", 10s)) << "the member's own topic did not reach the group";
  EXPECT_EQ(tap.Seen().find("forged"), std::string::npos) << "s_3002 published under t_1001";
}

TEST_F(RogueTableTest, ARogueStudentChangesNothingAndTheTeacherActs) {
  E2eClient& student = StartClient("student", 360, 189);
  ASSERT_FALSE(WaitRecord([](const Json::Value& r) {
                 return r["path"].asString() == "/api/demo/lesson" && r["user"].asString() == "s_3001";
               }).isNull())
      << "the student's page did not fetch the lesson";
  if (student.WaitExit(0ms) || !student.Running()) FAIL() << "the student client ended";
  // The rows need the student in the classroom.
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end && !student.LogHas("InitClassroom")) std::this_thread::sleep_for(100ms);

  // Each row, then a marker line from the same sender; once the marker shows, the row is handled.
  auto sendRows = [&](imtest::TestClient& sender, const std::string& id,
                      const std::function<void(const Row&, bool changed, bool acted)>& check) {
    int n = 0;
    for (const auto& [row, json] : Rows()) {
      const std::string before = Snapshot(student);
      const std::size_t actedBefore = row.acted ? Count(student.LogText(), row.acted) : 0;
      sender.SendCustom(kGroup, json);
      const std::string marker = "marker-" + id + "-" + std::to_string(++n);
      // A chat line is a text element holding the line's JSON.
      TIMMessage line;
      line.AddElem(TIMTextElem("{\"content\":\"" + marker + "\",\"headimage\":\"\",\"nickname\":\"x\",\"sex\":0,\"type\":3}"));
      sender.Send(kGroup, line);
      const auto shown = student.hooks().WaitVisible("richRecv", 20s, [&](const Control& c) {
        return c.text.find(marker) != std::string::npos;
      });
      ASSERT_TRUE(shown) << row.what << ": the marker line did not arrive";
      // What a row does may trail its marker by a moment (commands and chat lines have queues of
      // their own): the teacher's rows wait for their effect, within a bound.
      const bool wait = id == "t_1001" && (row.actsFromTeacher || (row.acted && std::strstr(row.acted, "refused")));
      const auto end = std::chrono::steady_clock::now() + (wait ? 5s : 0s);
      bool changed = false, acted = false;
      do {
        changed = Snapshot(student) != before;
        acted = row.acted && Count(student.LogText(), row.acted) > actedBefore;
        if (row.acted ? acted : changed) break;
        std::this_thread::sleep_for(100ms);
      } while (std::chrono::steady_clock::now() < end);
      check(row, changed, acted);
    }
  };
  Shot("rogue_00_student_in_class");
  auto rogue = RawMember("s_3002");
  sendRows(*rogue, "s_3002", [](const Row& row, bool changed, bool acted) {
    EXPECT_FALSE(changed) << row.what << " from s_3002 changed a control";
    EXPECT_FALSE(acted) << row.what << " from s_3002 was acted on";
  });
  Shot("rogue_01_after_rogue_rows");
  EXPECT_EQ(student.hooks().Query("richRecv").at(0).text.find("owned"), std::string::npos);
  auto teacher = RawMember("t_1001");
  sendRows(*teacher, "t_1001", [](const Row& row, bool changed, bool acted) {
    if (std::string(row.what) == "pushclass (file: link)") EXPECT_TRUE(acted) << "a file: card link was not refused";
    if (!row.actsFromTeacher) return;
    if (row.acted) {
      EXPECT_TRUE(acted) << row.what << " from t_1001 was not acted on";
    } else {
      EXPECT_TRUE(changed) << row.what << " from t_1001 changed nothing";
    }
  });
  Shot("rogue_02_after_teacher_rows");
}

}  // namespace
}  // namespace e2e
