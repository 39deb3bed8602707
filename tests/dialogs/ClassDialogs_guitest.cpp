// Every class dialog on the X display, saved as a picture in this folder of the build for people
// to look at, and the share frame's shape read back from the X server: only its red band is drawn
// and takes the pointer.
#include <gdk/gdk.h>

#include <string>

#include "app/Globals.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ShareFrameGeometry.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/display/DisplayTestSupport.h"

// Xlib's macros would break the test framework's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

namespace {

using dialogtest::Find;

// The picture of a screen rectangle.
bool SaveRegion(const std::string& name, const RECT& r) {
  // The pixels come from the root window, so the picture holds whatever is on screen in that
  // rectangle, overlapping windows included. The drawing gets a moment to arrive first.
  displaytest::Settle(250);
  GdkWindow* root = gdk_get_default_root_window();
  // GDK takes a width and a height, not the right and bottom edges: RECT{250, 150, 1150, 780} asks
  // for 900 x 630 pixels from (250, 150). Null means the pixels could not be read.
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!pixbuf) return false;
  // The folder and the name are joined without a separator, so DIALOG_TEST_OUTPUT_DIR has to end
  // in a slash.
  const bool saved = gdk_pixbuf_save(pixbuf, (std::string(DIALOG_TEST_OUTPUT_DIR) + name).c_str(), "png", nullptr, nullptr);
  g_object_unref(pixbuf);
  return saved;
}

// The rectangle is in screen coordinates, as SaveRegion needs, with right and bottom lying one
// past the last pixel.
RECT WindowRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

// Fixture for dialogs on a real display. A test opens its own classroom, with 1 for the teacher's
// and 3 for the student's, and takes pictures through Shoot or SaveRegion.
class ClassDialogsOnScreenTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override { displaytest::Backend(); }

  // Shows the popup at (x, y), saves its picture and hides it again.
  void Shoot(ClassPopupWnd& popup, const std::string& name, int x = 60, int y = 60) {
    ::SetWindowPos(popup.GetHWND(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ::ShowWindow(popup.GetHWND(), SW_SHOWNOACTIVATE);
    // A fatal failure here leaves Shoot but not the test that called it, which goes on with its
    // next dialog; the hiding below is then skipped.
    ASSERT_TRUE(displaytest::PumpUntil([&] { return displaytest::IsOnScreen(popup.GetHWND()); }));
    // The popup was moved with SWP_NOSIZE, so the rectangle read here has the dialog's own size.
    EXPECT_TRUE(SaveRegion(name, WindowRect(popup.GetHWND()))) << name;
    ::ShowWindow(popup.GetHWND(), SW_HIDE);
    // The next popup usually appears at the same place, so the hiding has to take effect before
    // another picture is taken.
    displaytest::Settle();
  }
};

TEST_F(ClassDialogsOnScreenTest, TheTeachersDialogsAsTheyLook) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  Shoot(window->m_classTipDlg, "class_tip.png");
  Shoot(window->m_classInDlg, "class_in.png");
  window->m_classOverOrBeforeDlg.SetTipText(L"确定要退出登录吗？");
  Shoot(window->m_classOverOrBeforeDlg, "class_over_or_before.png");
  Shoot(window->m_classOffForceline, "class_off_forceline.png");
  Shoot(window->m_classOutlineDlg, "class_outline.png");
  Shoot(window->m_classRecordTipDlg, "class_record_tip.png");
  Shoot(window->m_classNewClassPushDlg, "class_push_editor.png");
  ClassNewClassRecvDlg& card = window->m_classNewClassRecvDlg;
  card.m_pTitle->SetText(L"高等数学（上）");
  card.m_pInfo->SetText(L"第一讲 函数与极限，张老师主讲");
  Shoot(card, "class_push_card.png");
  // The level is set before the timer message is sent by hand, so the picture shows it without
  // waiting for a real tick. It is a global and is zeroed again after the shot.
  g_micInputLevel = 64;
  ::SendMessageW(window->m_derviceManageDlg.GetHWND(), WM_TIMER, CDerviceManageDlg::kLevelTimer, 0);
  Shoot(window->m_derviceManageDlg, "device_manager_teacher.png");
  g_micInputLevel = 0;
  ASSERT_TRUE(g_classroomThreads.StopAll(std::chrono::seconds(5)));  // the rates are the test's now
  g_upSpeedKB = 36.5;
  g_downSpeedKB = 1024.0;
  // The tick brings the two global rates into the dialog, so it has to come after they are set and
  // before the picture.
  Tick(MainWindowTimer::kSpeedTexts);
  Shoot(window->m_wlanSpeedDlg, "wlan_speed.png");
  g_upSpeedKB = g_downSpeedKB = 0.0;
  window->m_mixerDlg.ShowClassBeginMicLook();
  Shoot(window->m_mixerDlg, "mixer_teacher.png");
  // The login runs (the classroom window relays the video view's notice): the layer stays up.
  ::SendMessageW(window->GetHWND(), WM_CLASS_LOGIN_WAIT, 0, 0);
  Shoot(window->m_classLoginWaitDlg, "login_wait.png");
  window->m_tipDlg.tipText->SetText(L"视频录制成功，请在桌面查看");
  Shoot(window->m_tipDlg, "toast.png");
  ::SendMessageW(window->GetHWND(), WM_CLASS_LOGIN_WAIT, 1, 0);
}

