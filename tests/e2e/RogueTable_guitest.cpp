// A rogue member of lesson 5001: a raw messaging client logged in as s_3002 with its own real
// signature sends every classroom command to the group. After each row it sends a marker chat
// line and the student client must show it (rows arrive in order), and no control of the client
// may have changed. The same rows from a raw t_1001 client must act (so no row passes by a format
// slip), except those the sender rules refuse from anyone. And the broker lets nobody publish under
// another member's identifier.
#include <sys/wait.h>

#include <cstdio>

#include "platform/im/MqttTransport.h"
#include "tests/im/ImTestClient.h"
// Last: it brings Xlib.
#include "tests/e2e/ClassroomDemo.h"

namespace e2e {
namespace {

constexpr char kGroup[] = "@TGS#VEKO5001";
// The group in a topic: '#' and the like percent-escaped (tools/broker/README.md).
constexpr char kGroupTopic[] = "@TGS%23VEKO5001";

struct Row {
  const char* what;
  const char* json;
  bool actsFromTeacher;  // false: the sender rules refuse it from anyone
};

std::string Native(const std::string& command, const std::string& userid) {
  return "{\"data\":{\"type\":\"" + command + "\",\"userid\":\"" + userid + "\"},\"type\":\"native\"}\n";
}

const std::vector<std::pair<Row, std::string>>& Rows() {
  static const std::vector<std::pair<Row, std::string>> rows = [] {
    std::vector<std::pair<Row, std::string>> r;
    auto native = [&](const char* what, const char* command, const char* userid, bool acts) {
      r.push_back({{what, nullptr, acts}, Native(command, userid)});
    };
    native("beginclass", "beginclass", "", true);
    native("openmic (self)", "openmic", "s_3002", true);
    native("openmic (other)", "openmic", "s_3001", true);
    native("closemic (speaker)", "closemic", "s_3001", true);
    native("bantext", "bantext", "s_3001", true);
    native("allowtext", "allowtext", "s_3001", true);
    native("raisehandsuccess", "raisehandsuccess", "s_3001", true);
    native("raisehandfail (other)", "raisehandfail", "s_3001", true);
    native("applyraisehand (other's userid)", "applyraisehand", "s_3001", false);
    native("clearquestionseats", "clearquestionseats", "", true);
    native("allowraisehand", "allowraisehand", "", true);
    native("banraisehand", "banraisehand", "", true);
    native("opencamera", "opencamera", "", true);
    native("closecamera", "closecamera", "", true);
    native("beginscreenshare", "beginscreenshare", "", true);
    native("endscreenshare", "endscreenshare", "", true);
    r.push_back({{"pushclass", nullptr, true},
                 "{\"info\":\"{\\\"code\\\":\\\"1\\\",\\\"items\\\":{\\\"title\\\":\\\"物理入门\\\",\\\"intro\\\":\\\"x\\\","
                 "\\\"img\\\":\\\"\\\",\\\"url\\\":\\\"http://127.0.0.1:1/course/PHY101\\\"}}\",\"nickname\":\"王老师\","
                 "\"type\":\"pushclass\",\"url\":\"http://127.0.0.1:1/course/PHY101\"}\n"});
    r.push_back({{"heartbeat", nullptr, true},
                 "{\"client\":\"pc\",\"data\":{\"camerastate\":\"open\",\"questionseatstate\":\"open\","
                 "\"screensharestate\":\"close\",\"state\":\"classin\",\"time\":100},\"type\":\"heartbeat\"}\n"});
    r.push_back({{"classinfo (classover)", nullptr, true},
                 "{\"data\":{\"state\":\"classover\"},\"type\":\"classinfo\",\"userid\":\"3001\"}\n"});
    r.push_back({{"web with script text", nullptr, true},
                 "{\"data\":\"');document.title='owned';('\",\"type\":\"web\"}\n"});
    native("endclass", "endclass", "", true);
    return r;
  }();
  return rows;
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

  std::unique_ptr<imtest::TestClient> RawMember(const std::string& id) {
    const int port = broker_->port();
    auto client = std::make_unique<imtest::TestClient>(
        id, [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); },
        run_dir_ + "/" + id + "-pictures");
    EXPECT_EQ(client->Login(broker_->Sign(id)), 0) << id;
    client->Group(kGroup);
    return client;
  }
};

TEST_F(RogueTableTest, NobodyPublishesUnderAnotherMembersIdentifier) {
  // A subscriber that reads the whole group, then s_3002 on t_1001's topic and on its own.
  const std::string out = run_dir_ + "/seen";
  const std::string sub = "mosquitto_sub -V mqttv5 -p " + std::to_string(broker_->port()) + " -u t_2001 -P " +
                          broker_->Sign("t_2001") + " -t 'veko/g/#' -W 4 > " + out + " 2>/dev/null &";
  ASSERT_EQ(std::system(sub.c_str()), 0);
  std::this_thread::sleep_for(1s);  // the subscription is made before anything is published
  auto publish = [&](const std::string& topicOwner, const std::string& text) {
    const std::string cmd = "mosquitto_pub -V mqttv5 -q 1 -p " + std::to_string(broker_->port()) + " -u s_3002 -P " +
                            broker_->Sign("s_3002") + " -t 'veko/g/" + kGroupTopic + "/" + topicOwner + "' -m '" + text +
                            "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
  };
  publish("t_1001", "forged");
  publish("s_3002", "own");
  const auto end = std::chrono::steady_clock::now() + 10s;
  std::string seen;
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(out);
    seen.assign(std::istreambuf_iterator<char>(in), {});
    if (seen.find("own") != std::string::npos) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_NE(seen.find("own"), std::string::npos) << "the member's own topic did not reach the group";
  EXPECT_EQ(seen.find("forged"), std::string::npos) << "s_3002 published under t_1001";
}

TEST_F(RogueTableTest, ARogueStudentChangesNothingAndTheTeacherActs) {
  E2eClient& student = StartClient("student", 360, 189);
  ASSERT_FALSE(WaitRecord([](const Json::Value& r) {
                 return r["path"].asString() == "/api/demo/lesson" && r["user"].asString() == "s_3001";
               }).isNull())
      << "the student's page did not fetch the lesson";
  if (student.WaitExit(0ms) || !student.Running()) FAIL() << "the student client ended";
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end && !student.LogHas("InitClassroom")) std::this_thread::sleep_for(100ms);
  if (student.LogHas("CMainWindow::InitClassroom (not built yet)"))
    GTEST_SKIP() << "not in main: the lesson entry (class control, issue 22); the rogue rows need the student in the "
                    "classroom";

