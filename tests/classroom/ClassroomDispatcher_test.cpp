// The custom-message dispatcher on a fake classroom window: who may command what, the class state
// learned from the teacher, members coming and going, page messages and course pushes.
#include "classroom/ClassroomDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/text/TextConversions.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/PictureFetcher.h"
#include "tests/classroom/FakeClassroomHost.h"
#include "tests/classroom/LessonFixture.h"
#include "tests/classroom/LogReader.h"
#include "tests/classroom/TempProgramFolder.h"
#include "tests/fixtures/LoopbackHttpServer.h"

namespace {

using namespace classroomtest;
using namespace std::chrono_literals;

// Only the host, fetcher and dispatcher are rebuilt for each test. The class state, the sync flag,
// the message queues and the user manager are globals, so a test enters its lesson first and then
// sets the globals it depends on.
class DispatcherTest : public ::testing::Test {
 protected:
  void Enter(int role, const std::string& self) { EnterTestLesson(role, self); }
  // The sender is stored beside the JSON text, not inside it, so a test can pair any body with any
  // sender. Dispatch is called directly, which lets most tests check the result on the next line.
  void Deliver(const std::string& sender, const std::string& json) {
    CustomMsgItem item;
    item.elem.set_data(json);
    item.sender = sender;
    dispatcher_.Dispatch(item);
  }
  // Reading drains the queue, so a second call returns only what was queued since the first. Tests
  // compare the result at once or keep it in a variable.
  std::vector<std::string> Outgoing() {
    std::vector<std::string> out;
    CustomMsgItem item;
    while (g_messageManager.m_outCustomQueue.Pop(item)) out.push_back(item.elem.data());
    return out;
  }
  std::vector<ChatDisplayItem> ChatLines() {
    std::vector<ChatDisplayItem> out;
    ChatDisplayItem item;
    while (g_messageManager.m_chatDisplayQueue.Pop(item)) out.push_back(item);
    return out;
  }

