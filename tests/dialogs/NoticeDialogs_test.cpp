// The leave and notice dialogs, the login wait layer, the before-class cover and the received
// course card on a classroom window.
#include <string>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "platform/win32/Clock.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

using dialogtest::Click;
using dialogtest::Find;

class NoticeDialogsTest : public dialogtest::DialogTest {};

TEST_F(NoticeDialogsTest, ALeaveConfirmedWhileTheLoginRunsOnlyClosesTheQuestion) {
  CMainWindow* window = OpenClassroom(3);
  ASSERT_NE(window, nullptr);
  // A disabled return button is what the login wait leaves behind, and it is how this test puts
  // the window into a running login.
  window->Ui().btnReturnMain->SetEnabled(false);
  window->Ui().returnHor->SetVisible(true);
  dialogtest::WindowMessageLog log(window->GetHWND());
  // Both pending actions are tried, since each could lead to its own quit message; the log at the
  // end must hold neither the student's nor the teacher's.
  for (int action : {1, 2}) {
    window->m_pendingAction = action;
    window->m_classOverOrBeforeDlg.ShowBlocking();
    Click(Find(window->m_classOverOrBeforeDlg, L"btnOK"));
    EXPECT_FALSE(::IsWindowVisible(window->m_classOverOrBeforeDlg.GetHWND()));
    // ShowBlocking holds the classroom window back while the question is open, so closing it has
    // to enable that window again or the user could no longer click there.
    EXPECT_TRUE(::IsWindowEnabled(window->GetHWND()));
    EXPECT_FALSE(window->Ui().returnHor->IsVisible());
  }
  EXPECT_TRUE(log.Of({WM_CLASS_STUDENT_QUIT, WM_CLASS_TEACHER_QUIT}).empty());
}

TEST_F(NoticeDialogsTest, EscAndTheSystemCloseLeaveTheQuestionsOpen) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  // The element type is spelled out because the three dialogs are different classes and a plain
  // braced list of their addresses would not deduce one type.
  for (ClassPopupWnd* popup : std::initializer_list<ClassPopupWnd*>{&window->m_classTipDlg, &window->m_classInDlg,
                                                                   &window->m_classRecordTipDlg}) {
    popup->ShowBlocking();
    ::SendMessageW(popup->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
    ::SendMessageW(popup->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(popup->GetHWND()));
    // Since neither message closes the popup, the test does it itself before the next one blocks
    // the same window.
    popup->Dismiss();
  }
}

TEST_F(NoticeDialogsTest, TheRecordTipAsksToStopTheRecordingAndItsButtonsClose) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<const wchar_t*>(Find(window->m_classRecordTipDlg, L"btnTipText")->GetText()),
            std::wstring(L"请停止录制视频！"));
  // All three buttons must end the blocking state, so the tip is shown afresh for each one.
  for (const wchar_t* button : {L"btnOK", L"btnCancle", L"btnClose"}) {
    window->m_classRecordTipDlg.ShowBlocking();
    Click(Find(window->m_classRecordTipDlg, button));
    EXPECT_FALSE(::IsWindowVisible(window->m_classRecordTipDlg.GetHWND())) << button;
    EXPECT_TRUE(::IsWindowEnabled(window->GetHWND())) << button;
  }
}

TEST_F(NoticeDialogsTest, TheLoginWaitShowsItsSpinnerUntilTheRoomIsEntered) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  // With the virtual clock the spinner moves only when the test advances time, which makes the
  // sequence of pictures repeatable.
  Clock::UseVirtual(1000);
  ClassLoginWaitDlg& wait = window->m_classLoginWaitDlg;
  CControlUI* spinner = Find(wait, L"icontext");
  ::SendMessageW(window->GetHWND(), WM_CLASS_LOGIN_WAIT, 0, 0);
  EXPECT_TRUE(::IsWindowVisible(wait.GetHWND()));
  EXPECT_FALSE(window->Ui().btnReturnMain->IsEnabled());
  std::vector<std::wstring> pictures;
  // Nine pictures are taken 50 ms apart. Neighbours must differ and the ninth must equal the
  // first, so the sequence repeats after eight steps, wherever it began.
  for (int i = 0; i < 9; ++i) {
    Clock::Advance(50);
    Drain();
    pictures.push_back(static_cast<const wchar_t*>(spinner->GetBkImage()));
  }
  // One process-wide counter: the first picture shown is the one after the counter's place.
  for (std::size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[i - 1]);
  EXPECT_EQ(pictures.front(), pictures.back());

  ::SendMessageW(window->GetHWND(), WM_CLASS_LOGIN_WAIT, 1, 0);
  EXPECT_FALSE(::IsWindowVisible(wait.GetHWND()));
  EXPECT_TRUE(window->Ui().btnReturnMain->IsEnabled());
  const std::wstring stopped = static_cast<const wchar_t*>(spinner->GetBkImage());
  // Ten times the step that changed the picture above: a spinner timer still running after the
  // wait layer was hidden would show up here.
  Clock::Advance(500);
  Drain();
  EXPECT_EQ(static_cast<const wchar_t*>(spinner->GetBkImage()), stopped);
}

