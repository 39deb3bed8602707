// Root windows without a display: the manager's rules (quit, find, cache folders), the frame's
// popup rectangle, URL field, draggable regions and destroyed notice, and the test commands.
#include <gtest/gtest.h>

#include "platform/cef/CefCommandLine.h"
#include "platform/win32/Controls.h"
#include "platform/win32/RegionOps.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/RootWindowManager.h"
#include "shell/browser/RootWindowWin.h"
#include "shell/browser/TestRunner.h"
#include "tests/shell/FakeBrowser.h"

using namespace client;

namespace {

// Runs posted tasks at once on the thread that asks; records Quit.
class FakeLoop : public MainMessageLoop {
 public:
  int Run() override { return 0; }
  void Quit() override { ++quits; }
  void PostTask(CefRefPtr<CefTask> task) override {
    if (onMainThread) task->Execute();
    else posted.push_back(task);
  }
  bool RunsTasksOnCurrentThread() const override { return onMainThread; }
  void SetActiveDialog(HWND) override {}
  void RunPosted() {
    std::vector<CefRefPtr<CefTask>> tasks;
    tasks.swap(posted);
    for (auto& task : tasks) task->Execute();
  }

  bool onMainThread = true;
  int quits = 0;
  std::vector<CefRefPtr<CefTask>> posted;
};

class FakeRootWindow : public RootWindow {
 public:
  explicit FakeRootWindow(CefRefPtr<CefBrowser> browser = nullptr) : browser_(browser) {}
  void Init(Delegate*, bool, bool, const CefRect&, const CefBrowserSettings&, const std::string&) override {}
  void InitForPopup(Delegate*, bool, bool, const CefPopupFeatures&, CefWindowInfo&, CefRefPtr<CefClient>&,
                    CefBrowserSettings&) override {}
  void Show(ShowMode) override {}
  void Hide() override {}
  void SetBounds(int, int, size_t, size_t) override {}
  void Close(bool force) override { closes.push_back(force); }
  void SetScaleFactor(float) override {}
  float ScaleFactor() const override { return 1.0f; }
  CefRefPtr<CefBrowser> GetBrowser() const override { return browser_; }
  HWND GetWindowHandle() const override { return nullptr; }
  std::vector<bool> closes;

 private:
  CefRefPtr<CefBrowser> browser_;
};

class RecordingDelegate : public RootWindow::Delegate {
 public:
  CefRefPtr<CefRequestContext> RequestContextFor(RootWindow*) override { return nullptr; }
  void OnTestCommand(RootWindow*, int) override {}
  void OnExitCommand(RootWindow*) override {}
  void OnRootWindowGone(RootWindow*) override { ++gone; }
  int gone = 0;
};

}  // namespace

TEST(RootWindowManager, TheLastWindowGoneQuitsOnlyWhenBuiltSo) {
  for (bool terminate : {true, false}) {
    FakeLoop loop;
    RootWindowManager manager(terminate);
    CefRefPtr<RootWindow> one = new FakeRootWindow(), two = new FakeRootWindow();
    manager.OnRootWindowOpened(one);
    manager.OnRootWindowOpened(two);
    manager.OnRootWindowGone(one.get());
    EXPECT_EQ(loop.quits, 0);
    CefRefPtr<RootWindow> stranger = new FakeRootWindow();
    manager.OnRootWindowGone(stranger.get());  // never registered: ignored
    EXPECT_EQ(manager.WindowCount(), 1u);
    manager.OnRootWindowGone(two.get());
    EXPECT_EQ(loop.quits, terminate ? 1 : 0) << terminate;
  }
}

