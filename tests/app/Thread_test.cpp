#include "app/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using namespace std::chrono_literals;

// Counts its workers; each one sleeps in slices of the given length until stopped.
class SleepyThread : public CThread {
 public:
  explicit SleepyThread(DWORD sliceMs) : m_sliceMs(sliceMs) {}
  ~SleepyThread() override { Stop(); }

  void Run() override {
    int now = ++m_active;
    if (now > m_maxActive) m_maxActive = now;
    ++m_runs;
    while (IsRunning()) SleepFor(m_sliceMs);
    --m_active;
  }

  DWORD m_sliceMs;
  std::atomic<int> m_runs{0};
  std::atomic<int> m_active{0};
  std::atomic<int> m_maxActive{0};
};

TEST(CThreadTest, NeverStartedObjectIsInert) {
  SleepyThread t(10);
  EXPECT_FALSE(t.IsRunning());
  t.Stop();  // nothing to stop
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(t.SetPriority(CThread::kPriorityHighest));
  EXPECT_EQ(t.GetPriority(), CThread::kPriorityErrorReturn);
  EXPECT_EQ(t.m_runs, 0);
}

TEST(CThreadTest, StartTwiceCreatesOneWorker) {
  SleepyThread t(10);
  EXPECT_TRUE(t.Start());
  EXPECT_TRUE(t.Start());
  EXPECT_TRUE(t.IsRunning());
  EXPECT_TRUE(t.SetPriority(CThread::kPriorityLowest));
  EXPECT_EQ(t.GetPriority(), CThread::kPriorityLowest);
  t.Stop();
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.m_runs, 1);
  EXPECT_EQ(t.m_active, 0);  // Stop returned after the worker ended
}

TEST(CThreadTest, StopWakesAWorkerInALongSleep) {
  SleepyThread t(60000);
  ASSERT_TRUE(t.Start());
  std::this_thread::sleep_for(20ms);
  auto begin = std::chrono::steady_clock::now();
  t.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
  EXPECT_EQ(t.m_active, 0);
}

TEST(CThreadTest, StartAfterStopNeverRunsTwoWorkers) {
  SleepyThread t(1);
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(t.Start());
    t.Stop();
  }
  EXPECT_EQ(t.m_runs, 30);
  EXPECT_EQ(t.m_maxActive, 1);
}

// A worker that ends itself with Stop; the owner's next Stop, Start or destructor joins it.
class SelfStoppingThread : public CThread {
 public:
  ~SelfStoppingThread() override { Stop(); }
  void Run() override {
    ++m_runs;
    Stop();
  }
  std::atomic<int> m_runs{0};
};

TEST(CThreadTest, StopFromInsideTheWorkerDoesNotDeadlock) {
  SelfStoppingThread t;
  ASSERT_TRUE(t.Start());
  while (t.IsRunning()) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(t.Start());  // joins the ended worker first
  t.Stop();
  EXPECT_EQ(t.m_runs, 2);
}

// Its Run touches only the base (no member of its own), so the base destructor alone may stop it.
class BaseOnlyThread : public CThread {
 public:
  BaseOnlyThread(std::atomic<bool>* started, std::atomic<bool>* ended) : m_started(started), m_ended(ended) {}
  void Run() override {
    std::atomic<bool>* ended = m_ended;
    m_started->store(true);
    while (SleepFor(60000)) {
    }
    ended->store(true);
  }
  std::atomic<bool>* m_started;
  std::atomic<bool>* m_ended;
};

TEST(CThreadTest, DestructorStopsAndJoinsTheWorker) {
  std::atomic<bool> started{false}, ended{false};
  {
    BaseOnlyThread t(&started, &ended);
    ASSERT_TRUE(t.Start());
    while (!started) std::this_thread::sleep_for(1ms);  // Run is entered before the object goes
  }
  EXPECT_TRUE(ended);
}

}  // namespace
