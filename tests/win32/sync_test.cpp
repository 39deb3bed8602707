#include "platform/win32/windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));  // the owner enters again
  std::atomic<BOOL> other{TRUE};
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(other);
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  std::thread([&] {
    other = TryEnterCriticalSection(&cs);
    if (other) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_TRUE(other);
  DeleteCriticalSection(&cs);
}

TEST(CriticalSection, MfcLocksCountUnderContention) {
  CCriticalSection section;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        CSingleLock lock(&section, TRUE);
        ++counter;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

TEST(Events, AutoResetReleasesOneWaitManualResetStaysSet) {
  HANDLE automatic = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  SetEvent(automatic);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  const HANDLE both[] = {automatic, manual};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 20), WAIT_TIMEOUT);
  std::thread([&] { SetEvent(manual); }).join();
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  EXPECT_TRUE(CloseHandle(automatic));
  EXPECT_TRUE(CloseHandle(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
}

TEST(Threads, CreateThreadRunsWaitsAndKeepsTheExitCode) {
  static std::atomic<DWORD> seenId{0};
  DWORD id = 0;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        seenId = GetCurrentThreadId();
        return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
      },
      reinterpret_cast<LPVOID>(41), 0, &id);
  ASSERT_TRUE(t);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 41u);
  EXPECT_EQ(seenId.load(), id);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_HIGHEST);
  CloseHandle(t);
}

TEST(Atoms, GlobalAtomsAreCountedAndCaseInsensitive) {
  const ATOM a = GlobalAddAtomW(L"VekoHotKeyAtom");
  ASSERT_GE(a, 0xC000);
  EXPECT_EQ(GlobalAddAtomW(L"vekohotkeyatom"), a);
  EXPECT_EQ(GlobalFindAtomW(L"VEKOHOTKEYATOM"), a);
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomW(L"VekoHotKeyAtom"), a);  // one reference left
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomW(L"VekoHotKeyAtom"), 0);
  EXPECT_EQ(GlobalDeleteAtom(a), a);  // unknown now
  EXPECT_EQ(GlobalAddAtomW(L"#123"), 123);
  wchar_t name[32];
  EXPECT_EQ(GlobalGetAtomNameW(123, name, 32), 4u);
  EXPECT_EQ(std::wstring(name), L"#123");
}

TEST(DebugOutput, WrittenToStderrOnlyWhenSwitchedOn) {
  SetDebugOutputEnabled(false);
  testing::internal::CaptureStderr();
  OutputDebugStringW(L"hidden\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  SetDebugOutputEnabled(true);
  testing::internal::CaptureStderr();
  OutputDebugStringW(L"课堂 shown\n");
  OutputDebugStringA("narrow\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "课堂 shown\nnarrow\n");
  SetDebugOutputEnabled(false);
}

TEST(Time, LocalAndSystemTimeAreSane) {
  SYSTEMTIME utc, local;
  GetSystemTime(&utc);
  GetLocalTime(&local);
  EXPECT_GE(utc.wYear, 2024);
  EXPECT_GE(utc.wMonth, 1);
  EXPECT_LE(utc.wMonth, 12);
  EXPECT_LT(utc.wMilliseconds, 1000);
  EXPECT_LE(local.wHour, 23);
  const DWORD before = GetTickCount();
  Sleep(20);
  EXPECT_GE(GetTickCount() - before, 20u);
}

}  // namespace
