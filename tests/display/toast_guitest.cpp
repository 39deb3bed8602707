// The toast on screen: timer 1 of the classroom window hides it after its period, a second toast
// gets a full period of its own, and a screenshot of a toast over a classroom-like window.
#include "tests/display/DisplayTestSupport.h"

#include "dialogs/CTipDlg.h"
#include "dialogs/ToastTimer.h"

using namespace displaytest;
using Clock = std::chrono::steady_clock;

namespace {

// Stands in for the classroom window: owns the toast and hands it its timer ticks.
class ClassroomStandIn : public WindowImplBase {
 public:
  CTipDlg toast;

  // The classroom window's placement of the toast: centred over it.
  void PlaceToast() {
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    // 160 and 40 are half of the toast's 320 by 80. For this window, 800 by 500 at (200,150), the
    // toast lands at (440,360).
    const int x = rc.left + (rc.right - rc.left) / 2 - 160, y = rc.top + (rc.bottom - rc.top) / 2 - 40;
    ::SetWindowPos(toast.GetHWND(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"TEST_CLASSROOM_WINDOW"; }
  CDuiString GetSkinFolder() override { return CPaintManagerUI::GetInstancePath(); }
  CDuiString GetSkinFile() override {
    return L"<Window size=\"800,500\"><Font id=\"0\" name=\"WenQuanYi Micro Hei\" size=\"13\" default=\"true\"/>"
           L"<Font id=\"1\" name=\"WenQuanYi Micro Hei\" size=\"16\" bold=\"true\"/>"
           L"<VerticalLayout bkcolor=\"#FFF4F6F8\">"
           L"<HorizontalLayout height=\"44\" bkcolor=\"#FF2D6CDF\" inset=\"14,0,14,0\">"
           L"<Label text=\"Vantory-学生端\" font=\"1\" textcolor=\"#FFFFFFFF\"/></HorizontalLayout>"
           L"<HorizontalLayout inset=\"12,12,12,12\" childpadding=\"12\">"
           L"<Control bkcolor=\"#FF1E2228\"/>"
           L"<VerticalLayout width=\"240\" bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" childpadding=\"6\">"
           L"<Label height=\"24\" text=\"张老师：同学们好\" textcolor=\"#FF333333\"/>"
           L"<Label height=\"24\" text=\"李明：老师好！\" textcolor=\"#FF333333\"/>"
           L"<Control/></VerticalLayout></HorizontalLayout></VerticalLayout></Window>";
  }
  // The toast is created here because it needs this window's handle as its owner. It starts hidden
  // and without activation, and ToastTimer::Show brings it up later.
  void InitWindow() override {
    toast.CreatePopup(m_hWnd);
    toast.ShowWindow(false, false);
  }
  // Only a WM_TIMER that ToastTimer::OnTimer accepts counts as handled; for other messages OnTimer
  // is not called, and bHandled becomes false.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) override {
    bHandled = uMsg == WM_TIMER && ToastTimer::OnTimer(toast, m_hWnd, wParam);
    return 0;
  }
};

class ToastTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_TRUE(main.Create(nullptr, L"Vantory-学生端", WS_POPUP, 0));
    ::SetWindowPos(main.GetHWND(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    main.ShowWindow(true, true);
    ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(main.GetHWND()); }));
    // The tests read tipText without a check of their own, so a skin without it must stop them
    // here.
    ASSERT_NE(main.toast.tipText, nullptr);
    main.PlaceToast();
    Settle();
  }

  // How long the toast stays visible after start, pumping the loop meanwhile.
  int VisibleMs(Clock::time_point start, int limitMs = 4000) {
    PumpUntil([&] { return !::IsWindowVisible(main.toast.GetHWND()); }, limitMs);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }

  // A member of the fixture, so each test gets a window and a toast of its own.
  ClassroomStandIn main;
};

}  // namespace

