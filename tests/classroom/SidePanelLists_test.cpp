// The side-panel lists over their node tree: rows and nodes stay one, removal and rebuild leave no
// dangling node or element (the sanitizer build checks), rows show their member's state, and the
// row buttons report to the classroom window with a copy of the user id.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classroom/WindowMessages.h"
#include "dialogs/CMembersUI.h"
#include "dialogs/CQuestionsUI.h"
#include "dialogs/CUISearch.h"
#include "dialogs/IMemberListOwner.h"
#include "media/im/UserManager.h"
#include "platform/dui/UIlib.h"

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The classroom window as the lists see it: a message-only window on this thread that records the
// row clicks (and may do something while it handles one), the seat count and the toasts.
class FakeOwner : public IMemberListOwner {
 public:
  struct Click {
    UINT message;
    std::wstring id;
    LPARAM list;
  };
  FakeOwner() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = L"VekoListOwnerTest";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~FakeOwner() override { DestroyWindow(hwnd_); }

  HWND MemberListTarget() override { return hwnd_; }
  int QuestionSeatCount() override { return seats; }
  int SpeakingSeconds() override { return seconds; }
  void ShowListToast(const wchar_t* text) override { toasts.emplace_back(text); }
  void LockMemberLists() override { ++lockDepth; }
  void UnlockMemberLists() override { --lockDepth; }

  int seats = 0;
  int seconds = 7;
  int lockDepth = 0;
  std::vector<int> lockDepthAtClick;
  std::vector<std::wstring> toasts;
  std::vector<Click> clicks;
  std::function<void()> onClick;

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FakeOwner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && (message == WM_CLASS_MEMBER_MIC_CLICK || message == WM_CLASS_MEMBER_TEXT_BAN_CLICK)) {
      self->lockDepthAtClick.push_back(self->lockDepth);
      if (self->onClick) self->onClick();
      // Read after the handler ran: the copy the list sent outlives whatever the handler did.
      self->clicks.push_back({message, reinterpret_cast<const wchar_t*>(wParam), lParam});
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
};

class SidePanelListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
    ASSERT_TRUE(CPaintManagerUI::SetResourceZip(L"ZIPRES-101.zip"));
    g_userManager.ResetClassroom();
    g_userManager.SetRole(1);
    g_userManager.SetTeacherId(CString(L"t_100"));
    g_userManager.SetListedIds({CString(L"a_200")});
    manager_.Init(nullptr);
    root_ = new CVerticalLayoutUI;
    manager_.AttachDialog(root_);
    members_ = new CMembersUI(manager_, &owner_);
    search_ = new CUISearch(manager_, &owner_);
    seats_ = new CQuestionsUI(manager_, &owner_);
    for (CControlUI* list : {static_cast<CControlUI*>(members_), static_cast<CControlUI*>(search_),
                             static_cast<CControlUI*>(seats_)})
      root_->Add(list);
    Layout();
  }
  void TearDown() override {
    g_userManager.ResetClassroom();
    g_userManager.SetRole(3);
    g_userManager.SetLoginInfo(LoginInfo());
  }
  void Layout(int height = 900) {
    // Twice: rows added since the last pass are measured in the first.
    for (int pass = 0; pass < 2; ++pass) {
      root_->SetPos(RECT{0, 0, 300, height});
      manager_.UpdateLayout();
    }
  }
  static MemberInfo Member(const wchar_t* id, bool speaking = false, bool textAllowed = true, const char* platform = "pc") {
    MemberInfo member;
    member.userId = id;
    member.nickname = std::wstring(L"名") + id;
    member.speaking = speaking;
    member.textAllowed = textAllowed;
    member.platform = platform;
    member.online = true;
    member.avatar = L"man.png";
    return member;
  }
  static SeatRecord Seat(const wchar_t* id, bool speaking = false) {
    SeatRecord seat;
    seat.userId = id;
    seat.nickname = id;
    seat.speaking = speaking;
    return seat;
  }
  CControlUI* Sub(CNodeListUI* list, const wchar_t* id, const wchar_t* name) {
    ListNode* node = list->FindNode(id);
    return node ? manager_.FindSubControlByName(node->GetData().listElement, name) : nullptr;
  }
  // A real press: through the paint manager, as the window's messages reach a row button.
  void Press(CControlUI* control) {
    ASSERT_NE(nullptr, control);
    Layout();
    const RECT& rc = control->GetPos();
    LRESULT result = 0;
    const LPARAM at = At((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    manager_.MessageHandler(WM_MOUSEMOVE, 0, at, result);
    manager_.MessageHandler(WM_LBUTTONDOWN, MK_LBUTTON, at, result);
    manager_.MessageHandler(WM_LBUTTONUP, 0, at, result);
  }

  FakeOwner owner_;
  CPaintManagerUI manager_;
  CVerticalLayoutUI* root_ = nullptr;
  CMembersUI* members_ = nullptr;
  CUISearch* search_ = nullptr;
  CQuestionsUI* seats_ = nullptr;
};

TEST_F(SidePanelListsTest, RowsAndNodesStayOneThroughRemovalAndRebuild) {
  for (const wchar_t* id : {L"s_1", L"s_2", L"s_3"}) members_->AddNode(Member(id));
  EXPECT_EQ(3, members_->GetCount());
  // Only rows are rows.
  // A refused control stays the caller's.
  const auto notARow = std::make_unique<CButtonUI>();
  EXPECT_FALSE(members_->Add(notARow.get()));
  EXPECT_FALSE(members_->AddAt(notARow.get(), 0));
  EXPECT_FALSE(members_->Add(nullptr));
  EXPECT_FALSE(members_->RemoveNode(members_->GetRoot()));
  EXPECT_FALSE(members_->RemoveNode(nullptr));
  EXPECT_EQ(nullptr, members_->GetRoot()->GetChild(3)) << "outside the children: none";
  EXPECT_EQ(nullptr, members_->GetRoot()->GetChild(-1));

  // Two of three go; the third is still found by its id, and the next row comes at the end.
  EXPECT_TRUE(members_->RemoveNode(members_->FindNode(L"s_1")));
  EXPECT_TRUE(members_->Remove(members_->FindNode(L"s_3")->GetData().listElement));
  ASSERT_EQ(1, members_->GetCount());
  ListNode* left = members_->FindNode(L"s_2");
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(left->GetData().listElement, members_->GetItemAt(0));
  EXPECT_EQ(left, CNodeListUI::NodeOf(members_->GetItemAt(0)));
  EXPECT_EQ(2, members_->AddNode(Member(L"s_4")));

  // RemoveAll drops the tree after the rows: a fresh root, and the next row is the first again.
  members_->RemoveAll();
  EXPECT_EQ(0, members_->GetCount());
  EXPECT_EQ(0, members_->GetRoot()->GetChildCount());
  EXPECT_EQ(-1, members_->GetRoot()->GetData().level);
  EXPECT_EQ(1, members_->AddNode(Member(L"s_5")));
  EXPECT_EQ(nullptr, members_->FindNode(L"s_2"));
}

TEST_F(SidePanelListsTest, MemberRowsShowTheirStateAndTeachersGetNoButtons) {
  members_->AddNode(Member(L"s_ios", false, true, "ios"));
  members_->AddNode(Member(L"s_pc", true, false, "pc"));
  members_->AddNode(Member(L"s_none", false, true, ""));
  members_->AddNode(Member(L"t_100"));
  members_->AddNode(Member(L"a_200"));
  EXPECT_TRUE(Sub(members_, L"s_ios", L"mobilever")->IsVisible());
  EXPECT_FALSE(Sub(members_, L"s_pc", L"mobilever")->IsVisible());
  EXPECT_FALSE(Sub(members_, L"s_none", L"mobilever")->IsVisible());
  // Speaking: take-back shown with the speaker's time; muted: the muted picture.
  EXPECT_TRUE(Sub(members_, L"s_pc", L"btnBanMic")->IsVisible());
  EXPECT_FALSE(Sub(members_, L"s_pc", L"btnGiveMic")->IsVisible());
  EXPECT_EQ(L"7s", Sub(members_, L"s_pc", L"UseTime")->GetText().str());
  EXPECT_EQ(L"js_310.png", static_cast<CButtonUI*>(Sub(members_, L"s_pc", L"btnForbidden"))->GetNormalImage().str());
  EXPECT_EQ(L"js_289.png", static_cast<CButtonUI*>(Sub(members_, L"s_ios", L"btnForbidden"))->GetNormalImage().str());
  for (const wchar_t* staff : {L"t_100", L"a_200"}) {
    for (const wchar_t* button : {L"btnBanMic", L"btnGiveMic", L"icon", L"btnForbidden"})
      EXPECT_FALSE(Sub(members_, staff, button)->IsVisible()) << staff << " " << button;
  }
  // The look follows the node's state, for the same row.
  ListNode* node = members_->FindNode(L"s_ios");
  members_->ShowSpeaking(node, true, L"0s");
  members_->ShowTextAllowed(node, false);
  EXPECT_EQ(1, node->GetData().micOn);
  EXPECT_EQ(0, node->GetData().textAllowed);
  EXPECT_TRUE(Sub(members_, L"s_ios", L"icon")->IsVisible());
  EXPECT_EQ(L"js_310.png", static_cast<CButtonUI*>(Sub(members_, L"s_ios", L"btnForbidden"))->GetNormalImage().str());
  // A head picture outside res/ is never shown.
  MemberInfo outside = Member(L"s_x");
  outside.avatar = L"/etc/passwd";
  members_->AddNode(outside);
  EXPECT_EQ(L"woman.png", static_cast<CButtonUI*>(Sub(members_, L"s_x", L"logo"))->GetNormalImage().str());
}

TEST_F(SidePanelListsTest, ButtonsReportToTheWindowAndAFullQueueGivesNobodyTheMicrophone) {
  members_->AddNode(Member(L"s_1"));
  members_->AddNode(Member(L"s_2", true));
  search_->AddNode(Seat(L"s_1"));
  owner_.seats = 19;
  Press(Sub(members_, L"s_1", L"btnGiveMic"));
  Press(Sub(search_, L"s_1", L"btnGiveMic"));
  Press(Sub(members_, L"s_2", L"btnBanMic"));
  Press(Sub(members_, L"s_1", L"btnForbidden"));
  Press(Sub(search_, L"s_1", L"btnForbidden"));
  ASSERT_EQ(5u, owner_.clicks.size());
  const struct {
    UINT message;
    const wchar_t* id;
    LPARAM list;
    int lockDepth;
  } expected[] = {{WM_CLASS_MEMBER_MIC_CLICK, L"s_1", 1, 0},
                  {WM_CLASS_MEMBER_MIC_CLICK, L"s_1", 3, 0},
                  {WM_CLASS_MEMBER_MIC_CLICK, L"s_2", 1, 1},  // the take-back holds the member lock
                  {WM_CLASS_MEMBER_TEXT_BAN_CLICK, L"s_1", 0, 0},
                  {WM_CLASS_MEMBER_TEXT_BAN_CLICK, L"s_1", 1, 0}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(expected[i].message, owner_.clicks[i].message) << i;
    EXPECT_EQ(expected[i].id, owner_.clicks[i].id) << i;
    EXPECT_EQ(expected[i].list, owner_.clicks[i].list) << i;
    EXPECT_EQ(expected[i].lockDepth, owner_.lockDepthAtClick[i]) << i;
  }
  EXPECT_EQ(0, owner_.lockDepth);
  // 20 seats: the toast, no message.
  owner_.seats = 20;
  owner_.clicks.clear();
  Press(Sub(members_, L"s_1", L"btnGiveMic"));
  EXPECT_TRUE(owner_.clicks.empty());
  EXPECT_EQ((std::vector<std::wstring>{L"提问席已满，请先清空提问席！"}), owner_.toasts);
  // The picture only selects its row.
  Press(Sub(members_, L"s_2", L"logo"));
  EXPECT_TRUE(owner_.clicks.empty());
  EXPECT_EQ(1, members_->GetCurSel());
}

TEST_F(SidePanelListsTest, AClickWhoseHandlerRebuildsTheListsReadsNothingFreed) {
  for (const wchar_t* id : {L"s_1", L"s_2"}) {
    members_->AddNode(Member(id, true));
    seats_->AddNode(Seat(id, true));
  }
  // The window takes the microphone back and rebuilds every list while the press is handled.
  owner_.onClick = [&] {
    members_->RemoveAll();
    seats_->RemoveAll();
    members_->AddNode(Member(L"s_9"));
  };
  Press(Sub(members_, L"s_2", L"btnBanMic"));
  EXPECT_EQ(nullptr, Sub(seats_, L"s_1", L"btnMic")) << "the seats went with the rebuild";
  seats_->AddNode(Seat(L"s_7", true));
  Press(Sub(seats_, L"s_7", L"btnMic"));
  ASSERT_EQ(2u, owner_.clicks.size());
  EXPECT_EQ(L"s_2", owner_.clicks[0].id);
  EXPECT_EQ(L"s_7", owner_.clicks[1].id);
  EXPECT_EQ(1, members_->GetCount());
  EXPECT_NE(nullptr, members_->FindNode(L"s_9"));
}

TEST_F(SidePanelListsTest, SeatsShowTheMicrophoneButtonToTheTeacherAndTheOwnTakeBackToAStudent) {
  seats_->AddNode(Seat(L"s_1", true));
  seats_->AddNode(Seat(L"s_2"));
  EXPECT_EQ(L"下麦", Sub(seats_, L"s_1", L"btnMic")->GetText().str());
  EXPECT_EQ(L"7s", Sub(seats_, L"s_1", L"UseTime")->GetText().str());
  EXPECT_EQ(L"给麦", Sub(seats_, L"s_2", L"btnMic")->GetText().str());
  EXPECT_TRUE(Sub(seats_, L"s_2", L"btnMic")->IsVisible());
  EXPECT_FALSE(Sub(seats_, L"s_2", L"icon")->IsVisible());

  g_userManager.SetRole(3);
  LoginInfo login;
  login[LoginInfo::kIdentifier] = L"s_1";
  g_userManager.SetLoginInfo(login);
  seats_->RemoveAll();
  seats_->AddNode(Seat(L"s_1", true));
  seats_->AddNode(Seat(L"s_2", true));
  seats_->AddNode(Seat(L"s_3"));
  EXPECT_TRUE(Sub(seats_, L"s_1", L"btnMic")->IsVisible()) << "the own speaking seat";
  EXPECT_FALSE(Sub(seats_, L"s_2", L"btnMic")->IsVisible());
  EXPECT_FALSE(Sub(seats_, L"s_3", L"btnMic")->IsVisible());
  // Removing the second of three: the next seat is the third row.
  EXPECT_TRUE(seats_->RemoveNode(seats_->FindNode(L"s_2")));
  EXPECT_EQ(3, seats_->AddNode(Seat(L"s_4")));
  // A seat selected twice selects once; -1 selects nothing.
  EXPECT_TRUE(seats_->SelectItem(0));
  EXPECT_TRUE(seats_->SelectItem(0));
  EXPECT_FALSE(seats_->SelectItem(-1));
  EXPECT_EQ(-1, seats_->GetCurSel());
}

TEST_F(SidePanelListsTest, WheelNotchesGlideAndStopAtTheTop) {
  for (int i = 0; i < 40; ++i) members_->AddNode(Member((L"s_" + std::to_wstring(i)).c_str()));
  members_->EnableScrollBar(true, false);
  Layout(200);
  members_->SetScrollPos(SIZE{0, 30});
  ASSERT_EQ(30, members_->GetScrollPos().cy);
  TEventUI wheel;
  wheel.Type = UIEVENT_SCROLLWHEEL;
  wheel.wParam = 0;  // up
  members_->DoEvent(wheel);
  EXPECT_EQ(8, members_->ScrollDelta());
  EXPECT_EQ(30, members_->GetScrollPos().cy) << "the wheel itself does not scroll";
  members_->DoEvent(wheel);
  members_->DoEvent(wheel);
  EXPECT_GT(members_->ScrollDelta(), 16);
  EXPECT_LE(members_->ScrollDelta(), 100);
  TEventUI tick;
  tick.Type = UIEVENT_TIMER;
  tick.wParam = CNodeListUI::kScrollTimerId;
  for (int i = 0; i < 200 && members_->ScrollStepsLeft() > 0; ++i) members_->DoEvent(tick);
  members_->DoEvent(tick);
  EXPECT_EQ(0, members_->GetScrollPos().cy) << "no overshoot above the top";
  EXPECT_EQ(0, members_->ScrollDelta()) << "the glide ended at the edge";
}

}  // namespace