TEST_F(NoticeDialogsTest, TheStudentsCoverFollowsThePhaseAndGoesWhenTheClassIsOver) {
  CMainWindow* window = OpenClassroom(3);
  ASSERT_NE(window, nullptr);
  ClassBeforeOverDlg& cover = window->m_cefChild.m_beforeOverDlg;
  // The cover is driven by messages to its own handle; it reads the phase from g_classState, so
  // the global has to be set before each message.
  const HWND handle = cover.GetHWND();
  ASSERT_TRUE(::IsWindow(handle));
  struct Step {
    int phase;
    bool shown;
    int page;
  };
  // Phase 2 hides the cover but leaves the tab on page 1, the page of the step before. The last
  // step goes back to phase 0 to prove that a hidden cover can return.
  for (const Step& step : {Step{0, true, 0}, Step{1, true, 1}, Step{2, false, 1}, Step{0, true, 0}}) {
    g_classState = step.phase;
    ::SendMessageW(handle, WM_CLASS_BEFORE_OVER_STATE, 0, 0);
    EXPECT_EQ(dialogtest::IsShown(handle), step.shown) << step.phase;
    EXPECT_EQ(cover.m_pClassStateViewTab->GetCurSel(), step.page) << step.phase;
  }
  // A course page opened from a card keeps it away.
  window->m_beforeOverSuppressed = true;
  ::ShowWindow(handle, SW_HIDE);
  ::SendMessageW(handle, WM_CLASS_BEFORE_OVER_STATE, 0, 0);
  EXPECT_FALSE(dialogtest::IsShown(handle));
}

TEST_F(NoticeDialogsTest, AReceivedCardOpensOnlyAWebPageAndThenKeepsTheCoverAway) {
  CMainWindow* window = OpenClassroom(3);
  ASSERT_NE(window, nullptr);
  ClassNewClassRecvDlg& card = window->m_classNewClassRecvDlg;
  // The phase and the three windows are set up as visible first, so that finding the cover and the
  // video view hidden later is the card's doing.
  g_classState = 1;
  ::ShowWindow(window->m_cefChild.GetHWND(), SW_SHOW);
  ::ShowWindow(window->m_cefChild.m_beforeOverDlg.GetHWND(), SW_SHOW);
  ::ShowWindow(window->VideoViewWindow(), SW_SHOW);

  // A file URL still closes the card, but it must not count as opened or suppress the cover;
  // otherwise the student would lose the cover without getting a page.
  card.m_courseUrl = "file:///etc/passwd";
  card.ShowWindow(true, true);
  Click(Find(card, L"btnOpen"));
  EXPECT_FALSE(::IsWindowVisible(card.GetHWND()));
  EXPECT_FALSE(card.m_opened);
  EXPECT_FALSE(window->m_beforeOverSuppressed);

  // The same card is used again with a web address, which also shows that the refusal before left
  // no state that blocks a later opening.
  card.m_courseUrl = "https://school.example/course/7";
  card.ShowWindow(true, true);
  Click(Find(card, L"btnOpen"));
  EXPECT_TRUE(card.m_opened);
  EXPECT_TRUE(window->m_beforeOverSuppressed);
  EXPECT_FALSE(::IsWindowVisible(window->m_cefChild.m_beforeOverDlg.GetHWND()));
  EXPECT_FALSE(::IsWindowVisible(window->VideoViewWindow()));

  // The title is filled in first so that the empty text after cancelling proves a reset; the
  // picture must likewise be the default one, ready for the next card.
  card.m_pTitle->SetText(L"课程");
  card.ShowWindow(true, true);
  Click(Find(card, L"btnCancle"));
  EXPECT_FALSE(::IsWindowVisible(card.GetHWND()));
  EXPECT_EQ(static_cast<const wchar_t*>(card.m_pTitle->GetText()), std::wstring());
  EXPECT_EQ(static_cast<const wchar_t*>(card.m_pImage->GetBkImage()), std::wstring(L"course_img.jpg"));
}

}  // namespace