  // Members are initialized in the order they are declared. host_ and fetcher_ must therefore stay
  // above dispatcher_, which is constructed from them.
  FakeClassroomHost host_;
  PictureFetcher fetcher_{""};
  ClassroomDispatcher dispatcher_{host_, fetcher_, [](DWORD) { return true; }};
};

// Command x sender x userid on a student's client (own id s_300). The expected column holds, per
// sender (teacher, assistant, self, another student, stranger), three marks for the userid being
// this client's id, a third member's id and the sender's own id: 'x' obeyed, '.' refused.
TEST_F(DispatcherTest, NativeCommandsAreObeyedOnlyFromTheSendersAllowedToGiveThem) {
  // Each sender takes four characters of expected, three marks and a space, so the mark is at s *
  // 4 + u. For closemic from another student (s = 3) about its own id (u = 2) that is index 14, an
  // 'x': a member may report its own microphone closed, but not someone else's. For the sender
  // kStudent the first and third ids are the same, so those two marks must agree in every row. The
  // message 0 of openwhiteboard is never compared, because its row has no 'x'.
  const struct {
    const char* command;
    UINT message;
    bool carriesUserId;
    const char* expected;
  } table[] = {
      {"allowraisehand", WM_CLASS_ALLOW_RAISE_HAND, false, "xxx ... ... ... ..."},
      {"banraisehand", WM_CLASS_BAN_RAISE_HAND, false, "xxx ... ... ... ..."},
      {"clearquestionseats", WM_CLASS_CLEAR_QUESTION_SEATS, false, "xxx ... ... ... ..."},
      {"raisehandsuccess", WM_CLASS_RAISE_HAND_SUCCESS, true, "xxx ... ... ... ..."},
      {"raisehandfail", WM_CLASS_RAISE_HAND_FAIL, false, "x.. ... ... ... ..."},
      {"beginclass", WM_CLASS_BEGIN_CLASS, false, "xxx ... ... ... ..."},
      {"endclass", WM_CLASS_END_CLASS, false, "xxx ... ... ... ..."},
      {"opencamera", WM_CLASS_OPEN_CAMERA, false, "xxx ... ... ... ..."},
      {"closecamera", WM_CLASS_CLOSE_CAMERA, false, "xxx ... ... ... ..."},
      {"beginscreenshare", WM_CLASS_BEGIN_SCREEN_SHARE_RECV, true, "xxx ... ... ... ..."},
      {"endscreenshare", WM_CLASS_END_SCREEN_SHARE_RECV, true, "xxx ... ... ... ..."},
      {"openmic", WM_CLASS_OPEN_MIC, true, "xxx xxx ... ... ..."},
      {"bantext", WM_CLASS_BAN_TEXT, true, "xxx xxx ... ... ..."},
      {"allowtext", WM_CLASS_ALLOW_TEXT, true, "xxx xxx ... ... ..."},
      {"closemic", WM_CLASS_CLOSE_MIC, true, "xxx xxx x.x ..x ..x"},
      {"applyraisehand", WM_CLASS_APPLY_RAISE_HAND, true, "..x ..x x.x ..x ..x"},
      {"openwhiteboard", 0, false, "... ... ... ... ..."},
  };
  const char* senders[] = {kTeacher, kAssistant, kStudent, kOtherStudent, kStranger};
  Enter(3, kStudent);
  for (const auto& row : table) {
    for (int s = 0; s < 5; ++s) {
      const std::string sender = senders[s];
      const std::string userIds[] = {kStudent, "s_777", sender};
      for (int u = 0; u < 3; ++u) {
        // Clearing before every delivery makes the count of 0 or 1 belong to this one combination
        // of command, sender and userid.
        host_.main.Clear();
        Deliver(sender, ClassroomMessage::Native(row.command, userIds[u]));
        const bool obeyed = row.expected[s * 4 + u] == 'x';
        const auto got = host_.main.Messages();
        SCOPED_TRACE(std::string(row.command) + " from " + sender + " for " + userIds[u]);
        ASSERT_EQ(got.size(), obeyed ? 1u : 0u);
        if (!obeyed) continue;
        EXPECT_EQ(got[0].message, row.message);
        if (row.carriesUserId) {
          // Widening char by char is correct only because the ids used here are plain ASCII.
          EXPECT_EQ(got[0].text, std::wstring(userIds[u].begin(), userIds[u].end()));
        }
      }
    }
  }
  // A role or identifier in the body changes nothing: the sender alone decides.
  host_.main.Clear();
  Deliver(kOtherStudent,
          "{\"data\":{\"type\":\"beginclass\",\"userid\":\"\",\"role\":1,\"sender\":\"t_100\"},\"type\":\"native\"}");
  EXPECT_TRUE(host_.main.Messages().empty());
  // This is a lower bound, not an exact count, because the table loop above has already had
  // beginclass refused from the same sender.
  EXPECT_GE(CountInLog("ClassroomDispatcher: refused beginclass from s_400 (other)"), 1u);
}

TEST_F(DispatcherTest, ClassInfoRequestsAreAnsweredOnlyOnTheTeachersClient) {
  // Two of the four page texts are empty on purpose. The answer is one web message per non-empty
  // text, in order and addressed to the member who asked, so p1 and p3 go out and nothing is sent
  // for the gaps.
  host_.SetPageStateTexts({"p1", "", "p3", ""});
  Enter(3, kStudent);
  Deliver(kOtherStudent, ClassroomMessage::Native("applyclassinfo", kOtherStudent));
  EXPECT_TRUE(Outgoing().empty());
  Enter(1, kTeacher);
  Deliver(kOtherStudent, ClassroomMessage::Native("applyclassinfo", kOtherStudent));
  EXPECT_EQ(Outgoing(), (std::vector<std::string>{ClassroomMessage::Web(kOtherStudent, "p1"),
                                                  ClassroomMessage::Web(kOtherStudent, "p3")}));
}

// This builds only the state object; callers wrap it as the data of a heartbeat or a classinfo
// message. The speaker part begins with its own comma because it follows the time, so leaving it
// out still gives valid JSON.
std::string ClassIn(int time, bool withSpeaker, const char* share = "close") {
  std::string speaker = withSpeaker ? ",\"nowspeaker\":{\"userid\":\"s_400\",\"nickname\":\"Li\",\"sex\":1,"
                                      "\"headimage\":\"\"}"
                                    : "";
  return "{\"camerastate\":\"open\",\"questionseatstate\":\"open\",\"screensharestate\":\"" + std::string(share) +
         "\",\"state\":\"classin\",\"time\":" + std::to_string(time) + speaker + "}";
}

TEST_F(DispatcherTest, TheTeachersHeartbeatBringsALateStudentIntoTheClassOnce) {
  Enter(3, kStudent);
  // A heartbeat's class state is taken only while this flag is set. The two timers are started by
  // hand so that the checks below can show that entering the class stops them.
  g_stateSyncPending = true;
  SetTimer(host_.video.Handle(), 10017, 5000, nullptr);
  SetTimer(host_.main.Handle(), 10010, 1000, nullptr);
  // Another member's heartbeat carries no class state, only its client kind.
  Deliver(kOtherStudent, "{\"client\":\"android\",\"data\":" + ClassIn(1, false) + ",\"type\":\"heartbeat\"}");
  EXPECT_EQ(g_classState, 0);
  EXPECT_EQ(host_.ClientKinds().at(kOtherStudent), "android");

  // This one heartbeat fills in everything a late student missed: clock 125, camera and seat
  // states, and the speaker with nickname. It also clears the sync flag, which is why the
  // class-over heartbeat at the end of the test has no effect.
  Deliver(kTeacher, "{\"client\":\"pc\",\"data\":" + ClassIn(125, true) + ",\"type\":\"heartbeat\"}");
  EXPECT_EQ(g_classState, 1);
  EXPECT_FALSE(g_stateSyncPending);
  EXPECT_EQ(host_.ClassClock(), 125);
  EXPECT_EQ(host_.CameraStateText(), "open");
  EXPECT_EQ(host_.QuestionSeatStateText(), "open");
  EXPECT_TRUE(host_.HasSpeaker());
  EXPECT_EQ(host_.SpeakerId(), "s_400");
  EXPECT_EQ(g_userManager.GetSpeakerTexts()[1], "Li");
  const auto got = host_.main.Messages();
  ASSERT_EQ(got.size(), 2u);
  // The screen-share message comes before the window update. A share state of "close" is not
  // skipped: it is posted as an end message with the state text attached.
  EXPECT_EQ(got[0].message, WM_CLASS_END_SCREEN_SHARE_RECV);
  EXPECT_EQ(got[0].text, L"close");
  EXPECT_EQ(got[1].message, WM_CLASS_IN_UPDATE_WINDOW);
  EXPECT_TRUE(host_.video.HasTimer(10003));
  EXPECT_FALSE(host_.video.HasTimer(10017));
  EXPECT_TRUE(host_.main.HasTimer(10002));
  EXPECT_FALSE(host_.main.HasTimer(10010));
  EXPECT_TRUE(host_.Scripts().empty());  // only an assistant's page hears of it

  // Synced: a later heartbeat, even of class over, changes nothing.
  host_.main.Clear();
  Deliver(kTeacher, "{\"client\":\"pc\",\"data\":{\"state\":\"classover\"},\"type\":\"heartbeat\"}");
  EXPECT_EQ(g_classState, 1);
  EXPECT_TRUE(host_.main.Messages().empty());
}

TEST_F(DispatcherTest, ClassInfoAppliesOnlyForThisClientAndEndsTheSync) {
  Enter(2, kAssistant);
  g_stateSyncPending = true;
  // The message is meant for s_400, so its state is not applied here, yet it still ends the
  // pending sync. The class state stays 0 until the teacher addresses a_200, and that message is
  // applied although the flag is already clear, unlike a heartbeat.
  Deliver(kTeacher, "{\"data\":" + ClassIn(60, false, "open") + ",\"type\":\"classinfo\",\"userid\":\"s_400\"}");
  EXPECT_FALSE(g_stateSyncPending);
  EXPECT_EQ(g_classState, 0);
  Deliver(kStudent, "{\"data\":" + ClassIn(60, false) + ",\"type\":\"classinfo\",\"userid\":\"a_200\"}");
  EXPECT_EQ(g_classState, 0) << "only the teacher answers with the class state";
  Deliver(kTeacher, "{\"data\":" + ClassIn(60, false, "open") + ",\"type\":\"classinfo\",\"userid\":\"a_200\"}");
  EXPECT_EQ(g_classState, 1);
  EXPECT_FALSE(host_.HasSpeaker());
  EXPECT_EQ(host_.main.Messages()[0].message, WM_CLASS_BEGIN_SCREEN_SHARE_RECV);
  EXPECT_EQ(host_.Scripts(), std::vector<std::string>{"window.setClassStatus(1);"});

  // Class over is accepted after class in, again without a pending sync. On the video window timer
  // 10004 takes the place of 10003, and 10002 on the main window stops. The main window was not
  // cleared, so only the last message and the last script are looked at.
  Deliver(kTeacher, "{\"data\":{\"state\":\"classover\"},\"type\":\"classinfo\",\"userid\":\"a_200\"}");
  EXPECT_EQ(g_classState, 2);
  EXPECT_TRUE(host_.video.HasTimer(10004));
  EXPECT_FALSE(host_.video.HasTimer(10003));
  EXPECT_FALSE(host_.main.HasTimer(10002));
  EXPECT_EQ(host_.main.Ids().back(), WM_CLASS_OVER_UPDATE_WINDOW);
  EXPECT_EQ(host_.Scripts().back(), "window.setClassStatus(0);");
}

// The teacher's client is where the class state comes from, so a state message that arrives there
// must not overwrite g_classState, which stays 0 although the body says classin. Only the window
// update is posted.
TEST_F(DispatcherTest, OnTheTeachersOwnClientAClassStateOnlyRefreshesTheWindow) {
  Enter(1, kTeacher);
  Deliver(kTeacher, "{\"data\":" + ClassIn(5, false) + ",\"type\":\"classinfo\",\"userid\":\"t_100\"}");
  EXPECT_EQ(g_classState, 0);
  EXPECT_EQ(host_.main.Ids(), std::vector<UINT>{WM_CLASS_IN_UPDATE_WINDOW});
}

TEST_F(DispatcherTest, WrongKeyTypesAbandonTheMessageWithALogLineAndBadTextIsDropped) {
  Enter(3, kStudent);
  g_stateSyncPending = true;
  // The log may already hold such lines, so the test counts the difference: one line for each of
  // the six wrong-type texts and none for the three delivered after them.
  const std::size_t before = CountInLog("Read Recv Json Data Erro!");
  // Every text is valid JSON with one value of the wrong type. The first matters most: its state
  // is a correct classin and only the time is a string, so all values must be read before any is
  // applied, or the class state would change before the error was noticed.
  const char* wrong[] = {
      "{\"client\":\"pc\",\"data\":{\"state\":\"classin\",\"time\":\"125\"},\"type\":\"heartbeat\"}",
      "{\"data\":{\"type\":\"beginclass\",\"userid\":7},\"type\":\"native\"}",
      "{\"data\":[1],\"type\":\"native\"}",
      "{\"data\":\"x\",\"type\":\"web\",\"userid\":5}",
      "{\"info\":{},\"nickname\":\"n\",\"type\":\"pushclass\",\"url\":\"http://c\"}",
      "{\"type\":3}",
  };
  for (const char* text : wrong) Deliver(kTeacher, text);
  for (const char* text : {"not json", "{\"type\":\"native\"", "{\"type\":\"unknown\"}"}) Deliver(kTeacher, text);
  EXPECT_EQ(CountInLog("Read Recv Json Data Erro!") - before, std::size(wrong));
  EXPECT_EQ(g_classState, 0);
  EXPECT_TRUE(g_stateSyncPending);
  EXPECT_TRUE(host_.main.Messages().empty());
  EXPECT_TRUE(host_.Scripts().empty());
}

TEST_F(DispatcherTest, OnlineAndOutlineKeepTheMemberTable) {
  Enter(3, kStudent);
  // The member starts offline with text allowed. Its online message must update this row rather
  // than add a second one, so the table ends with two members: this one and the new s_500.
  host_.AddMember({{kOtherStudent, "", 0, ""}, false, true, "woman.png"});
  Deliver(kOtherStudent, ClassroomMessage::Online("李四", 1, "", false));
  // This text has no client key, and s_500 is still recorded as "pc". Its sex is a string, which
  // is tolerated and read as 0, while a wrong type in the texts of the previous test abandons the
  // whole message.
  Deliver("s_500", "{\"data\":{\"headimage\":\"\",\"nickname\":\"New\",\"sex\":\"1\",\"textstate\":\"true\"},"
                   "\"type\":\"online\"}");
  auto members = host_.Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].card.nickname, "李四");
  EXPECT_EQ(members[0].card.sex, 1);
  EXPECT_TRUE(members[0].online);
  EXPECT_FALSE(members[0].textAllowed);
  EXPECT_EQ(members[1].card.userId, "s_500");
  EXPECT_EQ(members[1].card.sex, 0) << "a sex that is not an integer reads 0";
  EXPECT_EQ(members[1].headPictureFile, "woman.png");
  EXPECT_EQ(host_.ClientKinds().at("s_500"), "pc");
  EXPECT_EQ(g_userManager.GetKnownNickname("s_500"), "New");
  EXPECT_TRUE(Outgoing().empty()) << "only the teacher answers with classinfo";

  // Going offline keeps the row and only clears its online mark, so the member is still found at
  // index 0.
  Deliver(kOtherStudent, ClassroomMessage::Outline());
  EXPECT_FALSE(host_.Members()[0].online);
}

