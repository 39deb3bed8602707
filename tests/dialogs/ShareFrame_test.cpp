// The screen-share frame and its toolbar on a teacher's classroom window: moves close the share at
// once and open it again on the new region 500 ms after the last one (on the virtual clock).
#include <string>
#include <vector>

#include "app/Globals.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ShareFrameGeometry.h"
#include "platform/win32/Clock.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

using dialogtest::Click;
using dialogtest::Find;
using dialogtest::TakeQueuedMessages;

// Stands in for the real share: it keeps each opened area in order and counts the closes, so the
// tests can tell how often and where the share was started.
class RecordingShareDevice : public ClassScreenShareDlg::ShareDevice {
 public:
  int Open(const RECT& area, int fps) override {
    opened.push_back(area);
    lastFps = fps;
    return openResult;
  }
  int Close() override {
    ++closes;
    return 0;
  }
  std::vector<RECT> opened;
  int closes = 0;
  int lastFps = 0;
  // Returned by each Open; zero is success, and a test sets another value to make the reopening
  // fail.
  int openResult = 0;
};

std::vector<LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class ShareFrameTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    window_ = OpenClassroom(1);
    ASSERT_NE(window_, nullptr);
    g_userManager.SetTeacherId(L"t_1");
    // The virtual clock is set before the frame is moved, so the reopening delay is measured on it
    // and no test has to wait in real time.
    Clock::UseVirtual(5000);
    frame().SetShareDeviceForTesting(&device_);
    // As the share start leaves it: the frame over the region, the share on.
    g_shareRect = RECT{100, 100, 900, 700};
    // The frame is placed before m_sharing is set, so this first placement is not a move of a
    // running share and the tests count closes from zero.
    MoveFrame(100, 100, 800, 600);
    frame().m_sharing = true;
    ::ShowWindow(frame().GetHWND(), SW_SHOW);
    ::ShowWindow(window_->m_classScreenQuitShareDlg.GetHWND(), SW_SHOW);
  }
  void TearDown() override {
    // The frame holds a plain pointer to device_, so it is taken back while the window still
    // exists, before the base class tears down. The share region and the teacher id are globals
    // and would otherwise reach the next test.
    frame().SetShareDeviceForTesting(nullptr);
    g_shareRect = RECT{};
    g_userManager.SetTeacherId(L"");
    dialogtest::DialogTest::TearDown();
  }

  ClassScreenShareDlg& frame() { return window_->m_classScreenShareDlg; }
  void MoveFrame(int x, int y, int w, int h) {
    ::SetWindowPos(frame().GetHWND(), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Advancing the clock only makes timers due; Drain then handles their messages, so both steps
  // are needed before a result can be checked.
  void Wait(int ms) {
    Clock::Advance(static_cast<std::uint64_t>(ms));
    Drain();
  }

  CMainWindow* window_ = nullptr;
  RecordingShareDevice device_;
};

TEST_F(ShareFrameTest, ABurstOfMovesClosesAtEachAndOpensOnce500MsAfterTheLast) {
  // The moves come at 0, 100, 200, 300 and 400 ms, each restarting the delay. The loop ends 100 ms
  // after the last, so 399 more make 499 and nothing opens; the next one completes the 500.
  for (int i = 1; i <= 5; ++i) {
    MoveFrame(100 + 10 * i, 100, 800, 600);
    Wait(100);
  }
  EXPECT_EQ(device_.closes, 5);
  EXPECT_TRUE(device_.opened.empty());
  Wait(399);
  EXPECT_TRUE(device_.opened.empty());
  Wait(1);
  ASSERT_EQ(device_.opened.size(), 1u);
  EXPECT_EQ(Sides(g_shareRect), Sides(RECT{150, 100, 950, 700}));
  EXPECT_EQ(Sides(device_.opened[0]), Sides(ShareFrameGeometry::ShareArea(g_shareRect)));
  EXPECT_EQ(device_.lastFps, 10);
  // The toolbar followed under the frame's right end.
  RECT toolbar{};
  ::GetWindowRect(window_->m_classScreenQuitShareDlg.GetHWND(), &toolbar);
  EXPECT_EQ(Sides(toolbar), Sides(RECT{950 - 194, 695, 950, 729}));
}

// The frame ends on the region that was opened last, but the moves have closed the share. Skipping
// the opening because the region is unchanged would leave the class without a picture.
TEST_F(ShareFrameTest, MovingAwayAndBackBeforeTheTimerStillOpensTheShareAgain) {
  MoveFrame(300, 300, 800, 600);
  Wait(600);
  ASSERT_EQ(device_.opened.size(), 1u);
  MoveFrame(320, 300, 800, 600);
  Wait(100);
  MoveFrame(300, 300, 800, 600);
  Wait(600);
  // One close for each of the three moves, the first included, but only two openings, as the last
  // two moves fall within one delay.
  EXPECT_EQ(device_.closes, 3);
  ASSERT_EQ(device_.opened.size(), 2u);
  EXPECT_EQ(Sides(device_.opened[1]), Sides(device_.opened[0]));
}

TEST_F(ShareFrameTest, AFrameDraggedOffTheScreenSharesFromItsEdgeAndComesBackToIt) {
  // The frame covers -50 to 150 and -20 to 80. Cut at the screen's edge it is 150 by 80, which
  // grows to the minimum of 260 by 188; without the frame's border that shares 4, 16, 256, 177.
  MoveFrame(-50, -20, 200, 100);
  Wait(600);
  ASSERT_EQ(device_.opened.size(), 1u);
  EXPECT_EQ(Sides(g_shareRect), Sides(RECT{0, 0, 260, 188}));
  EXPECT_EQ(Sides(device_.opened[0]), Sides(RECT{4, 16, 256, 177}));
  RECT placed{};
  ::GetWindowRect(frame().GetHWND(), &placed);
  EXPECT_EQ(Sides(placed), Sides(g_shareRect));
  Wait(600);
  EXPECT_EQ(device_.opened.size(), 1u);  // the frame's own re-placement opens nothing more
}

TEST_F(ShareFrameTest, AShareThatDoesNotOpenAgainEndsWithANotice) {
  // The share counts as running from SetUp without an Open, so this result first meets the
  // reopening after the move.
  device_.openResult = 1301;
  MoveFrame(200, 100, 800, 600);
  Wait(600);
  EXPECT_FALSE(frame().m_sharing);
  EXPECT_FALSE(dialogtest::IsShown(frame().GetHWND()));
  EXPECT_FALSE(dialogtest::IsShown(window_->m_classScreenQuitShareDlg.GetHWND()));
  // Exactly one end message is expected, so the class is told that the share is over even though
  // nobody pressed quit.
  EXPECT_EQ(TakeQueuedMessages(),
            std::vector<std::string>{R"({"data":{"type":"endscreenshare","userid":"t_1"},"type":"native"})" "\n"});
  EXPECT_TRUE(dialogtest::IsShown(window_->m_tipDlg.GetHWND()));
  EXPECT_EQ(static_cast<const wchar_t*>(window_->m_tipDlg.tipText->GetText()), std::wstring(L"屏幕分享失败，请重新分享"));
}

TEST_F(ShareFrameTest, TheToolbarSwitchesTheClarityLookAndItsQuitEndsTheShareForTheClass) {
  ClassScreenQuitShareDlg& toolbar = window_->m_classScreenQuitShareDlg;
  dialogtest::WindowMessageLog log(window_->GetHWND());
  auto* clarity = static_cast<CButtonUI*>(Find(toolbar, L"btnVideoClarity"));
  Click(clarity);
  EXPECT_FALSE(toolbar.IsHighClarity());
  EXPECT_EQ(static_cast<const wchar_t*>(clarity->GetNormalImage()), std::wstring(L"smoothclaritynormal.png"));
  Click(clarity);
  EXPECT_TRUE(toolbar.IsHighClarity());
  // One message for each click, whichever way the clarity switches.
  EXPECT_EQ(log.Of({WM_CLASS_SCREEN_SHARE_3366}).size(), 2u);

  // The waiting tab and the clarity are both moved off their defaults first, so that finding page
  // 0 and high clarity afterwards proves that quitting resets them.
  window_->m_cefChild.m_waitScreenShareDlg.m_pTabScreenChange->SelectItem(1);
  Click(clarity);
  Click(Find(toolbar, L"btnQuitScreenShare"));
  EXPECT_TRUE(toolbar.IsHighClarity());
  EXPECT_FALSE(frame().m_sharing);
  EXPECT_TRUE(window_->m_normalLayout);
  EXPECT_FALSE(dialogtest::IsShown(frame().GetHWND()));
  EXPECT_FALSE(dialogtest::IsShown(toolbar.GetHWND()));
  EXPECT_EQ(window_->m_cefChild.m_waitScreenShareDlg.m_pTabScreenChange->GetCurSel(), 0);
  EXPECT_EQ(TakeQueuedMessages(),
            std::vector<std::string>{R"({"data":{"type":"endscreenshare","userid":"t_1"},"type":"native"})" "\n"});
}

TEST_F(ShareFrameTest, TheEndOfTheClassStopsTheShareWithoutAMessage) {
  ::SendMessageW(window_->m_classScreenQuitShareDlg.GetHWND(), WM_CLASS_QUIT_SHARE_DLG, 0, 0);
  // The share ends here just as with the quit button, but no endscreenshare message may be queued.
  EXPECT_FALSE(frame().m_sharing);
  EXPECT_FALSE(dialogtest::IsShown(frame().GetHWND()));
  EXPECT_TRUE(TakeQueuedMessages().empty());
}

}  // namespace
