// Where the classroom window puts its browser child and its popups: the start page, the class with
// and without the side panel, a window too small for either; the popups beside their buttons; and
// maximise and restore on a second monitor.
#include "classroom/PopupGeometry.h"
#include "platform/win32/WindowBackend.h"
#include "tests/classroom/MainWindowFixture.h"

using mainwindowtest::MainWindowTest;

namespace {

// Takes a size and gives edges: ClientAt(360, 189, 1200, 702) is {360, 189, 1560, 891}.
RECT ClientAt(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

// Gives the screen position as left, top, width and height, so that a live window compares
// directly with what PopupGeometry returns.
PopupRect WindowRectOf(HWND window) {
  RECT rc{};
  ::GetWindowRect(window, &rc);
  return PopupRect{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}

// Two screens side by side: the primary 1920 x 1080 and a second 1280 x 1024 right of it.
class TwoMonitors : public WindowBackend {
 public:
  std::vector<MONITORINFO> Monitors() override {
    MONITORINFO primary;
    primary.rcMonitor = primary.rcWork = RECT{0, 0, 1920, 1080};
    primary.dwFlags = MONITORINFOF_PRIMARY;
    MONITORINFO second;
    second.rcMonitor = second.rcWork = RECT{1920, 0, 3200, 1024};
    second.dwFlags = 0;
    return {primary, second};
  }
};

class OneMonitor : public WindowBackend {
 public:
  std::vector<MONITORINFO> Monitors() override {
    MONITORINFO primary;
    primary.rcMonitor = primary.rcWork = RECT{0, 0, 1920, 1080};
    primary.dwFlags = MONITORINFOF_PRIMARY;
    return {primary};
  }
};

}  // namespace

// The 1200 x 702 client loses 40 at the top on either page, so the start page gets 702 - 40 = 662
// and ignores panelHidden. In class 41 more go at the bottom (621), and the width loses 311 with
// the panel (889) or 11 without it (1189).
TEST(PopupGeometry, BrowserChildByPageAndPanel) {
  const RECT client = ClientAt(360, 189, 1200, 702);
  struct {
    bool classroom, panelHidden;
    PopupRect expected;
  } cases[] = {
      {false, false, {360, 229, 1200, 662}},
      {false, true, {360, 229, 1200, 662}},
      {true, false, {360, 229, 889, 621}},
      {true, true, {360, 229, 1189, 621}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, PopupGeometry::BrowserChild(client, c.classroom, c.panelHidden)) << c.classroom << c.panelHidden;
  // Too small for the bars and the panel: nothing below zero.
  const RECT tiny = ClientAt(0, 0, 200, 60);
  // 200 - 311 and 60 - 40 - 41 are both negative, so width and height are each held at 0, while
  // the top still moves down by 40.
  EXPECT_EQ((PopupRect{0, 40, 0, 0}), PopupGeometry::BrowserChild(tiny, true, false));
  EXPECT_EQ((PopupRect{0, 40, 200, 20}), PopupGeometry::BrowserChild(tiny, false, false));
  EXPECT_EQ((PopupRect{0, 40, 200, 0}), PopupGeometry::LoginWait(ClientAt(0, 0, 200, 30)));
}

TEST(PopupGeometry, PopupsBesideTheirOwner) {
  const RECT client = ClientAt(100, 50, 1200, 702);
  EXPECT_EQ((PopupRect{100, 90, 1200, 662}), PopupGeometry::LoginWait(client));
  EXPECT_EQ((PopupRect{540, 361, 320, 80}), PopupGeometry::Toast(client));
  EXPECT_EQ((PopupRect{525, 286, 350, 230}), PopupGeometry::Centred(client, SIZE{350, 230}));
  const RECT face{700, 660, 728, 688};
  // These popups end where the face button begins: 358 + 302, 537 + 123 and 522 + 138 all give its
  // top, 660. Across, the picker starts 211 left of the button and the recent emojis 51 left,
  // while Above keeps the button's own left edge.
  EXPECT_EQ((PopupRect{489, 358, 442, 302}), PopupGeometry::EmojiPicker(face));
  EXPECT_EQ((PopupRect{649, 537, 123, 123}), PopupGeometry::RecentEmoji(face));
  EXPECT_EQ((PopupRect{700, 522, 140, 138}), PopupGeometry::Above(face, SIZE{140, 138}));
}

// From 43 on, the mixer stands 60 left of its button (43 gives -17); at 42 or less it keeps the
// button's left edge. Its bottom stays on the button's top in both heights: 660 - 190 = 470, and
// for a student 660 - 150 = 510.
TEST(PopupGeometry, MixerKeepsTheButtonsLeftEdgeNearTheScreensEdge) {
  struct {
    int buttonLeft;
    bool student;
    PopupRect expected;
  } cases[] = {
      {400, false, {340, 470, 140, 190}}, {400, true, {340, 510, 140, 150}}, {43, false, {-17, 470, 140, 190}},
      {42, false, {42, 470, 140, 190}},   {8, true, {8, 510, 140, 150}},     {0, false, {0, 470, 140, 190}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, PopupGeometry::Mixer(RECT{c.buttonLeft, 660, c.buttonLeft + 28, 688}, c.student)) << c.buttonLeft;
}

TEST_F(MainWindowTest, PlacesTheBrowserChildBelowTheCaption) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  const HWND hwnd = window->GetHWND();
  ::SetWindowPos(hwnd, nullptr, 300, 100, 1200, 702, SWP_NOZORDER);
  const HWND child = window->BrowserChild().GetHWND();
  ASSERT_NE(child, nullptr);
  struct {
    int uiState;
    bool panelHidden;
    int width, height;
  } cases[] = {{1, false, 1200, 662}, {2, false, 889, 621}, {2, true, 1189, 621}};
  for (const auto& c : cases) {
    g_uiState = c.uiState;
    window->m_rightPanelHidden = c.panelHidden;
    // Setting the state and the panel flag moves nothing by itself; WM_MOVE makes the window lay
    // out its children from them, and being sent, not posted, it is done before the checks.
    window->SendMessage(WM_MOVE, 0, 0);
    EXPECT_EQ((PopupRect{300, 140, c.width, c.height}), WindowRectOf(child)) << c.uiState << c.panelHidden;
    EXPECT_EQ(c.uiState == 2, window->Ui().maxLayout->IsVisible());
    EXPECT_EQ(c.uiState == 1, window->Ui().UpdateWndLayout->IsVisible());
  }
  // The toast is centred on the client area.
  EXPECT_EQ((PopupRect{300 + 600 - 160, 100 + 351 - 40, 320, 80}), WindowRectOf(window->Toast().GetHWND()));
  window->m_rightPanelHidden = false;
  ::SetWindowPos(hwnd, nullptr, 0, 0, 150, 50, SWP_NOZORDER);
  window->SendMessage(WM_MOVE, 0, 0);
  EXPECT_EQ((PopupRect{0, 40, 0, 0}), WindowRectOf(child));
}

TEST_F(MainWindowTest, MaximisesAndRestoresOnTheSecondMonitor) {
  TwoMonitors monitors;
  // Set before Open, since the window already has its monitor count when Open returns. The backend
  // is a local object known by its address, so it has to be replaced before this body ends.
  SetWindowBackend(&monitors);
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(2, window->m_monitorCount);
  window->m_secondMonitor = {1920, 0, 1280, 1024};
  const HWND hwnd = window->GetHWND();
  ::SetWindowPos(hwnd, nullptr, 2000, 100, 1200, 702, SWP_NOZORDER);
  window->OnMaxClick();
  EXPECT_EQ((PopupRect{1920, 0, 1280, 1024}), WindowRectOf(hwnd));
  EXPECT_FALSE(window->Ui().btnMaxSys->IsVisible());
  EXPECT_TRUE(window->Ui().btnRestoreSys->IsVisible());
  EXPECT_FALSE(window->m_restoredSize);
  window->OnRestoreClick();
  // Restoring does not go back to 2000, 100: the window is centred on the second screen, 1920 +
  // (1280 - 1200) / 2 = 1960 and (1024 - 702) / 2 = 161.
  EXPECT_EQ((PopupRect{1960, 161, 1200, 702}), WindowRectOf(hwnd));
  EXPECT_TRUE(window->Ui().btnMaxSys->IsVisible());
  EXPECT_FALSE(window->Ui().btnRestoreSys->IsVisible());

  // On the primary monitor the system maximises; the buttons follow the zoomed state.
  ::SetWindowPos(hwnd, nullptr, 100, 100, 1200, 702, SWP_NOZORDER);
  window->OnMaxClick();
  EXPECT_TRUE(::IsZoomed(hwnd));
  EXPECT_FALSE(window->Ui().btnMaxSys->IsVisible());
  EXPECT_TRUE(window->Ui().btnRestoreSys->IsVisible());
  window->OnRestoreClick();
  EXPECT_FALSE(::IsZoomed(hwnd));
  EXPECT_TRUE(window->Ui().btnMaxSys->IsVisible());

  // Right of the primary screen with no second monitor stored (off every screen): the primary serves.
  // The monitors are read again at every move: only the primary is left.
  OneMonitor primaryOnly;
  SetWindowBackend(&primaryOnly);
  ::SetWindowPos(hwnd, nullptr, 4000, 100, 1200, 702, SWP_NOZORDER);
  // A width of 0 stands for no second monitor, so maximising at x = 4000 takes the system's way.
  EXPECT_EQ(0, window->m_secondMonitor.width);
  window->OnMaxClick();
  EXPECT_TRUE(::IsZoomed(hwnd));
  window->OnRestoreClick();
  EXPECT_EQ(1200, WindowRectOf(hwnd).width);
  // The fixture's own TearDown would run after both local backends are gone, so the window is
  // closed here while its backend still lives. The later second call finds no window and skips
  // that part.
  TearDown();
  SetWindowBackend(nullptr);
}

// Three clicks, one effect: the first finds no begun class, the second switches the mode, the
// third finds mode 2 already set. The microphone is turned on before the last two, so that its
// state afterwards shows whether the click acted.
TEST_F(MainWindowTest, AutoSpeakSwitchesToF2OnlyOnceAfterTheClassBegan) {
  CMainWindow* window = Open(1);
  ASSERT_NE(window, nullptr);
  g_uiState = 2;
  window->SendMessage(WM_MOVE, 0, 0);
  window->OnAutoSpeakClick();
  EXPECT_EQ(1, g_speakMode.load()) << "the class was not begun through the confirmation";
  window->m_classBegun = true;
  window->SetVideoMicOn(true);
  window->OnAutoSpeakClick();
  EXPECT_EQ(2, g_speakMode.load());
  EXPECT_FALSE(window->Ui().btnAutoSpeak->IsVisible());
  EXPECT_TRUE(window->Ui().btnF2Speak->IsVisible());
  EXPECT_FALSE(window->IsVideoMicOn());
  window->SetVideoMicOn(true);
  window->OnAutoSpeakClick();  // already in mode 2
  EXPECT_TRUE(window->IsVideoMicOn());
}
