/*
 * Drives windows, control timers, drop-down lists and menus through window messages and checks
 * what reaches the handlers. TestDlg is a window built from the test skin that records
 * notifications, timer ticks and menu choices, while PumpUntil runs the message loop until a
 * result shows. The ControlTimers tests instead feed WM_TIMER straight to a paint manager and need
 * no waiting. The resource path and the open skin archive are static state of CPaintManagerUI, so
 * several tests close the archive before other resources are loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "DuiTestSupport.h"

using namespace duitest;

namespace {

// Pumps the thread's messages until done() or the time runs out.
bool PumpUntil(const std::function<bool()>& done, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  MSG msg;
  // done() is asked before the clock, so a condition that already holds succeeds even with no time
  // left.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The paint managers see each message first; one they consume must not be dispatched again.
      if (!CPaintManagerUI::TranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
    }
    // The short pause lets timers fall due without keeping the processor busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The test window. Its public members either steer it before Create, such as type, folder and
// escapeStaysOpen, or record what happened, such as log, windowTimers and menuClicks.
class TestDlg : public WindowImplBase {
 public:
  UILIB_RESOURCETYPE type = UILIB_ZIP;
  bool escapeStaysOpen = false;
  std::vector<UINT_PTR> windowTimers;
  std::vector<std::wstring> menuClicks;
  std::vector<LPARAM> menuChecks;
  bool ignoreMenuClicks = false;
  NotifyLog log;
  int initialized = 0;

  LPCTSTR GetWindowClassName() const override { return L"DUI_TEST_WINDOW"; }
  CDuiString folder = CDuiString::FromUtf8(DUI_TEST_SKIN_DIR);
  CDuiString GetSkinFolder() override { return folder; }
  CDuiString GetSkinFile() override { return L"test_window.xml"; }
  UILIB_RESOURCETYPE GetResourceType() const override { return type; }
  CDuiString GetZIPFileName() const override { return CDuiString::FromUtf8(DUI_TEST_SKIN_ZIP); }
  LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(101); }
  // A result of 1 marks the key as handled, so the base class never gets to close the window on
  // Esc.
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override {
    if (escapeStaysOpen && wParam == static_cast<WPARAM>(VK_ESCAPE)) return 1;
    return WindowImplBase::ResponseDefaultKeyEvent(wParam);
  }
  void InitWindow() override { ++initialized; }
  // Recorded first, so the log has the message whatever the base class does with it.
  void Notify(TNotifyUI& msg) override {
    log.Notify(msg);
    WindowImplBase::Notify(msg);
  }
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    return CDuiString(pstrClass) == L"Custom" ? new CControlUI : nullptr;
  }
  // An early return leaves bHandled as the caller set it; only the last path clears it, which
  // passes the message on. With ignoreMenuClicks set, WM_MENUCLICK takes that path too.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override {
    if (uMsg == WM_TIMER) {
      windowTimers.push_back(wParam);
      return 0;
    }
    if (uMsg == WM_MENUCLICK && !ignoreMenuClicks) {
      auto* name = reinterpret_cast<const CDuiString*>(wParam);
      menuClicks.push_back(name->str());  // a copy: the sender frees the text after the send
      menuChecks.push_back(lParam);
      return 0;
    }
    bHandled = FALSE;
    return 0;
  }
  CPaintManagerUI& pm() { return m_PaintManager; }
};

TEST(ControlTimers, HaveTheirOwnIdsApartFromWindowTimers) {
  TestWindow w;
  CControlUI* a = w.Find(L"page0");
  CControlUI* b = w.Find(L"sizedCtl");
  std::vector<WPARAM> fired;
  a->OnEvent += [&](void* p) {
    auto* e = static_cast<TEventUI*>(p);
    if (e->Type == UIEVENT_TIMER) fired.push_back(e->wParam);
    return true;
  };
  ASSERT_TRUE(w.pm.SetTimer(a, 1, 50));
  ASSERT_TRUE(w.pm.SetTimer(b, 1, 50));
  // The manager gives each pair of control and timer id its own id at the window, from
  // kFirstControlTimerId upwards. Lower ids stay free for the window's own timers.
  const UINT_PTR idA = w.pm.GetTimerWindowId(a, 1), idB = w.pm.GetTimerWindowId(b, 1);
  EXPECT_GE(idA, CPaintManagerUI::kFirstControlTimerId);
  EXPECT_NE(idA, idB) << "the same control id of two controls";
  LRESULT lRes = 0;
  EXPECT_FALSE(w.pm.MessageHandler(WM_TIMER, 1, 0, lRes)) << "window timer 1 is the window's";
  EXPECT_TRUE(w.pm.MessageHandler(WM_TIMER, idA, 0, lRes));
  // The control sees its own id 1 again, not the window-wide idA.
  EXPECT_EQ(fired, std::vector<WPARAM>{1});
  EXPECT_TRUE(w.log.Has(L"timer", L"page0"));
  EXPECT_TRUE(w.pm.KillTimer(a, 1));
  // A WM_TIMER still in the queue when its timer is killed finds no owner and is not handled.
  EXPECT_FALSE(w.pm.MessageHandler(WM_TIMER, idA, 0, lRes));
  EXPECT_FALSE(w.pm.KillTimer(a, 1));
  // A removed control takes its timers with it.
  static_cast<CContainerUI*>(b->GetParent())->Remove(b);
  EXPECT_EQ(w.pm.GetTimerWindowId(b, 1), 0u);
}

TEST(ControlTimers, AnimationAdvancesOnItsTimer) {
  TestWindow w;
  auto* gif = w.Find<CGifAnimUI>(L"spinner");
  ASSERT_NE(gif, nullptr);
  if (gif->GetFrameCount() == 0) GTEST_SKIP() << "the test skin has no spinner.gif (ImageMagick missing at build time)";
  EXPECT_EQ(gif->GetFrameCount(), 4);
  EXPECT_TRUE(gif->IsPlaying());
  const UINT_PTR id = w.pm.GetTimerWindowId(gif, CGifAnimUI::kFrameTimerId);
  ASSERT_NE(id, 0u);
  LRESULT lRes = 0;
  // Each tick moves on one frame and the fourth wraps around, so the expected frames are 1, 2, 3,
  // 0.
  for (int i = 1; i <= 4; ++i) {
    w.pm.MessageHandler(WM_TIMER, id, 0, lRes);
    EXPECT_EQ(gif->GetCurrentFrame(), i % 4);
  }
  gif->SetVisible(false);
  EXPECT_FALSE(gif->IsPlaying());
  EXPECT_EQ(w.pm.GetTimerWindowId(gif, CGifAnimUI::kFrameTimerId), 0u) << "a hidden spinner holds no timer";
}

TEST(Window, ControlAndWindowTimersReachTheirOwnHandlers) {
  TestDlg dlg;
  ASSERT_NE(dlg.Create(nullptr, L"timers", WS_POPUP, 0), nullptr);
  CControlUI* page = dlg.pm().FindControl(L"page0");
  int controlTicks = 0;
  page->OnEvent += [&](void* p) {
    auto* e = static_cast<TEventUI*>(p);
    if (e->Type == UIEVENT_TIMER && e->wParam == 1) ++controlTicks;
    return true;
  };
  // Counts only ticks with id 1, the id that the window's timer and the page's timer share in this
  // test.
  struct TickFilter : IMessageFilterUI {
    int ticks = 0;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) override {
      if (uMsg == WM_TIMER && wParam == 1) ++ticks;
      return 0;
    }
  } filter;
  dlg.pm().AddMessageFilter(&filter);
  // Both timers use id 1 on purpose: the window-wide id of the page's timer is what keeps them
  // apart.
  ASSERT_TRUE(::SetTimer(dlg.GetHWND(), 1, 10, nullptr));
  ASSERT_TRUE(dlg.pm().SetTimer(page, 1, 10));
  // Waiting for two ticks of each shows that both timers repeat and neither holds up the other.
  EXPECT_TRUE(PumpUntil([&] { return controlTicks >= 2 && dlg.windowTimers.size() >= 2; }));
  for (UINT_PTR id : dlg.windowTimers) EXPECT_EQ(id, 1u) << "control timers never reach the window";
  EXPECT_EQ(static_cast<size_t>(filter.ticks), dlg.windowTimers.size()) << "a filter sees each window tick once";
  // The filter is a local variable, so the manager must forget it before the test ends.
  dlg.pm().RemoveMessageFilter(&filter);
  ::KillTimer(dlg.GetHWND(), 1);
  ::DestroyWindow(dlg.GetHWND());
}

TEST(Window, CreateBuildsTheSkinAndSendsWindowInit) {
  for (UILIB_RESOURCETYPE type : {UILIB_FILE, UILIB_ZIP}) {
    TestDlg dlg;
    dlg.type = type;
    ASSERT_NE(dlg.Create(nullptr, L"skin", WS_POPUP, 0), nullptr);
    EXPECT_EQ(dlg.initialized, 1);
    RECT rc;
    ::GetClientRect(dlg.GetHWND(), &rc);
    EXPECT_EQ(rc.right - rc.left, 480) << "the skin's size";
    ASSERT_NE(dlg.pm().FindControl(L"btnOK"), nullptr);
    // The count is taken after the layout, and windowinit must have been sent exactly once by
    // then.
    dlg.pm().UpdateLayout();
    EXPECT_EQ(dlg.log.Count(L"windowinit"), 1);
    ::DestroyWindow(dlg.GetHWND());
    // Closes the archive so that the next round and later tests open their own resources.
    CPaintManagerUI::CloseResourceZip();
  }
}

TEST(Window, ZipResourceIdSelectsTheArchiveInTheProgramFolder) {
  const std::string folder = std::string(DUI_TEST_OUTPUT_DIR) + "program/";
  std::filesystem::create_directories(folder);
  // The file name carries the id from GetResourceID: 101 leads to ZIPRES-101.zip.
  std::filesystem::copy_file(DUI_TEST_SKIN_ZIP, folder + "ZIPRES-101.zip", std::filesystem::copy_options::overwrite_existing);
  const char* old = std::getenv("VEKO_PROGRAM_FOLDER");
  // Copied at once, as setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("VEKO_PROGRAM_FOLDER", folder.c_str(), 1);
  {
    TestDlg dlg;
    dlg.type = UILIB_ZIPRESOURCE;
    EXPECT_NE(dlg.Create(nullptr, L"zipres", WS_POPUP, 0), nullptr);
    EXPECT_EQ(CPaintManagerUI::GetResourceZip(), CDuiString::FromUtf8((folder + "ZIPRES-101.zip").c_str()));
    ::DestroyWindow(dlg.GetHWND());
  }
  // The archive is closed before its file is removed, so the second dialog cannot be served from
  // the one still open.
  CPaintManagerUI::CloseResourceZip();
  std::filesystem::remove(folder + "ZIPRES-101.zip");
  {
    TestDlg dlg;
    dlg.type = UILIB_ZIPRESOURCE;
    // With the archive removed, the folder must not offer a skin either; Create then has to fail.
    dlg.folder = L"/nonexistent/";
    EXPECT_EQ(dlg.Create(nullptr, L"missing", WS_POPUP, 0), nullptr) << "no skin: no window";
  }
  setenv("VEKO_PROGRAM_FOLDER", saved.c_str(), 1);
}

TEST(Window, EscapeClosesUnlessTheWindowHandlesIt) {
  for (bool staysOpen : {true, false}) {
    TestDlg dlg;
    dlg.escapeStaysOpen = staysOpen;
    ASSERT_NE(dlg.Create(nullptr, L"esc", WS_POPUP, 0), nullptr);
    // Kept separately, so that IsWindow can still be asked about the handle after the window has
    // closed.
    HWND hwnd = dlg.GetHWND();
    ::PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // The key is posted, so it needs the loop. If the window stays open the full 200 ms pass, and
    // the check below decides, not the result of the wait.
    PumpUntil([&] { return !::IsWindow(hwnd); }, 200);
    EXPECT_EQ(::IsWindow(hwnd) != FALSE, staysOpen);
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    CPaintManagerUI::CloseResourceZip();
  }
}

TEST(Window, ComboDropDownChoosesAnItem) {
  TestDlg dlg;
  ASSERT_NE(dlg.Create(nullptr, L"combo", WS_POPUP, 0), nullptr);
  dlg.pm().UpdateLayout();
  auto* combo = static_cast<CComboUI*>(dlg.pm().FindControl(L"combo"));
  ClickCenter(dlg.pm(), combo);
  CComboWnd* drop = combo->GetDropDown();
  ASSERT_NE(drop, nullptr);
  // Only the handle is used once the list has closed, never the drop pointer.
  HWND dropWnd = drop->GetHWND();
  RECT rc;
  ::GetWindowRect(dropWnd, &rc);
  // The lower left corner of the box is in client coordinates and must be turned into screen
  // coordinates to compare with the pop-up.
  POINT below{combo->GetPos().left, combo->GetPos().bottom};
  ::ClientToScreen(dlg.GetHWND(), &below);
  EXPECT_EQ(rc.left, below.x);
  EXPECT_EQ(rc.top, below.y) << "the list opens under the box";
  ASSERT_EQ(drop->GetList()->GetCount(), 3);
  EXPECT_EQ(drop->GetList()->GetCurSel(), 0) << "the current item is marked";
  // The items need their positions before a click can be aimed at the middle of one.
  drop->GetManager().UpdateLayout();
  ClickCenter(drop->GetManager(), drop->GetList()->GetItemAt(2));
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(combo->GetText(), L"Line In");
  EXPECT_TRUE(dlg.log.Has(L"itemselect", L"combo"));
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(dropWnd); }, 500));
  EXPECT_EQ(combo->GetDropDown(), nullptr);
  // Esc closes it without a change.
  ClickCenter(dlg.pm(), combo);
  ASSERT_NE(combo->GetDropDown(), nullptr);
  dropWnd = combo->GetDropDown()->GetHWND();
  ::PostMessageW(dropWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(dropWnd); }, 500));
  EXPECT_EQ(combo->GetCurSel(), 2);
  // A condition that is never true pumps for the full 50 ms, which gives a stray Esc time to reach
  // the owner.
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(::IsWindow(dlg.GetHWND())) << "Esc in the pop-up is not the owner's Esc";
  // An open list goes with its window.
  ClickCenter(dlg.pm(), combo);
  // The list has been opened three times: for the choice, for Esc and just now.
  EXPECT_EQ(dlg.log.Count(L"dropdown"), 3);
  ASSERT_NE(combo->GetDropDown(), nullptr);
  dropWnd = combo->GetDropDown()->GetHWND();
  ::DestroyWindow(dlg.GetHWND());
  CPaintManagerUI::CloseResourceZip();
  // Destroying the owner must take the list along at once; nothing is pumped in between.
  EXPECT_FALSE(::IsWindow(dropWnd));
}

TEST(Window, MenuChoiceReachesTheOwnerByName) {
  TestDlg owner;
  ASSERT_NE(owner.Create(nullptr, L"owner", WS_POPUP, 0), nullptr);
  CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR));
  // The owner was built from the archive. Closing it makes the menu's XML load from the folder set
  // above.
  CPaintManagerUI::CloseResourceZip();

  auto* menu = new CMenuWnd;
  ASSERT_TRUE(menu->Init(nullptr, L"test_menu.xml", POINT{100, 300}, &owner.pm(), nullptr,
                         eMenuAlignment_Left | eMenuAlignment_Bottom));
  // The handle is what the test watches after a choice; the menu object is not touched once its
  // window may have closed.
  HWND menuWnd = menu->GetHWND();
  RECT rc;
  ::GetWindowRect(menuWnd, &rc);
  EXPECT_EQ(rc.left, 100);
  EXPECT_EQ(rc.bottom, 300) << "bottom alignment puts the menu above the point";
  // 3 * 25 + 2 = 77, so with the bottom at 300 the top is at 223.
  EXPECT_EQ(rc.bottom - rc.top, 3 * 25 + 2);
  // The result tells whether an item of that name exists, not whether its state changed.
  EXPECT_TRUE(menu->EnableMenuItem(L"Menu_Copy", false));
  EXPECT_FALSE(menu->EnableMenuItem(L"Menu_None", false));
  CPaintManagerUI& mpm = menu->GetManager();
  ClickCenter(mpm, mpm.FindControl(L"Menu_Copy"));
  EXPECT_TRUE(owner.menuClicks.empty()) << "a disabled item is not chosen";
  ClickCenter(mpm, mpm.FindControl(L"Menu_Clear"));
  // The choice arrives within the click itself, so no pumping is needed before this check.
  ASSERT_EQ(owner.menuClicks, std::vector<std::wstring>{L"Menu_Clear"});
  EXPECT_EQ(owner.menuChecks.back(), 1) << "the item is checked in the skin";
  EXPECT_TRUE(owner.log.Has(L"menu_msg", L"root"));
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(menuWnd); }, 500)) << "the menu closes after a choice";

  // Check marks from the map, and Esc closes without a choice.
  std::map<CDuiString, bool> checks{{L"Menu_Paste", true}, {L"Menu_Clear", false}};
  menu = new CMenuWnd;
  ASSERT_TRUE(menu->Init(nullptr, L"test_menu.xml", POINT{10, 10}, &owner.pm(), &checks));
  auto* paste = static_cast<CMenuElementUI*>(menu->GetManager().FindControl(L"Menu_Paste"));
  EXPECT_TRUE(paste->GetChecked());
  // The skin marks Menu_Clear as checked, so the false from the map must override it.
  EXPECT_FALSE(static_cast<CMenuElementUI*>(menu->GetManager().FindControl(L"Menu_Clear"))->GetChecked());
  menuWnd = menu->GetHWND();
  ::PostMessageW(menuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(menuWnd); }, 500));
  // Still the one choice from the first menu: Esc added nothing.
  EXPECT_EQ(owner.menuClicks.size(), 1u);

  // An owner that ignores the choice: the sender's text is freed all the same (the leak checker
  // of the sanitizer build sees it).
  owner.ignoreMenuClicks = true;
  menu = new CMenuWnd;
  ASSERT_TRUE(menu->Init(nullptr, L"test_menu.xml", POINT{10, 10}, &owner.pm(), nullptr));
  menuWnd = menu->GetHWND();
  // The menu has to close after the choice even if the owner leaves the message unhandled.
  ClickCenter(menu->GetManager(), menu->GetManager().FindControl(L"Menu_Clear"));
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(menuWnd); }, 500));
  EXPECT_EQ(owner.menuClicks.size(), 1u);
  ::DestroyWindow(owner.GetHWND());
}

}  // namespace