TEST(RootWindowManager, WindowsAreFoundByTheirBrowserAndClosedFromTheMainThread) {
  FakeLoop loop;
  RootWindowManager manager(true);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser(nullptr, 12);
  CefRefPtr<FakeRootWindow> shown = new FakeRootWindow(browser.get()), empty = new FakeRootWindow();
  manager.OnRootWindowOpened(empty.get());
  EXPECT_EQ(manager.FindWindowForBrowser(12), nullptr) << "no browser yet";
  manager.OnRootWindowOpened(shown.get());
  EXPECT_EQ(manager.FindWindowForBrowser(12).get(), shown.get());
  EXPECT_EQ(manager.FindWindowForBrowser(13), nullptr);

  loop.onMainThread = false;
  manager.CloseEveryWindow(true);
  EXPECT_TRUE(shown->closes.empty()) << "waits for the main loop";
  loop.onMainThread = true;
  loop.RunPosted();
  EXPECT_EQ(shown->closes, std::vector<bool>{true});
  EXPECT_EQ(empty->closes, std::vector<bool>{true});
  manager.OnExitCommand(nullptr);
  EXPECT_EQ(shown->closes, (std::vector<bool>{true, false}));

  RootWindowManager none(true);
  none.CloseEveryWindow(false);  // nothing to close
}

TEST(RootWindowManager, PerBrowserContextsGetCacheFoldersOfTheirOwn) {
  FakeLoop loop;
  CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
  global->Reset();
  {
    RootWindowManager manager(true);
    EXPECT_EQ(manager.RequestContextFor(nullptr), nullptr) << "one context for all";
  }
  global->AppendSwitch("request-context-per-browser");
  {
    RootWindowManager manager(true);
    CefRefPtr<CefRequestContext> context = manager.RequestContextFor(nullptr);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetCachePath().ToString(), "");
    global->AppendSwitchWithValue("cache-path", "/tmp/cache/");
    const std::string first = manager.RequestContextFor(nullptr)->GetCachePath().ToString();
    const std::string second = manager.RequestContextFor(nullptr)->GetCachePath().ToString();
    EXPECT_EQ(first.rfind("/tmp/cache/", 0), 0u);
    EXPECT_NE(first, second) << "two browsers in one second";
  }
  EXPECT_NE(RootWindowManager::PerBrowserCachePath("/c/", 100), RootWindowManager::PerBrowserCachePath("/c/", 100));
  global->Reset();
}

TEST(RootWindowWin, PopupStartRectanglesTakeOnlyWhatThePageSet) {
  CefPopupFeatures sized;
  sized.width = 400, sized.widthSet = true, sized.height = 300, sized.heightSet = true;
  RECT rect = RootWindowWin::PopupStartRect(sized);
  EXPECT_EQ(std::vector<long>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<long>({0, 0, 400, 300}));
  CefPopupFeatures placed = sized;
  placed.x = 10, placed.xSet = true, placed.y = 20, placed.ySet = true;
  rect = RootWindowWin::PopupStartRect(placed);
  EXPECT_EQ(std::vector<long>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<long>({10, 20, 410, 320}));
  RECT frame;
  EXPECT_FALSE(RootWindowWin::FrameRectFor(RECT{0, 0, 0, 0}, true, frame)) << "the system chooses";
  ASSERT_TRUE(RootWindowWin::FrameRectFor(RECT{100, 100, 900, 700}, true, frame));
  RECT bare;
  ASSERT_TRUE(RootWindowWin::FrameRectFor(RECT{100, 100, 900, 700}, false, bare));
  EXPECT_GE(frame.bottom - frame.top, bare.bottom - bare.top + RootWindowWin::kUrlBarHeight);
}

TEST(RootWindowWin, TheUrlFieldIsReadUpToItsCountAndCutAt255) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"", 0, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(RootWindowWin::EditLine(edit), L"");
  SetWindowTextW(edit, L"http://tests/window");
  EXPECT_EQ(RootWindowWin::EditLine(edit), L"http://tests/window");
  const std::wstring longUrl = L"http://tests/" + std::wstring(300, L'a');
  SetWindowTextW(edit, longUrl.c_str());
  EXPECT_EQ(RootWindowWin::EditLine(edit), longUrl.substr(0, 255));
  DestroyWindow(edit);
}

TEST(RootWindowWin, DraggableRegionsCutHolesAndAnEmptyListClearsThem) {
  CefRefPtr<RootWindowWin> window = new RootWindowWin();
  window->OnDragRegionsChanged({{CefRect(0, 0, 100, 50), true}, {CefRect(20, 10, 10, 10), false}});
  EXPECT_TRUE(PtInRegion(window->DraggableRegion(), 5, 5));
  EXPECT_FALSE(PtInRegion(window->DraggableRegion(), 25, 15)) << "the hole";
  EXPECT_FALSE(PtInRegion(window->DraggableRegion(), 150, 5));
  window->OnDragRegionsChanged({});
  EXPECT_FALSE(PtInRegion(window->DraggableRegion(), 5, 5));
}

