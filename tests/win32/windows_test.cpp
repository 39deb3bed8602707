#include "platform/win32/WindowBackend.h"
#include "tests/win32/TestWindow.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// Records the messages a window gets, by name for the ones the tests look at.
struct Recorder {
  std::vector<UINT> messages;
  Handler handler = [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    messages.push_back(msg);
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  bool Saw(UINT msg) const { return std::find(messages.begin(), messages.end(), msg) != messages.end(); }
  size_t IndexOf(UINT msg) const { return std::find(messages.begin(), messages.end(), msg) - messages.begin(); }
};

TEST(WindowLifeCycle, CreationSendsNcCreateThenCreateAndKeepsUserData) {
  Recorder r;
  HWND w = MakeWindow(&r.handler);
  ASSERT_TRUE(w);
  ASSERT_TRUE(r.Saw(WM_NCCREATE));
  ASSERT_TRUE(r.Saw(WM_CREATE));
  EXPECT_LT(r.IndexOf(WM_NCCREATE), r.IndexOf(WM_CREATE));
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&r.handler));
  EXPECT_EQ(SetWindowLongPtrW(w, GWLP_USERDATA, 0), reinterpret_cast<LONG_PTR>(&r.handler));
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 0);
  SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&r.handler));
  EXPECT_TRUE(DestroyWindow(w));
}

TEST(WindowLifeCycle, UnknownClassOrCreateFailureGivesNoWindow) {
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  Handler refuse = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    return msg == WM_CREATE ? -1 : DefWindowProcW(hwnd, msg, wp, lp);
  };
  EXPECT_EQ(MakeWindow(&refuse), nullptr);
}

TEST(WindowLifeCycle, ClassNamesAreCaseInsensitiveAndRegisteredOnce) {
  TestClass();
  WNDCLASSEXW wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"vekotestwindow";
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  WNDCLASSEXW info;
  EXPECT_TRUE(GetClassInfoExW(nullptr, L"VEKOTESTWINDOW", &info));
  EXPECT_EQ(info.lpfnWndProc, &TestWindowProc);
}

TEST(WindowLifeCycle, CloseDestroysParentBeforeChildrenAndNcDestroyAfter) {
  std::vector<std::pair<char, UINT>> order;
  auto logger = [&](char who) {
    return Handler([&order, who](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_DESTROY || msg == WM_NCDESTROY) order.emplace_back(who, msg);
      return DefWindowProcW(hwnd, msg, wp, lp);
    });
  };
  Handler parentH = logger('p'), childH = logger('c'), ownedH = logger('o');
  HWND parent = MakeWindow(&parentH, nullptr, WS_OVERLAPPEDWINDOW, {0, 0, 400, 300});
  HWND child = MakeWindow(&childH, parent, WS_CHILD, {10, 10, 50, 50});
  HWND owned = MakeWindow(&ownedH, parent, WS_POPUP, {0, 0, 10, 10});
  ASSERT_TRUE(parent && child && owned);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetParent(owned), parent);  // a popup's owner
  EXPECT_EQ(GetAncestor(owned, GA_PARENT), nullptr);
  EXPECT_TRUE(IsChild(parent, child));
  EXPECT_FALSE(IsChild(parent, owned));
  SendMessageW(parent, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  const std::vector<std::pair<char, UINT>> expected = {
      {'o', WM_DESTROY}, {'o', WM_NCDESTROY}, {'p', WM_DESTROY}, {'c', WM_DESTROY}, {'c', WM_NCDESTROY}, {'p', WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
}

// The system-menu close reaches the window as WM_CLOSE, which it may refuse.
TEST(WindowLifeCycle, SysCommandCloseGoesThroughWmCloseWhichCanRefuse) {
  for (bool refuse : {false, true}) {
    int closes = 0;
    Handler h = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_CLOSE) {
        ++closes;
        if (refuse) return 0;
      }
      return DefWindowProcW(hwnd, msg, wp, lp);
    };
    HWND w = MakeWindow(&h, nullptr, WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    ASSERT_TRUE(w);
    SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(closes, 1) << refuse;
    EXPECT_EQ(IsWindow(w) != FALSE, refuse);
    if (IsWindow(w)) DestroyWindow(w);
  }
}

TEST(WindowLifeCycle, AProcedureThatDestroysItsWindowDuringASendIsSafe) {
  Handler h = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_USER) {
      DestroyWindow(hwnd);
      return IsWindow(hwnd) ? 1 : 2;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h);
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 2);
  EXPECT_FALSE(IsWindow(w));
}