TEST_F(ToastTest, ToastHidesItselfAfterTwoSeconds) {
  // Taken before Show, so the measured time cannot come out shorter than the period because of the
  // time showing takes.
  const auto start = Clock::now();
  ToastTimer::Show(main.toast, main.GetHWND(), L"现在可以举手了");
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(main.toast.GetHWND()); }));
  EXPECT_EQ(CDuiString(L"现在可以举手了"), main.toast.tipText->GetText());
  const int shown = VisibleMs(start);
  // The bounds allow 50 ms less than two seconds for timer rounding and 600 ms more for a slow
  // machine.
  EXPECT_GE(shown, 1950);
  EXPECT_LE(shown, 2600);
  EXPECT_TRUE(PumpUntil([&] { return !IsOnScreen(main.toast.GetHWND()); }));
  EXPECT_TRUE(::IsWindow(main.toast.GetHWND())) << "hidden, not destroyed";
  // The classroom window has the keyboard again.
  EXPECT_EQ(main.GetHWND(), ::GetActiveWindow());
  EXPECT_TRUE(PumpUntil([&] { return FocusedXWindow() == XWindowOf(main.GetHWND()); }));
  // The timer stopped with the tick: a later tick would find nothing to hide.
  EXPECT_FALSE(::KillTimer(main.GetHWND(), ToastTimer::kTimerId));
}

TEST_F(ToastTest, SecondToastGetsAFullPeriodOfItsOwn) {
  ToastTimer::Show(main.toast, main.GetHWND(), L"已举手，等待老师给麦");
  // Half of the first period passes. If the first timer kept its schedule, the toast would hide
  // about 1000 ms after the second Show, far below the 1950 required.
  Pump(1000);
  const auto second = Clock::now();
  ToastTimer::Show(main.toast, main.GetHWND(), L"你已被老师禁言");
  const int shown = VisibleMs(second);
  EXPECT_GE(shown, 1950) << "the second text stays two seconds after it was shown";
  EXPECT_LE(shown, 2600);
  EXPECT_EQ(CDuiString(L"你已被老师禁言"), main.toast.tipText->GetText());
}

TEST_F(ToastTest, ToastTakesTheActivationAndIsSlightlyTranslucent) {
  ToastTimer::Show(main.toast, main.GetHWND(), L"提问席已满，请先清空提问席！");
  // Checked without pumping first: the activation has to be set by the time Show returns.
  EXPECT_EQ(main.toast.GetHWND(), ::GetActiveWindow());
  EXPECT_TRUE(::GetWindowLongPtrW(main.toast.GetHWND(), GWL_EXSTYLE) & WS_EX_LAYERED);
  // Alpha 240 of 255 is about 0.94 as a widget opacity.
  EXPECT_NEAR(240.0 / 255.0, gtk_widget_get_opacity(Backend()->TopLevelWidget(main.toast.GetHWND())), 0.01);
  RECT rc{};
  ::GetWindowRect(main.toast.GetHWND(), &rc);
  EXPECT_EQ(320, rc.right - rc.left);
  EXPECT_EQ(80, rc.bottom - rc.top);
}

TEST_F(ToastTest, ScreenshotOfAToastOverTheClassroomWindow) {
  ToastTimer::Show(main.toast, main.GetHWND(), L"提问席已满，请先清空提问席！");
  ASSERT_TRUE(PumpUntil([&] { return IsOnScreen(main.toast.GetHWND()); }));
  // Lets the drawing come to rest, since the pixels below are compared exactly.
  Settle(300);
  EXPECT_TRUE(SaveScreen(std::string(DISPLAY_TEST_OUTPUT_DIR) + "toast_over_window.png"));
  RECT rc{};
  ::GetWindowRect(main.toast.GetHWND(), &rc);
  EXPECT_EQ(0x3C4148u, ScreenPixel(rc.left + 8, rc.top + 8)) << "the toast's plate";
  // The toast's corner falls on the dark control of the skin, whose colour this is. A square
  // corner would show the plate there.
  EXPECT_EQ(0x1E2228u, ScreenPixel(rc.left, rc.top)) << "a rounded corner shows the window behind";
  int bright = 0;  // the white text, anti-aliased: light pixels along its middle line
  for (int x = rc.left + 20; x < rc.right - 20; ++x) {
    const std::uint32_t p = ScreenPixel(x, (rc.top + rc.bottom) / 2);
    // Adds one for a pixel whose red, green and blue are all above 0xC0, so coloured or dark
    // pixels do not count as text.
    bright += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0;
  }
  EXPECT_GT(bright, 10);
  // Client (10,20) of the window: in the 44 pixel header strip and left of its label, which starts
  // after the inset of 14.
  EXPECT_EQ(0x2D6CDFu, ScreenPixel(210, 170)) << "the classroom window around it";
}
