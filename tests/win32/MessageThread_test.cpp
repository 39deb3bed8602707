#include "platform/win32/MessageThread.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/synchapi.h"

TEST(MessageThread, TakesPostsAtOnceAndHandlesAllQueuedOnesBeforeItEnds) {
  std::vector<WPARAM> seen;
  DWORD handlerThread = 0;
  {
    CMessageThread thread([&](const MSG& msg) {
      handlerThread = GetCurrentThreadId();
      seen.push_back(msg.wParam);
    });
    ASSERT_NE(thread.ThreadId(), 0u);
    for (WPARAM i = 1; i <= 100; ++i) ASSERT_TRUE(PostThreadMessageW(thread.ThreadId(), WM_USER, i, 0));
  }  // the destructor joins after the queued messages
  ASSERT_EQ(seen.size(), 100u);
  for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i + 1);
  EXPECT_NE(handlerThread, GetCurrentThreadId());
}