TEST(WindowLifeCycle, OnlyTheOwnerThreadDestroys) {
  Handler h;
  HWND w = MakeWindow(&h);
  std::thread([w] {
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }).join();
  EXPECT_TRUE(IsWindow(w));
  DestroyWindow(w);
}

TEST(WindowGeometry, ChildCoordinatesFollowTheParentChain) {
  Handler h;
  HWND top = MakeWindow(&h, nullptr, WS_POPUP, {100, 200, 500, 600});
  HWND mid = MakeWindow(&h, top, WS_CHILD, {10, 20, 210, 220});
  HWND leaf = MakeWindow(&h, mid, WS_CHILD, {5, 5, 25, 15});
  RECT r;
  ASSERT_TRUE(GetWindowRect(leaf, &r));
  EXPECT_EQ(r.left, 115);
  EXPECT_EQ(r.top, 225);
  EXPECT_EQ(r.right, 135);
  EXPECT_EQ(r.bottom, 235);
  ASSERT_TRUE(GetClientRect(leaf, &r));
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.bottom, 10);
  POINT p{1, 2};
  ClientToScreen(leaf, &p);
  EXPECT_EQ(p.x, 116);
  EXPECT_EQ(p.y, 227);
  ScreenToClient(mid, &p);
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 7);
  POINT q{0, 0};
  MapWindowPoints(leaf, top, &q, 1);
  EXPECT_EQ(q.x, 15);
  EXPECT_EQ(q.y, 25);
  DestroyWindow(top);
}

TEST(WindowGeometry, WindowFromPointFindsTheDeepestVisibleWindow) {
  Handler h;
  HWND back = MakeWindow(&h, nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 500, 500});
  HWND front = MakeWindow(&h, nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  HWND child = MakeWindow(&h, front, WS_CHILD | WS_VISIBLE, {10, 10, 50, 50});
  HWND hidden = MakeWindow(&h, front, WS_CHILD, {60, 60, 90, 90});
  struct Case {
    POINT p;
    HWND expected;
  };
  const Case cases[] = {{{120, 120}, child}, {{170, 170}, front}, {{50, 50}, back}, {{600, 600}, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.p), c.expected) << c.p.x << "," << c.p.y;
  EXPECT_NE(WindowFromPoint(POINT{165, 165}), hidden);
  DestroyWindow(front);
  DestroyWindow(back);
}

TEST(WindowGeometry, SetWindowPosSendsSizeAndMoveOnlyForWhatChanged) {
  Recorder r;
  HWND w = MakeWindow(&r.handler, nullptr, WS_POPUP, {0, 0, 100, 100});
  r.messages.clear();
  SetWindowPos(w, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(r.Saw(WM_MOVE));
  EXPECT_FALSE(r.Saw(WM_SIZE));
  r.messages.clear();
  MoveWindow(w, 10, 10, 300, 200, TRUE);
  EXPECT_TRUE(r.Saw(WM_SIZE));
  EXPECT_FALSE(r.Saw(WM_MOVE));
  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ(rc.right - rc.left, 300);
  EXPECT_EQ(rc.bottom - rc.top, 200);
  DestroyWindow(w);
}

TEST(WindowGeometry, VisibilityNeedsEveryAncestorVisible) {
  Handler h;
  HWND top = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 100, 100});
  HWND child = MakeWindow(&h, top, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10});
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  DestroyWindow(top);
}

TEST(WindowGeometry, MaximiseAndRestoreKeepTheNormalRectangle) {
  Recorder r;
  HWND w = MakeWindow(&r.handler, nullptr, WS_OVERLAPPEDWINDOW, {50, 60, 350, 260});
  SendMessageW(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(w));
  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ(rc.right - rc.left, GetSystemMetrics(SM_CXSCREEN));
  SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(w));
  GetWindowRect(w, &rc);
  EXPECT_EQ(rc.left, 50);
  EXPECT_EQ(rc.right, 350);
  SendMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(w));
  DestroyWindow(w);
}

