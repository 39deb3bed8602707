// The layers' worker thread: order, stopping, and the thread rules it checks.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "platform/av/TaskThread.h"
#include "platform/win32/ExceptionFilter.h"

namespace {

using veko::TaskThread;
using namespace std::chrono_literals;

TEST(TaskThreadTest, RunsTasksInPostOrderOnOneThreadOfItsOwn) {
  // Filled only by tasks on the worker and read here after Flush; the mutex covers both vectors
  // because the two threads share them.
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::mutex m;
  // Declared after everything its tasks capture by reference, so it is destroyed first, also when
  // an ASSERT leaves the test early.
  TaskThread thread;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(thread.Post([&, i] {
      std::lock_guard lock(m);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    }));
  }
  // Returns once the 100 tasks posted before it have run; without it the size check could see a
  // half-filled vector.
  ASSERT_TRUE(thread.Flush());
  std::lock_guard lock(m);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  for (const auto& id : threads) EXPECT_EQ(id, threads.front());
  // A Post that ran its task inline would pass the order check but fail here.
  EXPECT_NE(threads.front(), std::this_thread::get_id());
}

TEST(TaskThreadTest, StopRunsWhatWasAcceptedAndRefusesTheRest) {
  std::atomic<int> ran{0};
  TaskThread thread;
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  // Holds the worker at the gate, so the ten increments are still queued when Stop is called and
  // Stop has real work to wait for.
  thread.Post([open] { open.wait(); });
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(thread.Post([&] { ++ran; }));
  // Stop blocks this thread until the queue has run, so another thread has to open the gate;
  // opening it only after Stop would hang the test.
  std::thread opener([&] {
    std::this_thread::sleep_for(20ms);
    gate.set_value();
  });
  ASSERT_TRUE(thread.Stop());
  opener.join();
  EXPECT_EQ(ran.load(), 10) << "every accepted task runs before Stop returns";
  EXPECT_FALSE(thread.Post([&] { ++ran; })) << "false: it will never run";
  EXPECT_TRUE(thread.Stop()) << "a second stop is harmless";
  EXPECT_EQ(ran.load(), 10);
}

// A task that destroys the object owning its thread: the queue behind it still runs, inside the
// destructor, and nothing of the freed object is touched once the task returns.
TEST(TaskThreadTest, DestroyedFromOneOfItsOwnTasks) {
  struct Owner {
    std::vector<int> log;
    TaskThread thread;  // last: goes first
  };
  // On the heap because the second task deletes it while running on the thread that it owns.
  auto* owner = new Owner;
  std::promise<std::vector<int>> result;
  std::vector<int>* log = &owner->log;
  owner->thread.Post([log] { log->push_back(1); });
  owner->thread.Post([owner, &result] {
    owner->thread.Post([log = &owner->log] { log->push_back(3); });  // queued behind this task
    owner->log.push_back(2);
    std::vector<int>* seen = &owner->log;
    owner->thread.Stop();  // runs task 3 now, on this thread
    // The log lives inside the owner, so its contents are copied out before the delete; after that
    // only this copy and the promise on the test's stack are used.
    const std::vector<int> copy = *seen;
    delete owner;
    result.set_value(copy);
  });
  auto future = result.get_future();
  // The time limit turns a deadlock in Stop or in the destructor into a failure instead of a hang.
  ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(future.get(), (std::vector<int>{1, 2, 3}));
}

TEST(TaskThreadTest, DestructorOnItsOwnThreadDoesNotEndTheProcess) {
  auto* thread = new TaskThread;
  std::promise<void> done;
  // The promise is set after the delete, so a ready future proves that the destructor returned to
  // the task that called it.
  thread->Post([thread, &done] {
    delete thread;
    done.set_value();
  });
  EXPECT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
}

TEST(TaskThreadTest, StopFromAThreadThatDoesNotOwnItIsRefused) {
  TaskThread thread;
  bool refused = false;
  // The other tests stop the thread from the one that created it or from one of its own tasks;
  // this is neither, so Stop answers false and leaves the queue running. The plain bool is read
  // only after the join.
  std::thread other([&] { refused = !thread.Stop(); });
  other.join();
  EXPECT_TRUE(refused);
  std::atomic<bool> ran{false};
  EXPECT_TRUE(thread.Post([&] { ran = true; })) << "still running";
  EXPECT_TRUE(thread.Flush());
  EXPECT_TRUE(ran.load());
}

TEST(TaskThreadTest, FlushWaitsForEarlierTasksAndRefusesOnItsOwnThread) {
  TaskThread thread;
  std::atomic<bool> slow_done{false};
  thread.Post([&] {
    std::this_thread::sleep_for(30ms);
    slow_done = true;
  });
  EXPECT_TRUE(thread.Flush());
  EXPECT_TRUE(slow_done.load());
  std::promise<bool> inside;
  // Flush called from a task can't wait for the queue that this very task is holding up, so it has
  // to answer false at once.
  thread.Post([&] { inside.set_value(thread.Flush()); });
  EXPECT_FALSE(inside.get_future().get()) << "it would wait for itself";
}

TEST(TaskThreadTest, DelayedTasksRunWhenDueAndAreDroppedAtStop) {
  std::vector<int> order;
  std::mutex m;
  auto record = [&](int i) {
    std::lock_guard lock(m);
    order.push_back(i);
  };
  // The capture of the ten-minute task takes over the only strong reference, so the weak pointer
  // expires exactly when that task's closure is destroyed.
  auto never = std::make_shared<int>(0);
  std::weak_ptr<int> never_watch = never;
  // Taken before the thread exists, so the measured delay can't come out shorter than the real
  // one.
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration late_ran_after{};
  {
    // Tasks are posted in the order 60 ms, 20 ms, now and ten minutes, so the expected 1, 2, 3 can
    // come only from due times. The sleep lets the first three run; leaving the block destroys the
    // thread with the fourth still waiting.
    TaskThread thread;
    thread.PostDelayed(60ms, [&] {
      record(3);
      late_ran_after = std::chrono::steady_clock::now() - start;
    });
    thread.PostDelayed(20ms, [&] { record(2); });
    thread.Post([&] { record(1); });
    thread.PostDelayed(10min, [&, never = std::move(never)] { record(99); });
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_GE(late_ran_after, 60ms);
  EXPECT_TRUE(never_watch.expired()) << "a task not due at stop is dropped, its captures freed";
}

TEST(TaskThreadTest, StartHookRunsFirstOnTheThreadAndCanGiveItAnAlternateSignalStack) {
  TaskThread thread(&UseAlternateSignalStack);
  std::promise<bool> has_stack;
  thread.Post([&] {
    stack_t current{};
    // With a null first argument sigaltstack only reports the current setting. That setting
    // belongs to the calling thread, so the question has to be asked from a task on the worker.
    has_stack.set_value(sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE));
  });
  EXPECT_TRUE(has_stack.get_future().get());
}

}  // namespace