TEST_F(DispatcherTest, OnTheTeachersClientAMemberCannotLiftItsOwnBanAndGetsTheClassState) {
  Enter(1, kTeacher);
  g_classState = 1;
  host_.classClock = 300;
  host_.cameraOn = true;
  host_.SetSpeaker(true, kOtherStudent);
  // The member is stored as banned from text and then announces itself with text allowed. On the
  // teacher's client the stored ban wins; on a student's client, as in the previous test, the
  // announced value is taken over.
  host_.AddMember({{kOtherStudent, "李四", 1, "http://h/4.jpg"}, true, false, ""});
  Deliver(kOtherStudent, ClassroomMessage::Online("李四", 1, "", true));
  EXPECT_FALSE(host_.Members()[0].textAllowed);
  ClassStateSnapshot expected;
  expected.classState = 1;
  expected.classClock = 300;
  expected.cameraOn = true;
  // The speaker's card is expected with the stored picture link although the online message
  // carried an empty one. The reply is compared with a text from the same builder, so this test
  // checks the values and the builder test checks the format.
  expected.speaker = MemberCard{kOtherStudent, "李四", 1, "http://h/4.jpg"};
  EXPECT_EQ(Outgoing(), std::vector<std::string>{ClassroomMessage::ClassInfo(kOtherStudent, expected)});
}

