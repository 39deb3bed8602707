// Class control between members over the group bus: a real classroom window (its lesson entry,
// pumps, dispatcher and handlers) in a lesson with the other members as plain messaging clients.
#include "tests/classroom/ClassControlFixture.h"

#include "classroom/ClassroomWorkers.h"
#include "classroom/WindowMessages.h"
#include "platform/win32/Utf8.h"

namespace classcontroltest {
namespace {

std::wstring Wide(const std::string& text) { return Utf8::ToWide(text); }

// Commands sent by a peer take effect while WaitUntil drains the window's message queue, so a test
// has to wait for them. Direct calls such as OnClearSeatsClick or Click have changed the window by
// the time they return and are checked at once.
class ClassControlOverBusTest : public ClassControlTest {
 protected:
  // SendMessageW returns only after the window has handled the message, so the pointer to the
  // local string stays valid for the whole handling. A posted message would outlive it.
  LRESULT Click(UINT message, const std::string& id, LPARAM list) {
    const std::wstring wide = Wide(id);
    return ::SendMessageW(window_->GetHWND(), message, reinterpret_cast<WPARAM>(wide.c_str()), list);
  }
  // Searches everything the peer has received so far, not just what is new. A command that was
  // already heard once satisfies this immediately, so it cannot be used to wait for a second
  // identical one.
  bool Received(imtest::TestClient& peer, const std::string& sender, const std::string& what) {
    return WaitUntil([&] { return Contains(CommandsFrom(peer, sender), what); });
  }
  std::wstring RaiseHandCount() { return window_->Ui().RaiseHandCount->GetText().str(); }
};

// s_302 was muted in this lesson before.
void StoreEarlierBan() {
  // Has to run after SetUp, which deletes the config folder, and before Enter, which loads the
  // lesson. The folder name and lectureid=42 match the course_time and lecture_id in LessonJson.
  fs::create_directories(ProgramFolder() + "config/2024-03-05");
  std::ofstream(ProgramFolder() + "config/2024-03-05/textconfig.ini")
      << "[config]\nlecturecount=1\n[lecture001]\nlectureid=42\nstudentname=s_302\nstudentcount=1\n";
}

// Three lessons run in one body, with TearDown and SetUp called by hand between them. The
// framework's own SetUp serves the first and its TearDown the last, so the calls stay paired.
TEST_F(ClassControlOverBusTest, TheEntryFillsTheLessonAndAWrongSkinOrBadLessonStartsNothing) {
  // The bans of this lesson stored earlier come back with it.
  StoreEarlierBan();
  CMainWindow* window = Enter(1, kTeacher, 3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(1, g_userManager.GetRole());
  EXPECT_EQ(L"t_100", std::wstring(g_userManager.GetTeacherId().GetString()));
  EXPECT_TRUE(g_userManager.IsListedId(CString(L"a_200")));
  std::vector<std::wstring> rows;
  for (const MemberInfo& row : window->m_memberRows) rows.push_back(row.userId.str());
  // Staff come before students, as t_list and s_list do in the lesson: two staff and three
  // students make the five rows that the list and the button caption show.
  EXPECT_EQ((std::vector<std::wstring>{L"t_100", L"a_200", L"s_301", L"s_302", L"s_303"}), rows);
  EXPECT_EQ(5, window->Ui().members->GetCount());
  EXPECT_EQ(L"成员(5)", window->Ui().btnMember->GetText().str());
  EXPECT_EQ(L"数学 - 第一讲", window->Ui().titilename->GetText().str());
  ASSERT_NE(Row(L"s_302"), nullptr);
  EXPECT_FALSE(Row(L"s_302")->textAllowed) << "the stored ban";
  EXPECT_EQ(0, window->Ui().members->FindNode(L"s_302")->GetData().textAllowed);
  for (const char* worker : {classroom_workers::kReceivePump, classroom_workers::kSendPump,
                             classroom_workers::kDispatcher, classroom_workers::kHeartbeat})
    EXPECT_TRUE(g_classroomThreads.IsRunning(worker)) << worker;
  // Entering again starts no second set of workers (one name runs once) and keeps one row each.
  window->InitClassroom(LessonJson(kTeacher, 3));
  EXPECT_EQ(5u, window->m_memberRows.size());
  TearDown();

  // A teacher's lesson in the student build: refused, nothing started.
  SetUp();
  // Open is used here because Enter would log in first and return null for a refused lesson. The
  // window has role 3, while the lesson's own user t_100 is listed with type 1, which is the role
  // named in the log line.
  ASSERT_NE(Open(3), nullptr);
  window_->InitClassroom(LessonJson(kTeacher, 3));
  EXPECT_EQ(1, g_uiState.load());
  EXPECT_EQ(3, g_userManager.GetRole());
  EXPECT_FALSE(g_classroomThreads.IsRunning(classroom_workers::kReceivePump));
  // The log is shared by every test in the process and SetUp does not clear it. An exact count
  // therefore holds only while no other test causes the same line.
  EXPECT_EQ(1u, CountInLog("this build's skin serves no role 1"));
  // A broken lesson: the table emptied, nothing started.
  window_->InitClassroom("{\"code\":\"1\",\"items\":[]}");
  EXPECT_TRUE(window_->m_memberTable.empty());
  EXPECT_FALSE(g_classroomThreads.IsRunning(classroom_workers::kReceivePump));
  TearDown();

  // The student: no member rows, the teachers counted absent, the own ban found.
  SetUp();
  // Written again because SetUp has just removed the config folder. The window below enters as
  // s_302, the student named in the file.
  StoreEarlierBan();
  ASSERT_NE(Enter(3, Student(2), 3), nullptr);
  EXPECT_TRUE(window_->m_memberRows.empty());
  EXPECT_EQ(0, window_->Ui().members->GetCount());
  // The member table is filled for a student too; only the rows for the list on screen stay empty.
  for (const MemberInfo& member : window_->m_memberTable) {
    const bool staff = member.userId == L"t_100" || member.userId == L"a_200";
    if (staff) EXPECT_FALSE(member.online) << member.userId.ToUtf8();
  }
  EXPECT_FALSE(window_->IsTextAllowed()) << "muted in this lesson before";
}

TEST_F(ClassControlOverBusTest, TwentySeatsThenTheTwentyFirstIsRefusedUntilTheSeatsAreCleared) {
  ASSERT_NE(Enter(1, kTeacher, 21), nullptr);
  // The peer at index n - 1 is Student(n), so peers_[0] is s_301 and peers_[20] is s_321, the one
  // student more than there are seats.
  for (int n = 1; n <= 21; ++n) peers_.push_back(Peer(Student(n)));
  window_->OnAllowRaiseHandClick();
  EXPECT_TRUE(window_->RaiseHandMode());
  // The trailing colon belongs to the match: CommandsFrom writes "native:command:userid", and a
  // command to the whole class has an empty userid.
  ASSERT_TRUE(Received(*peers_[20], kTeacher, "native:allowraisehand:"));
  for (int n = 1; n <= 20; ++n) SendNative(*peers_[n - 1], "applyraisehand", Student(n));
  // All twenty seats must be taken before s_321 applies. Otherwise its application could arrive
  // ahead of another one and win a seat.
  ASSERT_TRUE(WaitUntil([&] { return window_->m_raiseHandRows.size() == 20; }));
  EXPECT_EQ(L"20人", RaiseHandCount());
  // A second application of a seated student gets the answer again and no second seat.
  SendNative(*peers_[0], "applyraisehand", Student(1));
  SendNative(*peers_[20], "applyraisehand", Student(21));
  ASSERT_TRUE(Received(*peers_[20], kTeacher, "native:raisehandfail:s_321"));
  // The seat data and the list control are separate, so both are counted; a second seat for s_301
  // would show as 21.
  EXPECT_EQ(20u, window_->m_raiseHandRows.size());
  EXPECT_EQ(20, window_->Ui().friends->GetCount());
  // An application for somebody else is the dispatcher's refusal; the seats stay.
  SendNative(*peers_[1], "applyraisehand", Student(3));
  // The sender s_302 names s_303, and the two ids have to agree. The log line is waited for
  // because unchanged seats alone would not show that the command had been handled yet.
  ASSERT_TRUE(WaitUntil([] { return CountInLog("refused applyraisehand from s_302") == 1; }));

  window_->OnClearSeatsClick();
  EXPECT_EQ(L"0人", RaiseHandCount());
  EXPECT_EQ(0, window_->Ui().friends->GetCount());
  ASSERT_TRUE(Received(*peers_[20], kTeacher, "native:clearquestionseats:"));
  // The same student who was refused above applies again, so the success shows that clearing
  // really freed the places.
  SendNative(*peers_[20], "applyraisehand", Student(21));
  ASSERT_TRUE(WaitUntil([&] { return SeatsAre({L"s_321"}); }));
  EXPECT_EQ(L"1人", RaiseHandCount());
  ASSERT_TRUE(Received(*peers_[20], kTeacher, "native:raisehandsuccess:s_321"));
}

TEST_F(ClassControlOverBusTest, OneSpeakerAtATimeAndTheSeatsKeepTheSpeakerWhenCleared) {
  ASSERT_NE(Enter(1, kTeacher, 3), nullptr);
  auto observer = Peer(Student(3));
  g_classState = 1;
  Click(WM_CLASS_MEMBER_MIC_CLICK, Student(1), 1);
  ASSERT_TRUE(Row(L"s_301") && Row(L"s_301")->speaking);
  EXPECT_TRUE(SeatsAre({L"s_301"}));
  // Giving it to B takes it from A first, and the class hears that first.
  Click(WM_CLASS_MEMBER_MIC_CLICK, Student(2), 1);
  // This is the last of the three commands, so once it has arrived the snapshot below also holds
  // the earlier ones. A missing closemic would get index -1 and fail the first comparison.
  ASSERT_TRUE(Received(*observer, kTeacher, "native:openmic:s_302"));
  const auto heard = CommandsFrom(*observer, kTeacher);
  EXPECT_LT(IndexOf(heard, "native:openmic:s_301"), IndexOf(heard, "native:closemic:s_301"));
  EXPECT_LT(IndexOf(heard, "native:closemic:s_301"), IndexOf(heard, "native:openmic:s_302"));
  EXPECT_FALSE(Row(L"s_301")->speaking);
  EXPECT_EQ(0, window_->Ui().members->FindNode(L"s_301")->GetData().micOn);
  EXPECT_TRUE(Row(L"s_302")->speaking);
  EXPECT_TRUE(SeatsAre({L"s_302"})) << "A's seat went with the microphone";
  EXPECT_EQ("s_302", window_->SpeakerId());

  // A raised hand beside the speaker; clearing keeps only the speaker, still speaking.
  window_->OnAllowRaiseHandClick();
  // The observer is s_303 itself, so this application names its own sender and is accepted. The
  // seats keep their order of arrival, with the speaker first.
  SendNative(*observer, "applyraisehand", Student(3));
  ASSERT_TRUE(WaitUntil([&] { return SeatsAre({L"s_302", L"s_303"}); }));
  window_->OnClearSeatsClick();
  EXPECT_TRUE(SeatsAre({L"s_302"}));
  EXPECT_EQ(1, window_->Ui().friends->GetRoot()->GetChild(0)->GetData().micOn);
  EXPECT_EQ(L"1人", RaiseHandCount());
  // Taken back from the seat: nobody speaks, the seat goes.
  Click(WM_CLASS_MEMBER_MIC_CLICK, Student(2), 2);
  ASSERT_TRUE(Received(*observer, kTeacher, "native:closemic:s_302"));
  EXPECT_TRUE(SeatsAre({}));
  EXPECT_FALSE(window_->HasSpeaker());
  EXPECT_FALSE(Row(L"s_302")->speaking);
  // Closing the mode while somebody speaks ends the turn before the mode.
  Click(WM_CLASS_MEMBER_MIC_CLICK, Student(1), 1);
  window_->CloseRaiseHandMode();
  // The mode opened earlier in this test is still on. Its closing command goes out after closemic,
  // so waiting for it is enough to find closemic in the snapshot without a second wait.
  ASSERT_TRUE(Received(*observer, kTeacher, "native:banraisehand:"));
  const auto closed = CommandsFrom(*observer, kTeacher);
  EXPECT_LT(IndexOf(closed, "native:openmic:s_301"), static_cast<int>(closed.size()));
  EXPECT_TRUE(Contains(closed, "native:closemic:s_301"));
  EXPECT_FALSE(window_->HasSpeaker());
  EXPECT_EQ("", window_->SpeakerId());
}

TEST_F(ClassControlOverBusTest, ARogueStudentChangesNothingAnAssistantIsObeyed) {
  ASSERT_NE(Enter(1, kTeacher, 3), nullptr);
  auto rogue = Peer(Student(2));
  auto assistant = Peer(kAssistant);
  g_classState = 1;
  window_->OnAllowRaiseHandClick();
  // Each command names s_301, so obeying one would show in that student's row, in the seats, in
  // the speaker or in the class state checked below.
  for (const char* command : {"openmic", "closemic", "bantext", "raisehandsuccess", "beginclass", "endclass",
                              "beginscreenshare", "allowtext"})
    SendNative(*rogue, command, Student(1));
  rogue->SendCustom(kGroup, R"({"info":"{}","nickname":"x","type":"pushclass","url":"http://x/"})" "\n");
  // These are the last two messages the rogue sent. Checking without this wait would pass before
  // anything had reached the window.
  ASSERT_TRUE(WaitUntil([] {
    return CountInLog("refused pushclass from s_302") == 1 && CountInLog("refused allowtext from s_302") == 1;
  }));
  EXPECT_FALSE(window_->HasSpeaker());
  EXPECT_TRUE(Row(L"s_301")->textAllowed);
  EXPECT_FALSE(Row(L"s_301")->speaking);
  EXPECT_TRUE(SeatsAre({}));
  EXPECT_EQ(1, g_classState.load());
  // The assistant gives the microphone and mutes: the teacher's window follows, the ban is kept.
  SendNative(*assistant, "openmic", Student(1));
  SendNative(*assistant, "bantext", Student(1));
  ASSERT_TRUE(WaitUntil([&] { return Row(L"s_301")->speaking && !Row(L"s_301")->textAllowed; }));
  EXPECT_EQ(0, window_->Ui().members->FindNode(L"s_301")->GetData().textAllowed);
  EXPECT_TRUE(SeatsAre({L"s_301"}));
  // SetUp removed the config folder, so an entry for s_301 can only come from the assistant's ban
  // in this test.
  std::ifstream ini(ProgramFolder() + "config/2024-03-05/textconfig.ini");
  const std::string stored((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("studentname=s_301"), std::string::npos) << stored;
  // A command for nobody of the lesson is dropped.
  SendNative(*assistant, "openmic", "x_999");
  ASSERT_TRUE(WaitUntil([] { return CountInLog("OnOpenmic: dropped, unknown user x_999") == 1; }));
  EXPECT_EQ("s_301", window_->SpeakerId());
}

TEST_F(ClassControlOverBusTest, AStudentSpeakingLosesTheMicrophoneWithTheModeAndWithTheClass) {
  ASSERT_NE(Enter(3, Student(1), 3), nullptr);
  auto teacher = Peer(kTeacher);
  auto rogue = Peer(Student(2));
  CButtonUI* f2 = window_->Ui().btnF2Speak;
  SendNative(*teacher, "beginclass", "");
  SendNative(*teacher, "allowraisehand", "");
  ASSERT_TRUE(WaitUntil([&] { return window_->Ui().btnAllowRaiseHand->IsEnabled(); }));
  EXPECT_EQ(1, g_classState.load());
  // The same handler acts by role: in the teacher's window it opens the mode for the class, here
  // in the student's window it applies for a seat with the student's own id.
  window_->OnAllowRaiseHandClick();
  ASSERT_TRUE(Received(*teacher, Student(1), "native:applyraisehand:s_301"));
  SendNative(*teacher, "raisehandsuccess", Student(1));
  ASSERT_TRUE(WaitUntil([&] { return window_->m_ownHandRaised; }));
  EXPECT_FALSE(window_->Ui().btnAllowRaiseHand->IsEnabled());
  SendNative(*teacher, "openmic", Student(1));
  ASSERT_TRUE(WaitUntil([&] { return f2->IsEnabled() && window_->IsVideoMicOn(); }));
  // Another student cannot take it.
  SendNative(*rogue, "closemic", Student(1));
  ASSERT_TRUE(WaitUntil([] { return CountInLog("refused closemic from s_302") == 1; }));
  EXPECT_TRUE(f2->IsEnabled());
  EXPECT_TRUE(window_->IsVideoMicOn());

  // No closemic is sent here; the end of the mode alone has to take the microphone from the
  // speaking student.
  SendNative(*teacher, "banraisehand", "");
  ASSERT_TRUE(WaitUntil([&] { return !window_->RaiseHandMode(); }));
  EXPECT_FALSE(f2->IsEnabled());
  EXPECT_FALSE(window_->IsVideoMicOn());
  EXPECT_EQ(L"f_73.png", window_->Ui().btnAllowRaiseHand->GetNormalImage().str());

  // The microphone can be given while the mode is closed. It is given again so that endclass has a
  // microphone to take away.
  SendNative(*teacher, "openmic", Student(1));
  ASSERT_TRUE(WaitUntil([&] { return f2->IsEnabled() && window_->IsVideoMicOn(); }));
  SendNative(*teacher, "endclass", "");
  ASSERT_TRUE(WaitUntil([&] { return g_classState == 2; }));
  EXPECT_FALSE(f2->IsEnabled());
  EXPECT_FALSE(window_->IsVideoMicOn());
  EXPECT_EQ(L"f_03.png", f2->GetNormalImage().str());
}

TEST_F(ClassControlOverBusTest, LeavingTellsTheClassInOrderForEachRole) {
  // Both lists hold entries as CommandsFrom writes them, so "outline", which is not a native
  // command, appears as its bare type. The assistant asks to end the class as the teacher does,
  // yet no endclass may be heard from it.
  struct {
    int role;
    std::string own;
    bool speaking;
    bool endClass;
    std::vector<std::string> heardInOrder;
    std::vector<std::string> neverHeard;
  } cases[] = {
      {3, Student(1), true, false, {"native:closemic:s_301", "outline"}, {}},
      {1, kTeacher, false, true, {"native:banraisehand:", "native:endclass:", "outline"}, {}},
      {2, kAssistant, false, true, {"outline"}, {"native:endclass:"}},
  };
  for (const auto& c : cases) {
    // Repeats the framework's SetUp on the first pass and gives each case a new bus, so nothing
    // heard in one case carries over. The framework's final TearDown finds no window and no login
    // left and skips those steps.
    SetUp();
    ASSERT_NE(Enter(c.role, c.own, 3), nullptr) << c.own;
    // The listener must be somebody other than the window's own user, so when the window is the
    // teacher's, s_303 listens instead.
    auto teacher = Peer(c.role == 1 ? Student(3) : kTeacher);
    if (c.speaking) {
      SendNative(*teacher, "openmic", c.own);
      ASSERT_TRUE(WaitUntil([&] { return window_->Ui().btnF2Speak->IsEnabled(); }));
    }
    g_classState = 1;
    if (c.role == 3) window_->OnReturnMainClick();
    else EXPECT_TRUE(window_->LeaveLesson(c.endClass));
    EXPECT_EQ(1, g_uiState.load());
    // The outline comes last in every expected list, so its arrival means the snapshot is complete
    // for the order check and for the commands that must be absent.
    ASSERT_TRUE(Received(*teacher, c.own, "outline")) << c.own;
    const auto heard = CommandsFrom(*teacher, c.own);
    // Starting at -1 lets a first command at index 0 pass, while a missing one also gets -1 and
    // fails. With closemic at 0 and outline at 1, the checks are 0 > -1 and then 1 > 0.
    int last = -1;
    for (const std::string& what : c.heardInOrder) {
      const int at = IndexOf(heard, what);
      EXPECT_GT(at, last) << c.own << " " << what;
      last = at;
    }
    for (const std::string& what : c.neverHeard) EXPECT_FALSE(Contains(heard, what)) << c.own << " " << what;
    // The lesson's workers ended; the member table is gone.
    EXPECT_FALSE(g_classroomThreads.IsRunning(classroom_workers::kSendPump));
    EXPECT_FALSE(g_classroomThreads.IsRunning(classroom_workers::kDispatcher));
    EXPECT_TRUE(window_->m_memberTable.empty());
    EXPECT_EQ(0, g_classState.load());
    TearDown();
  }
}

}  // namespace
}  // namespace classcontroltest
