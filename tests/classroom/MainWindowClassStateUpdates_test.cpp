// The classroom window's own 6024 and 6025 handlers reach the class-state window updates, and the
// window answers what they ask of it.
#include "classroom/WindowMessages.h"
#include "tests/classroom/MainWindowFixture.h"

using mainwindowtest::MainWindowTest;

namespace {

std::wstring TextOf(CControlUI* control) { return control ? std::wstring(control->GetText().GetData()) : L"(none)"; }

TEST_F(MainWindowTest, TheStudentsClassLabelFollowsTheClassState) {
  CMainWindow* window = Open(3);
  ASSERT_TRUE(window);
  SendMessageW(window->GetHWND(), WM_CLASS_IN_UPDATE_WINDOW, 0, 0);
  EXPECT_EQ(TextOf(window->Ui().Class), L"正在上课");
  SendMessageW(window->GetHWND(), WM_CLASS_OVER_UPDATE_WINDOW, 0, 0);
  EXPECT_EQ(TextOf(window->Ui().Class), L"已下课");
}

// The class beginning fits the page to the browser host again at its next layout, and the stored
// camera state shows or hides the remote-camera view.
TEST_F(MainWindowTest, ClassInRefitsThePageAndTheCameraStateReachesTheRemoteView) {
  CMainWindow* window = Open(3);
  ASSERT_TRUE(window);
  window->BrowserChild().m_firstLayoutPending = false;
  SendMessageW(window->GetHWND(), WM_CLASS_IN_UPDATE_WINDOW, 0, 0);
  EXPECT_TRUE(window->BrowserChild().m_firstLayoutPending) << "no page browser here, so it waits for one";

  const auto& render = window->VideoView().m_remoteCameraRender;
  ASSERT_TRUE(render && render->GetSafeHwnd());
  IClassroomHost& host = *window;
  host.ShowRemoteCameraView(true);
  EXPECT_TRUE(::GetWindowLongW(render->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE);
  host.ShowRemoteCameraView(false);
  EXPECT_FALSE(::GetWindowLongW(render->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE);
}

}  // namespace