TEST_F(DispatcherTest, HeadPicturesAreFetchedBeforeTheMemberIsAdded) {
  vekotest::LoopbackHttpServer server;
  // The body starts with the eight-byte PNG signature followed by filler, so being accepted as a
  // picture does not need a complete image. The file is still saved under the user's id with a
  // .jpg ending.
  server.Set("/face.png", vekotest::HttpReply::Ok(std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the picture"));
  server.Set("/page.html", vekotest::HttpReply::Ok("<html>not a picture</html>"));
  server.Set("/gone.png", vekotest::HttpReply::Status(404, "no"));
  Enter(3, kStudent);
  Deliver("s_601", ClassroomMessage::Online("A", 0, server.Url("/face.png"), true));
  Deliver("s_602", ClassroomMessage::Online("B", 0, server.Url("/page.html"), true));
  Deliver("s_603", ClassroomMessage::Online("C", 0, server.Url("/gone.png"), true));
  Deliver("s_604", ClassroomMessage::Online("D", 0, "file:///etc/passwd", true));
  const auto members = host_.Members();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].headPictureFile, TempProgramFolder() + "res/s_601.jpg");
  EXPECT_TRUE(std::filesystem::exists(members[0].headPictureFile));
  // Three failures must end alike: a 200 reply that is no picture, a 404 reply and a link that is
  // not http. The member is still added, with the stock picture, and no file is left under its id.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(members[i].headPictureFile, "woman.png") << members[i].card.userId;
    EXPECT_FALSE(std::filesystem::exists(TempProgramFolder() + "res/" + members[i].card.userId + ".jpg"));
  }
  EXPECT_GE(CountInLog("downlode image failed  -url:" + server.Url("/gone.png")), 1u);
}