TEST_F(ClassDialogsOnScreenTest, TheStudentsDeviceCheckAndMixer) {
  CMainWindow* window = OpenClassroom(3);
  ASSERT_NE(window, nullptr);
  // The name must match the skin's spelling exactly: a lookup under any other name would also find
  // nothing, and the check would pass without proving that the camera box is absent.
  EXPECT_EQ(window->m_derviceManageDlg.Combo(L"combocamrea"), nullptr);
  Shoot(window->m_derviceManageDlg, "device_manager_student.png");
  Shoot(window->m_mixerDlg, "mixer_student.png");
}

TEST_F(ClassDialogsOnScreenTest, TheShareFrameDrawsAndTakesInputOnlyOnItsBand) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  // Something to share under the frame: the classroom window itself.
  ::SetWindowPos(window->GetHWND(), nullptr, 200, 100, 1200, 702, SWP_NOZORDER);
  window->ShowWindow(true, false);
  ClassScreenShareDlg& frame = window->m_classScreenShareDlg;
  // This is 800 x 500 pixels, inside the classroom window that spans x 200 to 1400 and y 100 to
  // 802, so the frame lies over the test's own content.
  const RECT region{300, 200, 1100, 700};
  // A global that outlives the test, hence the reset to an empty rectangle at the end.
  g_shareRect = region;
  ::SetWindowPos(frame.GetHWND(), HWND_TOPMOST, region.left, region.top, region.right - region.left,
                 region.bottom - region.top, SWP_NOACTIVATE);
  ::ShowWindow(frame.GetHWND(), SW_SHOWNOACTIVATE);
  // The origin is worked out for a fixed 1920 x 1080 monitor, not for the size of the display in
  // use.
  const POINT toolbar = ShareFrameGeometry::ToolbarOrigin(region, RECT{0, 0, 1920, 1080});
  ::SetWindowPos(window->m_classScreenQuitShareDlg.GetHWND(), HWND_TOPMOST, toolbar.x, toolbar.y, 194, 34, SWP_NOACTIVATE);
  ::ShowWindow(window->m_classScreenQuitShareDlg.GetHWND(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(displaytest::PumpUntil([&] { return displaytest::IsOnScreen(frame.GetHWND()); }));
  // The picture reaches 50 pixels past the shared region on the left, top and right, and 80 below
  // it.
  EXPECT_TRUE(SaveRegion("share_frame.png", RECT{250, 150, 1150, 780}));

  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  int count = 0, ordering = 0;
  // ShapeInput is the part of the window that takes the pointer, kept by the X server apart from
  // the visible shape. The rectangles are relative to the window, and the array belongs to the
  // caller until XFree.
  XRectangle* input = XShapeGetRectangles(display, displaytest::XWindowOf(frame.GetHWND()), ShapeInput, &count, &ordering);
  ASSERT_NE(input, nullptr);
  // Left and top edges count as inside, right and bottom do not: x 0 with width 10 covers 0 to 9.
  // The array is captured by reference, so no call may follow XFree.
  auto takesInput = [&](int x, int y) {
    for (int i = 0; i < count; ++i)
      if (x >= input[i].x && x < input[i].x + input[i].width && y >= input[i].y && y < input[i].y + input[i].height)
        return true;
    return false;
  };
  const int w = region.right - region.left, h = region.bottom - region.top;
  // Two opposite corners of a band rectangle are probed; the far one is taken one pixel in,
  // because right and bottom are exclusive.
  for (const RECT& r : ShareFrameGeometry::BandRects(w, h))
    for (const POINT p : {POINT{r.left, r.top}, POINT{r.right - 1, r.bottom - 1}})
      EXPECT_TRUE(takesInput(p.x, p.y)) << p.x << "," << p.y;
  // For 800 x 500 these are (400, 250), (10, 250), (790, 250), (200, 8) and (400, 495). Four of
  // them lie close to an edge, so the band must leave gaps there and may not be a closed border.
  for (const POINT p : {POINT{w / 2, h / 2}, POINT{10, h / 2}, POINT{w - 10, h / 2}, POINT{w / 4, 8}, POINT{w / 2, h - 5}})
    EXPECT_FALSE(takesInput(p.x, p.y)) << p.x << "," << p.y;
  XFree(input);
  g_shareRect = RECT{};
}

TEST_F(ClassDialogsOnScreenTest, TheMusicMenuOpensAboveTheButton) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  ::SetWindowPos(window->GetHWND(), nullptr, 100, 100, 1200, 702, SWP_NOZORDER);
  window->ShowWindow(true, true);
  ASSERT_TRUE(displaytest::PumpUntil([&] { return displaytest::IsOnScreen(window->GetHWND()); }));
  window->m_playerPaths[1] = L"/usr/bin/true";  // one player found: QQ
  // The count has to agree with the paths filled in above and with the 1 passed to MusicMenuPoint
  // below.
  window->m_playerCount = 1;
  displaytest::Settle(200);
  window->GetPaintManager().UpdateLayout();  // the controls have their places, as after the first paint
  // The handler returns while the menu is still open, so the test can photograph it and close it
  // itself.
  window->OnPlayMusicClick();
  displaytest::Settle(300);
  RECT button{};
  // GetPos is relative to the classroom window; the picture and MusicMenuPoint work in screen
  // coordinates, so the corner is converted first.
  const RECT at = window->Ui().btnPlayMusic->GetPos();
  POINT origin{at.left, at.top};
  ::ClientToScreen(window->GetHWND(), &origin);
  button = RECT{origin.x, origin.y, origin.x + 96, origin.y + 28};
  // With a button of 96 x 28 this is 260 x 158 pixels, mostly above the button.
  EXPECT_TRUE(SaveRegion("music_menu.png", RECT{button.left - 20, button.top - 120, button.left + 240, button.bottom + 10}));
  // The menu is on screen above the button: its items stand where the point says.
  const POINT point = CMainWindow::MusicMenuPoint(button, 1);
  // The probe lies a little inside the menu's corner. Both checks are needed, since the classroom
  // window would be found there if no menu covered it.
  const HWND menu = ::WindowFromPoint(POINT{point.x + 20, point.y + 12});
  EXPECT_NE(menu, nullptr);
  EXPECT_NE(menu, window->GetHWND());
  ::SendMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  displaytest::Settle();
}

