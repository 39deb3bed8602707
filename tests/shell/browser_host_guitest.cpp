// The classroom browser host on a real display: its first layout makes the one page browser, the
// page fills the host, the video follows the classroom state, and a hidden host leaves no page
// pixels on the screen.
#include "shell/browser/CCefChildDlg.h"
#include "tests/shell/PageBrowserFixture.h"

namespace {

using displaytest::PumpUntil;
using displaytest::ScreenPixel;

constexpr std::uint32_t kPageColour = 0x2E7D5B;

class BrowserHostTest : public PageBrowserTest {};

TEST_F(BrowserHostTest, FirstLayoutMakesOneBrowserThatFillsTheHostAndHidesWithIt) {
  server_.Set("/student/main/toLogin",
              HttpReply::Ok("<html><head><meta charset='utf-8'><title>登录</title></head>"
                            "<body style='margin:0;background:#2E7D5B;color:white;font-size:32px'>学生登录</body></html>"));
  g_uiState = 1;
  g_classState = 0;
  CCefChildDlg host;
  ASSERT_TRUE(host.Create(parent_.hwnd, L"", CCefChildDlg::kStyle, 0));
  ::SetWindowPos(host.GetHWND(), nullptr, 0, 40, 800, 560, SWP_NOZORDER);
  host.ShowWindow(true, false);
  ASSERT_TRUE(PumpUntil([] { return static_cast<bool>(g_browser); }, 20000));
  client::BrowserWindow* made = g_browserWindow;
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(WaitForTitle("登录"));
  ::SendMessageW(host.GetHWND(), WM_MOVE, 0, 0);
  ::SetWindowPos(host.GetHWND(), nullptr, 0, 40, 800, 560, SWP_NOZORDER);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(790, 45) == kPageColour && ScreenPixel(5, 590) == kPageColour; }, 10000))
      << "the page fills the host ";
  EXPECT_EQ(g_browserWindow, made) << "a later layout makes no second browser";
  EXPECT_EQ(server_.RequestCount("/student/main/toLogin"), 1u);
  EXPECT_FALSE(::IsWindowVisible(host.m_videoView.GetHWND())) << "no video outside the class";
  EXPECT_FALSE(::IsWindowVisible(host.m_pipButtons.GetHWND()));

  // In class the video sits small at the bottom right, its switch over it.
  g_uiState = 2;
  g_classState = 1;
  host.m_videoView.ShowWindow(true, false);
  ::SendMessageW(host.GetHWND(), WM_MOVE, 0, 0);
  EXPECT_TRUE(::IsWindowVisible(host.m_pipButtons.GetHWND())) << "the enlarge button comes back with the class";
  RECT video{};
  ::GetWindowRect(host.m_videoView.GetHWND(), &video);
  EXPECT_EQ(video.right - video.left, 176);
  EXPECT_EQ(video.bottom - video.top, 132);
  displaytest::Pump(500);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(video.left + 20, video.top + 20) != kPageColour; }, 5000))
      << "the video lies over the page";
  [[maybe_unused]] const int saved = std::system("import -window root " SHELL_TEST_OUTPUT_DIR "browser_host.png");

  host.ShowWindow(false, false);
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(400, 300) != kPageColour; }, 5000)) << "the page went with its host";
  g_uiState = 1;
  g_classState = 0;
}

}  // namespace