TEST_F(DispatcherTest, PageMessagesRunAsDataForThisClientOnly) {
  Enter(3, kStudent);
  Deliver(kTeacher, ClassroomMessage::Web("", "a');alert(1);('"));
  Deliver(kTeacher, ClassroomMessage::Web(kStudent, "mine"));
  Deliver(kTeacher, ClassroomMessage::Web(kOtherStudent, "theirs"));
  Deliver(kAssistant, ClassroomMessage::Web("", "assistant to a student"));
  Deliver(kOtherStudent, ClassroomMessage::Web("", "rogue"));
  // Part numbers start at 1. Without a userId the key is left out altogether, which addresses the
  // message to everyone.
  auto part = [](int id, int count, int n, const std::string& data, const char* userId = nullptr) {
    std::string user = userId ? std::string(",\"userid\":\"") + userId + "\"" : "";
    return "{\"data\":\"" + data + "\",\"package\":{\"count\":" + std::to_string(count) + ",\"id\":" +
           std::to_string(id) + ",\"part\":" + std::to_string(n) + "},\"type\":\"web\"" + user + "}";
  };
  Deliver(kTeacher, part(9, 3, 3, "c"));
  Deliver(kTeacher, part(9, 3, 1, "a"));
  // If this part were put in the teacher's buffer, it would complete package 9 as "aXc". Since it
  // is not, the teacher's own part 2 completes it as "abc", whatever the order of arrival.
  Deliver(kOtherStudent, part(9, 3, 2, "X"));  // not the teacher's: never fills the teacher's buffer
  Deliver(kTeacher, part(9, 3, 2, "b"));
  // A package of one part would be complete at once, so this shows that the addressee is checked
  // for packaged messages as well.
  Deliver(kTeacher, part(10, 1, 1, "other member's", kOtherStudent));
  EXPECT_EQ(host_.Scripts(), (std::vector<std::string>{"window.callFromNative(\"a');alert(1);('\");",
                                                       "window.callFromNative(\"mine\");",
                                                       "window.callFromNative(\"abc\");"}));

  // On the teacher's client an assistant's page messages are run, from their own buffer.
  Enter(1, kTeacher);
  Deliver(kAssistant, part(1, 2, 1, "as"));
  Deliver(kAssistant, part(1, 2, 2, "sist"));
  EXPECT_EQ(host_.Scripts().back(), "window.callFromNative(\"assist\");");
}

