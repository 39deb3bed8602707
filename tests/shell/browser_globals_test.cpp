#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shell/browser/BrowserGlobals.h"

namespace {

// Enough of a browser to be held and counted.
class FakeBrowser : public CefBrowser {
 public:
  explicit FakeBrowser(std::atomic<int>* deleted) : deleted_(deleted) {}
  ~FakeBrowser() override { ++*deleted_; }
  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  CefRefPtr<CefFrame> GetMainFrame() override { return nullptr; }
  CefRefPtr<CefFrame> GetFocusedFrame() override { return nullptr; }
  int GetIdentifier() override { return 7; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == this; }
  bool IsLoading() override { return false; }
  bool CanGoBack() override { return false; }
  bool CanGoForward() override { return false; }
  void GoBack() override {}
  void GoForward() override {}
  void Reload() override {}
  void ReloadIgnoreCache() override {}
  void StopLoad() override {}
  bool IsPopup() override { return false; }
  bool HasDocument() override { return false; }
  bool SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage>) override { return false; }

 private:
  std::atomic<int>* deleted_;
  IMPLEMENT_REFCOUNTING(FakeBrowser);
};

TEST(BrowserGlobals, StartEmpty) {
  EXPECT_FALSE(g_browser);
  EXPECT_EQ(g_browserWindow, nullptr);
}

// One thread replaces the browser while another calls through it; each call keeps its browser.
TEST(BrowserGlobals, ReadersKeepTheBrowserTheyGotWhileItIsReplaced) {
  std::atomic<int> deleted{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) g_browser = new FakeBrowser(&deleted);
    stop = true;
  });
  int calls = 0;
  while (!stop) {
    if (g_browser) {
      EXPECT_EQ(g_browser->GetIdentifier(), 7);
      ++calls;
    }
  }
  writer.join();
  g_browser = nullptr;
  EXPECT_EQ(deleted.load(), 2000);
  EXPECT_FALSE(g_browser);
}

}  // namespace