TEST(WindowGeometry, EnableWindowReportsThePreviousState) {
  Recorder r;
  HWND w = MakeWindow(&r.handler);
  EXPECT_FALSE(EnableWindow(w, FALSE));
  EXPECT_FALSE(IsWindowEnabled(w));
  EXPECT_TRUE(r.Saw(WM_ENABLE));
  EXPECT_TRUE(EnableWindow(w, TRUE));
  EXPECT_TRUE(IsWindowEnabled(w));
  DestroyWindow(w);
}

TEST(WindowGeometry, TopmostWindowsStayAboveOthers) {
  Handler h;
  HWND a = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 10, 10});
  HWND b = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 10, 10});
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLongPtrW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongPtrW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(WindowText, SetAndGetFromOwnerAndOtherThreads) {
  Handler h;
  HWND w = MakeWindow(&h);
  EXPECT_TRUE(SetWindowTextW(w, L"Vantory-老师端"));
  wchar_t buffer[64];
  EXPECT_EQ(GetWindowTextW(w, buffer, 64), 11);
  EXPECT_EQ(std::wstring(buffer), L"Vantory-老师端");
  EXPECT_EQ(GetWindowTextW(w, buffer, 4), 3);  // truncated and terminated
  EXPECT_EQ(std::wstring(buffer), L"Van");
  std::thread([w] {
    wchar_t b[64];
    EXPECT_EQ(GetWindowTextW(w, b, 64), 11);
    EXPECT_EQ(GetWindowTextLengthW(w), 11);
  }).join();
  DestroyWindow(w);
}

TEST(WindowTree, FindWindowByClassAndTitle) {
  Handler h;
  HWND w = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 10, 10});
  SetWindowTextW(w, L"Find me");
  EXPECT_EQ(FindWindowW(L"vekotestwindow", L"Find me"), w);
  EXPECT_EQ(FindWindowW(nullptr, L"Find me"), w);
  EXPECT_EQ(FindWindowW(L"VekoTestWindow", L"Other"), nullptr);
  HWND messageOnly = MakeWindow(&h);
  SetWindowTextW(messageOnly, L"Hidden");
  EXPECT_EQ(FindWindowW(nullptr, L"Hidden"), nullptr);
  DestroyWindow(messageOnly);
  DestroyWindow(w);
  EXPECT_EQ(FindWindowW(nullptr, L"Find me"), nullptr);
}

TEST(Painting, InvalidateQueuesOnePaintUntilBeginPaint) {
  int paints = 0;
  RECT painted{};
  Handler h = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_PAINT) {
      ++paints;
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      painted = ps.rcPaint;
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  };
  HWND w = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 100, 100});
  RECT a{0, 0, 10, 10}, b{50, 50, 60, 70};
  InvalidateRect(w, &a, TRUE);
  InvalidateRect(w, &b, TRUE);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(painted.right, 60);
  EXPECT_EQ(painted.bottom, 70);
  DestroyWindow(w);
}

// ---- The backend seam -------------------------------------------------------------------------

struct FakeBackend : WindowBackend {
  std::mutex mutex;
  std::vector<std::pair<std::string, HWND>> calls;
  std::vector<DWORD> threads;
  void Note(const char* what, HWND h) {
    std::lock_guard lock(mutex);
    calls.emplace_back(what, h);
    threads.push_back(GetCurrentThreadId());
  }
  void WindowCreated(HWND h) override { Note("created", h); }
  void WindowDestroyed(HWND h) override { Note("destroyed", h); }
  void ShownChanged(HWND h, bool, int) override { Note("shown", h); }
  void GeometryChanged(HWND h, const RECT&) override { Note("geometry", h); }
  void TextChanged(HWND h, const std::wstring&) override { Note("text", h); }
  bool Has(const char* what, HWND h) {
    std::lock_guard lock(mutex);
    return std::find(calls.begin(), calls.end(), std::make_pair(std::string(what), h)) != calls.end();
  }
};