TEST_F(DispatcherTest, CoursePushesComeOnlyFromTeacherOrAssistantWithAWebLink) {
  Enter(3, kStudent);
  // Each of the two refused pushes fails on one point only: the first has a web link but the wrong
  // sender, the second the right sender but a javascript link. Neither may leave a card or a chat
  // line.
  Deliver(kOtherStudent, ClassroomMessage::PushClass("{}", "rogue", "http://evil/"));
  Deliver(kTeacher, ClassroomMessage::PushClass("{}", "王", "javascript:alert(1)"));
  EXPECT_TRUE(host_.main.Messages().empty());
  EXPECT_TRUE(ChatLines().empty());

  Deliver(kAssistant, ClassroomMessage::PushClass("{\"code\":\"1\"}", "李助教", "https://school/c/1"));
  // The chat notice is waited for before anything is read. The card message is then expected as
  // the first entry, and the chat line is in its queue.
  ASSERT_TRUE(host_.main.WaitFor(WM_CLASS_CHAT_ARRIVED));
  const auto got = host_.main.Messages();
  EXPECT_EQ(got[0].message, WM_CLASS_PUSH_CLASS_CARD);
  EXPECT_EQ(got[0].text, L"{\"code\":\"1\"}");
  const auto lines = ChatLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::string(CStringToAnsi(lines[0].content)),
            ClassroomMessage::ChatLine("李助教", 0, "", "https:////school//c//1", 2));
  EXPECT_EQ(lines[0].sender, CString(L"a_200"));
  EXPECT_TRUE(lines[0].picturePath.IsEmpty());
}

}  // namespace