TEST_F(ClassDialogsOnScreenTest, TheCoversOfThePageArea) {
  CMainWindow* window = OpenClassroom(3);
  ASSERT_NE(window, nullptr);
  ::SetWindowPos(window->GetHWND(), nullptr, 0, 0, 1200, 702, SWP_NOZORDER);
  window->ShowWindow(true, false);
  window->m_cefChild.ShowWindow(true, false);
  ClassBeforeOverDlg& cover = window->m_cefChild.m_beforeOverDlg;
  cover.m_pCourseName->SetText(L"高等数学（上）");
  cover.m_pCourseTeacherName->SetText(L"张老师");
  cover.m_pCourseTime->SetText(L"2024-03-07 19:00");
  // The state is set before the layout and the message that follow, so that they find a class that
  // has not begun.
  g_classState = 0;
  window->LayoutPopups();
  ::SendMessageW(cover.GetHWND(), WM_CLASS_BEFORE_OVER_STATE, 0, 0);
  ASSERT_TRUE(displaytest::PumpUntil([&] { return displaytest::IsOnScreen(cover.GetHWND()); }));
  EXPECT_TRUE(SaveRegion("cover_before_class.png", WindowRect(cover.GetHWND())));
  // The second page is selected directly, without a change of class state. SaveRegion's own wait
  // gives it time to be redrawn.
  cover.m_pIconClassTab->SelectItem(1);
  EXPECT_TRUE(SaveRegion("cover_class_over.png", WindowRect(cover.GetHWND())));

  // The first cover is still shown, so this one is raised to the top before its picture is taken.
  ClassWaitScreenShareDlg& wait = window->m_cefChild.m_waitScreenShareDlg;
  ::SetWindowPos(wait.GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::ShowWindow(wait.GetHWND(), SW_SHOW);
  ASSERT_TRUE(displaytest::PumpUntil([&] { return displaytest::IsOnScreen(wait.GetHWND()); }));
  EXPECT_TRUE(SaveRegion("cover_wait_screen_share.png", WindowRect(wait.GetHWND())));
}

}  // namespace