class BackendSeam : public ::testing::Test {
 protected:
  void SetUp() override { SetWindowBackend(&backend_); }
  void TearDown() override { SetWindowBackend(nullptr); }
  FakeBackend backend_;
};

TEST_F(BackendSeam, MessageOnlyWindowsNeverReachTheBackend) {
  Handler h;
  HWND messageOnly = MakeWindow(&h);
  HWND childOfIt = MakeWindow(&h, messageOnly, WS_CHILD | WS_VISIBLE, {0, 0, 5, 5});
  ASSERT_TRUE(childOfIt);
  SetWindowTextW(messageOnly, L"x");
  ShowWindow(messageOnly, SW_SHOW);
  DestroyWindow(messageOnly);
  EXPECT_FALSE(IsWindow(childOfIt));
  EXPECT_TRUE(backend_.calls.empty());
  HWND real = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 10, 10});
  SetWindowBackendData(real, &backend_);
  EXPECT_EQ(GetWindowBackendData(real), &backend_);
  ShowWindow(real, SW_SHOW);
  DestroyWindow(real);
  EXPECT_TRUE(backend_.Has("created", real));
  EXPECT_TRUE(backend_.Has("shown", real));
  EXPECT_TRUE(backend_.Has("destroyed", real));
}

TEST_F(BackendSeam, CallsFromAnotherThreadRunOnTheOwner) {
  Handler h;
  HWND w = MakeWindow(&h, nullptr, WS_POPUP, {0, 0, 10, 10});
  backend_.threads.clear();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    ShowWindow(w, SW_SHOW);
    SetWindowPos(w, nullptr, 5, 5, 20, 20, SWP_NOZORDER);
    SetWindowTextW(w, L"t");
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_TRUE(backend_.Has("shown", w));
  EXPECT_TRUE(backend_.Has("geometry", w));
  EXPECT_TRUE(backend_.Has("text", w));
  for (DWORD t : backend_.threads) EXPECT_EQ(t, GetCurrentThreadId());
  EXPECT_TRUE(IsWindowVisible(w));
  DestroyWindow(w);
}

// ---- Focus and activation ---------------------------------------------------------------------

TEST(Focus, SetFocusTellsBothWindows) {
  Recorder a, b;
  HWND wa = MakeWindow(&a.handler, nullptr, WS_POPUP, {0, 0, 10, 10});
  HWND wb = MakeWindow(&b.handler, nullptr, WS_POPUP, {0, 0, 10, 10});
  SetFocus(wa);
  a.messages.clear();
  EXPECT_EQ(SetFocus(wb), wa);
  EXPECT_EQ(GetFocus(), wb);
  EXPECT_TRUE(a.Saw(WM_KILLFOCUS));
  EXPECT_TRUE(b.Saw(WM_SETFOCUS));
  DestroyWindow(wb);
  EXPECT_EQ(GetFocus(), nullptr);
  DestroyWindow(wa);
}

TEST(HotKeys, ACombinationIsRegisteredOnce) {
  Handler h;
  HWND w = MakeWindow(&h);
  EXPECT_TRUE(RegisterHotKey(w, 1, MOD_CONTROL | MOD_ALT, 'A'));
  EXPECT_FALSE(RegisterHotKey(w, 2, MOD_CONTROL | MOD_ALT, 'A'));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
  EXPECT_TRUE(UnregisterHotKey(w, 1));
  EXPECT_FALSE(UnregisterHotKey(w, 1));
  EXPECT_TRUE(RegisterHotKey(w, 2, MOD_CONTROL | MOD_ALT, 'A'));
  DestroyWindow(w);  // drops its hot keys
  Handler h2;
  HWND w2 = MakeWindow(&h2);
  EXPECT_TRUE(RegisterHotKey(w2, 2, MOD_CONTROL | MOD_ALT, 'A'));
  DestroyWindow(w2);
}

TEST(KeyState, BackendStateIsReadBack) {
  SetBackendKeyState(VK_CONTROL, true, false);
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  SetBackendKeyState(VK_CONTROL, false, true);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 1);
  SetBackendKeyState(VK_CONTROL, false, false);
}

}  // namespace
