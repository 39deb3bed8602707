#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shell/browser/BrowserGlobals.h"
#include "tests/shell/FakeBrowser.h"

namespace {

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
