// The classroom window's routing: every client message id in exactly one of its two tables,
// unknown ids answered 0, Enter and Ctrl+V taken only in the chat input, the caption's double
// click swallowed, the menu's item name freed once whatever it names.
#include <algorithm>
#include <set>
#include <vector>

#include <unistd.h>

#include <cstdio>

#include "classroom/EmojiCellIndex.h"
#include "classroom/TeacherPresence.h"
#include "classroom/WindowMessages.h"
#include "platform/win32/combaseapi.h"
#include "app/ProgramFolder.h"
#include "platform/dui/CMenuWnd.h"
#include "platform/dui/CRichEditUI.h"
#include "platform/win32/WindowBackend.h"
#include "tests/classroom/MainWindowFixture.h"

using mainwindowtest::MainWindowTest;

namespace {

// A std::set drops a repeated id silently, so the result of the insert is checked: an id listed
// twice in one table fails here, where the comparison with the expected set would not notice it.
std::set<UINT> IdsOf(const std::vector<CMainWindow::MessageRoute>& routes) {
  std::set<UINT> ids;
  for (const auto& route : routes) EXPECT_TRUE(ids.insert(route.id).second) << "twice: " << route.id;
  return ids;
}

// Both ends are included: Range(6524, 6548) holds 25 ids. last has to stay below the largest UINT,
// or id wraps to 0 and the loop never ends.
std::set<UINT> Range(UINT first, UINT last) {
  std::set<UINT> ids;
  for (UINT id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

}  // namespace

// The tables are compared whole, so a route added or removed there has to change here too.
// set_intersection needs sorted input, which std::set gives.
TEST(MainWindowRoutes, EachIdHasOneTable) {
  const std::set<UINT> window = IdsOf(CMainWindow::WindowMessageRoutes());
  const std::set<UINT> custom = IdsOf(CMainWindow::CustomMessageRoutes());
  EXPECT_EQ(window, (std::set<UINT>{1025, 1145, 3343, 3349, 3350, 3354, 3362, 3363, 3364, 3366, 3367, 3368, 6551}));
  std::set<UINT> expected = Range(6524, 6548);
  for (UINT id : {275u, 6024u, 6025u, 6552u, 6553u, 6554u, 6557u, 6560u}) expected.insert(id);
  EXPECT_EQ(custom, expected);
  std::vector<UINT> both;
  std::set_intersection(window.begin(), window.end(), custom.begin(), custom.end(), std::back_inserter(both));
  EXPECT_TRUE(both.empty());
}

// A name may occur once in its table; the fixed counts also catch a route that was lost, or added
// without a change here.
TEST(MainWindowRoutes, EveryMenuItemAndClickHasOneHandler) {
  std::set<std::wstring> items;
  for (const auto& route : CMainWindow::MenuRoutes()) EXPECT_TRUE(items.insert(route.item).second);
  EXPECT_EQ(22u, items.size());
  std::set<std::wstring> controls;
  for (const auto& route : CMainWindow::ClickRoutes()) EXPECT_TRUE(controls.insert(route.control).second);
  EXPECT_EQ(34u, controls.size());
}

// The ids lie beside routed ones, such as 6549 after 6548 and 6555 after 6554. handled starts as
// TRUE, so FALSE afterwards shows that the handler cleared it.
TEST_F(MainWindowTest, AnswersZeroToIdsItDoesNotRoute) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  for (UINT id : {6549u, 6550u, 6555u, 6556u, 6600u}) {
    BOOL handled = TRUE;
    EXPECT_EQ(0, window->HandleCustomMessage(id, 0, 0, handled)) << id;
    EXPECT_FALSE(handled) << id;
    EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), id, 1, 2)) << id;
  }
}

TEST_F(MainWindowTest, TakesEnterAndCtrlVOnlyInTheChatInput) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  CPaintManagerUI& pm = window->GetPaintManager();
  g_uiState = 2;  // the chat edits show in the classroom only
  window->SendMessage(WM_MOVE, 0, 0);
  SetBackendKeyState(VK_CONTROL, true, false);
  // Control stays down for all three focus cases, so only the focus decides; Enter is taken in
  // richSend with Control held as well.
  for (CControlUI* focus : std::vector<CControlUI*>{window->Ui().richSend, window->Ui().richRecv, nullptr}) {
    pm.SetFocus(focus);
    ASSERT_EQ(focus, pm.GetFocus());
    const bool input = focus == window->Ui().richSend;
    EXPECT_EQ(input ? 1 : 0, window->HandleMessage(WM_KEYDOWN, VK_RETURN, 0));
    EXPECT_EQ(input ? 1 : 0, window->HandleMessage(WM_KEYDOWN, 0x56, 0));
  }
  SetBackendKeyState(VK_CONTROL, false, false);
  pm.SetFocus(window->Ui().richSend);
  EXPECT_EQ(0, window->HandleMessage(WM_KEYDOWN, 0x56, 0)) << "V without Control is typing";
}

