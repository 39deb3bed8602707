// The video view as a window on the model: its class, its skin, its three renders, and that the
// user cannot close it.
#include "media/av/VideoViewDlg.h"

#include <gtest/gtest.h>

#include "tests/video/VideoTestSupport.h"

namespace {

// Names longer than 63 characters come back cut, and a failed call gives an empty string because
// the buffer starts zeroed.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring TextOf(HWND hwnd) {
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

class VideoViewWindowTest : public ::testing::Test {
 protected:
  // The classroom is linked before Create, so the view already has it while its window is being
  // built. A fatal failure here makes gtest skip the test body.
  void SetUp() override {
    view.SetClassroomLinks(&classroom);
    ASSERT_NE(view.Create(host.Handle(), L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 640, 480), nullptr);
  }

  // Members are destroyed in reverse order, so the view goes before the classroom it points to and
  // the host window it is a child of.
  videotest::HostWindow host;
  videotest::FakeClassroom classroom;
  CVideoViewDlg view;
};

TEST_F(VideoViewWindowTest, IsTheVideoViewWindowWithThreeHiddenRenders) {
  EXPECT_EQ(ClassOf(view.GetHWND()), L"VIDEOVIEW_WINDOW");
  EXPECT_EQ(GetParent(view.GetHWND()), host.Handle());
  EXPECT_EQ(view.BrowserHostWindow(), host.Handle());
  ASSERT_NE(view.m_classStartButton, nullptr);
  EXPECT_TRUE(view.m_screenLayout);
  // Created at 176 x 132; the layout on WM_MOVE stretches the screen view over the client area.
  const std::pair<VideoRender*, SIZE> renders[] = {{view.m_ownCameraRender.get(), {176, 132}},
                                                   {view.m_remoteCameraRender.get(), {176, 132}},
                                                   {view.m_screenRender.get(), {640, 480}}};
  for (auto [render, size] : renders) {
    ASSERT_NE(render, nullptr);
    const HWND hwnd = render->GetSafeHwnd();
    EXPECT_EQ(GetParent(hwnd), view.GetHWND());
    EXPECT_EQ(ClassOf(hwnd), VideoRender::kClassName);
    EXPECT_EQ(TextOf(hwnd), L"MFC");
    // Host and view are both created visible, so false here comes from the render's own state and
    // not from a hidden parent.
    EXPECT_FALSE(IsWindowVisible(hwnd));
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.right - rc.left, size.cx);
    EXPECT_EQ(rc.bottom - rc.top, size.cy);
  }
  EXPECT_EQ(view.m_ownCameraRender->GetViewKind(), 1);
  EXPECT_EQ(view.m_remoteCameraRender->GetViewKind(), 1);
  EXPECT_EQ(view.m_screenRender->GetViewKind(), 2);
}

TEST_F(VideoViewWindowTest, CloseIsRefused) {
  // Default handling of WM_CLOSE also returns 0 but destroys the window, so the IsWindow check is
  // what proves the refusal.
  EXPECT_EQ(SendMessageW(view.GetHWND(), WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(view.GetHWND()));
}

}  // namespace
