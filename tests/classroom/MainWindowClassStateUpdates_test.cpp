// The classroom window's own 6024 and 6025 handlers reach the class-state window updates.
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

}  // namespace