// Windows by default maximises a window on a caption double click, so a message that slipped
// through would show as a zoomed window.
TEST_F(MainWindowTest, SwallowsTheCaptionDoubleClick) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0));
  EXPECT_FALSE(::IsZoomed(window->GetHWND()));
}

TEST_F(MainWindowTest, FreesTheMenuItemNameOnceWhateverItNames) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  // Null, unknown and known names: each handled without a leak (the sanitizer build checks).
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_MENUCLICK, 0, 0));
  // Both names live in this function and SendMessageW returns only after the handler is done, so
  // the pointers stay valid for as long as it reads them.
  CDuiString nothing(L"Menu_Nothing"), help(L"Menu_Help");
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_MENUCLICK, reinterpret_cast<WPARAM>(&nothing), 0));
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_MENUCLICK, reinterpret_cast<WPARAM>(&help), 0));
  EXPECT_TRUE(window->m_menuClosed);
}

// The null pointer and the broken text are both answered 0 and leave g_uiState at 1, the value
// Open gave it.
TEST_F(MainWindowTest, DropsAMissingOrBrokenLessonText) {
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_CLASS_ENTER_LECTURE, 0, 0));
  // The receiver owns the heap text (the sanitizer build sees a leak otherwise).
  auto* broken = new std::string("{\xED\xA0\x80}");
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_CLASS_ENTER_LECTURE, reinterpret_cast<WPARAM>(broken), 0));
  EXPECT_EQ(1, g_uiState.load()) << "nothing was entered";
}

// The index is row * perRow + cell, so 34 * 14 + 7 = 483 is the last of 484 and the next cell is
// out. Cell 14 is refused although 14 is below the count, as it would be the first cell of row 1.
// The row -1 arrives as the largest WPARAM, whose product would wrap.
TEST(EmojiCellIndex, NamesOnlyCellsInsideTheirRowAndTheCount) {
  struct {
    WPARAM row;
    LPARAM cell;
    int perRow, count;
    long long expected;  // -1: ignored
  } cases[] = {
      {0, 0, 14, 484, 0},       {1, 2, 14, 484, 16},  {34, 7, 14, 484, 483}, {34, 8, 14, 484, -1},
      {0, 14, 14, 484, -1},     {0, -1, 14, 484, -1}, {static_cast<WPARAM>(-1), 0, 14, 484, -1},
      {3, 3, 4, 16, 15},        {4, 0, 4, 16, -1},    {0, 0, 14, 0, -1},
  };
  for (const auto& c : cases) {
    const auto index = EmojiCellIndex(c.row, c.cell, c.perRow, c.count);
    EXPECT_EQ(c.expected, index ? static_cast<long long>(*index) : -1) << c.row << "," << c.cell;
  }
}

// The prefix has to stand at the very start: cat_3 and s_t_1 both contain t_ further in and do not
// count.
TEST(TeacherPresence, OnlyAnOnlineTPrefixCounts) {
  EXPECT_TRUE(CountsAsPresentTeacher("t_1001", true));
  EXPECT_FALSE(CountsAsPresentTeacher("t_1001", false));
  EXPECT_FALSE(CountsAsPresentTeacher("cat_3", true));
  EXPECT_FALSE(CountsAsPresentTeacher("s_t_1", true));
  EXPECT_FALSE(CountsAsPresentTeacher("", true));
}

TEST_F(MainWindowTest, PassesOnOnlyScreenshotsThatWereSaved) {
  ASSERT_TRUE(SUCCEEDED(CoRegisterInprocServer((GetExeDirectory() + L"ImageOleCtrl.so").c_str())));
  CMainWindow* window = Open(3);
  ASSERT_NE(window, nullptr);
  auto* send = static_cast<CRichEditUI*>(window->GetPaintManager().FindControl(L"richSend"));
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_CLASS_SCREENSHOT_READY, 0, 0));
  const wchar_t missing[] = L"/tmp/veko-no-such-screenshot.png";
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_CLASS_SCREENSHOT_READY, reinterpret_cast<WPARAM>(missing), 0));
  EXPECT_EQ(0, send->GetTextLength());
  // A 1 x 1 PNG: the saved screenshot becomes one picture in the input box.
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
      0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  const std::string saved = "/tmp/veko-screenshot-" + std::to_string(::getpid()) + ".png";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the window is told to load it. The process id in the name keeps test processes
  // that run side by side off each other's file.
  std::ofstream(saved, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
  const std::wstring path = WidenString(saved);
  EXPECT_EQ(0, ::SendMessageW(window->GetHWND(), WM_CLASS_SCREENSHOT_READY, reinterpret_cast<WPARAM>(path.c_str()), 0));
  // A picture takes one character position in a rich edit, so a length of 1 means that one was
  // inserted and the path was not typed in as text.
  EXPECT_EQ(1, send->GetTextLength());
  std::remove(saved.c_str());
}