  auto sendRowsAndMarkers = [&](imtest::TestClient& sender, const std::function<void(const Row&, bool)>& check) {
    int n = 0;
    for (const auto& [row, json] : Rows()) {
      const std::string before = Snapshot(student);
      sender.SendCustom(kGroup, json);
      const std::string marker = "marker-" + std::to_string(++n);
      // A chat line travels as a text element.
      TIMMessage line;
      line.AddElem(TIMTextElem("{\"content\":\"" + marker + "\",\"headimage\":\"\",\"nickname\":\"x\",\"sex\":0,"
                               "\"type\":3}"));
      sender.Send(kGroup, line);
      const auto shown = student.hooks().WaitVisible("richRecv", 20s, [&](const Control& c) {
        return c.text.find(marker) != std::string::npos;
      });
      ASSERT_TRUE(shown) << row.what << ": the marker line did not arrive";
      check(row, Snapshot(student) != before);
    }
  };
  Shot("rogue_00_student_in_class");
  auto rogue = RawMember("s_3002");
  sendRowsAndMarkers(*rogue, [](const Row& row, bool changed) { EXPECT_FALSE(changed) << row.what << " from s_3002"; });
  Shot("rogue_01_after_rogue_rows");
  EXPECT_EQ(student.hooks().Query("richRecv").at(0).text.find("owned"), std::string::npos);
  // From the teacher the rows are obeyed: none is refused. (The commands run on the custom-message
  // worker and the marker line on the receive pump, so a row's effect may land after its marker:
  // the refusal log, not the controls, says whether a row was taken.)
  auto teacher = RawMember("t_1001");
  sendRowsAndMarkers(*teacher, [](const Row&, bool) {});
  for (const auto& [row, json] : Rows()) {
    const std::string type = std::string(row.what).substr(0, std::string(row.what).find(' '));
    if (row.actsFromTeacher) EXPECT_FALSE(student.LogHas("refused " + type + " from t_1001")) << row.what;
  }
  EXPECT_TRUE(student.LogHas("CMainWindow::OnBeginclass"));
  const auto ended = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < ended && !student.LogHas("CMainWindow::OnEndclass"))
    std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(student.LogHas("CMainWindow::OnEndclass"));
  Shot("rogue_02_after_teacher_rows");
}

}  // namespace
}  // namespace e2e
