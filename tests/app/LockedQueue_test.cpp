#include "app/LockedQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(LockedQueueTest, PopOnEmptyQueueLeavesTheRecordAlone) {
  LockedQueue<std::string> q;
  std::string out = "untouched";
  EXPECT_TRUE(q.Empty());
  EXPECT_FALSE(q.Pop(out));
  EXPECT_EQ(out, "untouched");
}

TEST(LockedQueueTest, FirstInFirstOut) {
  LockedQueue<std::string> q;
  EXPECT_EQ(q.Push("A"), 1);
  EXPECT_EQ(q.Push("B"), 1);
  EXPECT_FALSE(q.Empty());
  EXPECT_EQ(q.Size(), 2u);
  std::string out;
  ASSERT_TRUE(q.Pop(out));
  EXPECT_EQ(out, "A");
  ASSERT_TRUE(q.Pop(out));
  EXPECT_EQ(out, "B");
  EXPECT_FALSE(q.Pop(out));
  EXPECT_EQ(out, "B");
}

// Every element arrives exactly once and each producer's elements keep their order.
TEST(LockedQueueTest, ManyProducersAndConsumersKeepEachProducersOrder) {
  constexpr int kProducers = 4, kConsumers = 3, kEach = 2000;
  LockedQueue<std::pair<int, int>> q;
  std::atomic<int> producersLeft{kProducers};
  std::vector<std::vector<std::pair<int, int>>> seen(kConsumers);
  std::vector<std::thread> threads;
  for (int p = 0; p < kProducers; ++p)
    threads.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) q.Push({p, i});
      --producersLeft;
    });
  for (int c = 0; c < kConsumers; ++c)
    threads.emplace_back([&, c] {
      std::pair<int, int> item;
      for (;;) {
        if (q.Pop(item)) {
          seen[c].push_back(item);
        } else if (producersLeft == 0 && q.Empty()) {
          break;
        } else {
          std::this_thread::yield();
        }
      }
    });
  for (auto& t : threads) t.join();

  std::vector<int> count(kProducers, 0);
  for (const auto& consumer : seen) {
    std::vector<int> last(kProducers, -1);
    for (auto [p, i] : consumer) {
      EXPECT_GT(i, last[p]) << "producer " << p;
      last[p] = i;
      ++count[p];
    }
  }
  for (int p = 0; p < kProducers; ++p) EXPECT_EQ(count[p], kEach);
}

}  // namespace
