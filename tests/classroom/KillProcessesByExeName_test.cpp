// Ending processes by file name ends only the ones this client started: a process of the same
// name that somebody else started lives on.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "classroom/CMainWindow.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/synchapi.h"

extern char** environ;

namespace {

bool Alive(pid_t pid) { return kill(pid, 0) == 0; }

}  // namespace

TEST(KillProcessesByExeName, EndsOnlyTheClientsOwnChildrenOfThatName) {
  // A decoy of the same name, not started through the client.
  pid_t decoy = 0;
  char sleepPath[] = "/bin/sleep";
  char seconds[] = "30";
  char* argv[] = {sleepPath, seconds, nullptr};
  ASSERT_EQ(0, posix_spawn(&decoy, sleepPath, nullptr, nullptr, argv, environ));

  wchar_t commandLine[] = L"/bin/sleep 30";
  PROCESS_INFORMATION ours{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &ours));

  EXPECT_EQ(-1, CMainWindow::KillProcessesByExeName(nullptr));
  EXPECT_EQ(0, CMainWindow::KillProcessesByExeName(L"Sleep")) << "names compare case-sensitively";
  EXPECT_EQ(0, CMainWindow::KillProcessesByExeName(L"VekoImageView.exe"));
  EXPECT_EQ(1, CMainWindow::KillProcessesByExeName(L"sleep"));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ours.hProcess, 5000));
  EXPECT_TRUE(Alive(decoy));
  // Once reaped it is no longer ours to end.
  for (int i = 0; i < 100 && CMainWindow::KillProcessesByExeName(L"sleep") != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(0, CMainWindow::KillProcessesByExeName(L"sleep"));
  EXPECT_TRUE(Alive(decoy));

  CloseHandle(ours.hProcess);
  CloseHandle(ours.hThread);
  kill(decoy, SIGKILL);
  waitpid(decoy, nullptr, 0);
}

TEST(EnumAudioEndpoints, StartsWithTheChoicesThatAreNoDevice) {
  std::vector<AudioEndpointEntry> list;
  CMainWindow::EnumAudioEndpoints(list, 0, true, true);
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(L"Disable", list[0].id);
  EXPECT_EQ(L"Disable", list[0].name);
  EXPECT_EQ(L"Default", list[1].id);
  std::vector<AudioEndpointEntry> capture;
  CMainWindow::EnumAudioEndpoints(capture, 1, true, false);
  ASSERT_FALSE(capture.empty());
  EXPECT_EQ(L"Default", capture[0].id);
  for (const auto& entry : capture) EXPECT_NE(L"default", entry.id) << "ALSA's default is the Default entry";
}