TEST(RootWindowWin, TheDestroyedNoticeComesOnceAfterFrameAndBrowserWhicheverGoesFirst) {
  for (bool frameFirst : {true, false}) {
    FakeLoop loop;
    RecordingDelegate delegate;
    CefRefPtr<RootWindowWin> window = new RootWindowWin();
    window->Init(&delegate, true, false, CefRect(0, 0, 300, 200), CefBrowserSettings(), "http://tests/binding.html");
    HWND frame = window->GetWindowHandle();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(window->EditControl(), nullptr);
    if (frameFirst) {
      DestroyWindow(frame);
      EXPECT_EQ(delegate.gone, 0);
      window->OnBrowserWindowGone();
    } else {
      window->OnBrowserWindowGone();  // closes the frame at once
    }
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(delegate.gone, 1) << frameFirst;
    window->OnBrowserWindowGone();
    EXPECT_EQ(delegate.gone, 1) << "once";
  }
}

TEST(RootWindowWin, CommandsWithoutABrowserAreStillHandled) {
  RecordingDelegate delegate;
  CefRefPtr<RootWindowWin> window = new RootWindowWin();
  for (UINT id : {200u, 201u, 202u, 203u, 105u, 32700u, 32715u}) {
    bool handled = false;
    window->OnCommand(id, handled);
    EXPECT_TRUE(handled) << id;
  }
  for (UINT id : {22700u, 32699u, 32716u}) {
    bool handled = true;
    window->OnCommand(id, handled);
    EXPECT_FALSE(handled) << id;
  }
}

TEST(TestCommands, ZoomSourceAndTheRequestActOnTheBrowser) {
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  CefRefPtr<FakeBrowserHost> host = new FakeBrowserHost();
  browser->host = host.get();
  host->zoom = 2.5;
  test_runner::RunTestCommand(browser.get(), test_runner::kTestZoomReset);
  EXPECT_EQ(host->zoom, 0.0);
  test_runner::RunTestCommand(browser.get(), test_runner::kTestZoomIn);
  test_runner::RunTestCommand(browser.get(), test_runner::kTestZoomIn);
  EXPECT_EQ(host->zoom, 1.0);
  test_runner::RunTestCommand(browser.get(), test_runner::kTestZoomOut);
  EXPECT_EQ(host->zoom, 0.5);

  browser->Main().source = "<b>R&D</b>";
  test_runner::RunTestCommand(browser.get(), test_runner::kTestGetSource);
  ASSERT_EQ(browser->Main().strings.size(), 1u);
  EXPECT_EQ(browser->Main().strings[0].first,
            "<html><body bgcolor=\"white\">Source:<pre>&lt;b&gt;R&amp;D&lt;/b&gt;</pre></body></html>");
  EXPECT_EQ(browser->Main().strings[0].second, "http://tests/getsource");

  test_runner::RunTestCommand(browser.get(), test_runner::kTestPrint);
  EXPECT_EQ(host->prints, 1);
  test_runner::RunTestCommand(browser.get(), test_runner::kTestPrintToPdf);
  ASSERT_EQ(host->dialogs.size(), 1u);
  EXPECT_EQ(host->dialogs[0].mode, FILE_DIALOG_SAVE | FILE_DIALOG_OVERWRITEPROMPT_FLAG);
  EXPECT_EQ(host->dialogs[0].defaultPath, "output.pdf");
  EXPECT_EQ(host->dialogs[0].filters, std::vector<CefString>{".pdf"});

  for (int id : {32699, 32716}) test_runner::RunTestCommand(browser.get(), id);
  EXPECT_EQ(host->zoom, 0.5);
  EXPECT_EQ(browser->Main().strings.size(), 1u);
  test_runner::RunTestCommand(nullptr, test_runner::kTestZoomIn);
  host->dialogs.clear();  // the PDF callback holds the browser, which holds the host
}
