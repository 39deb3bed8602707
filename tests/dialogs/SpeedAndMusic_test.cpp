// The speed popup's measuring threads and labels, and the music buttons without a room, on a
// classroom window.
#include <cmath>
#include <limits>
#include <string>

#include "app/Globals.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/MainWindowTimerIds.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

using dialogtest::Find;

class SpeedAndMusicTest : public dialogtest::DialogTest {};

TEST_F(SpeedAndMusicTest, TheMeasuringThreadsRunWithTheWindowEndWithTheLessonAndStartAgain) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(g_classroomThreads.IsRunning("up-speed"));
  EXPECT_TRUE(g_classroomThreads.IsRunning("down-speed"));
  // The speed threads must end within five seconds of being asked. Their exit codes tell the two
  // apart: 10005 for up and 10004 for down.
  ASSERT_TRUE(g_classroomThreads.StopAll(std::chrono::seconds(5)));
  EXPECT_EQ(g_classroomThreads.ExitCode("up-speed"), 10005);
  EXPECT_EQ(g_classroomThreads.ExitCode("down-speed"), 10004);
  // Stopped threads do not bar a new start under the same names, so a further lesson can measure
  // again.
  window->m_wlanSpeedDlg.StartMeasuring();
  EXPECT_TRUE(g_speedThreadsRunning);
  EXPECT_TRUE(g_classroomThreads.IsRunning("up-speed"));
  EXPECT_TRUE(g_classroomThreads.IsRunning("down-speed"));
}

TEST_F(SpeedAndMusicTest, TheSpeedTimerWritesTheRatesAndDashesForNoMeasure) {
  CMainWindow* window = OpenClassroom(3);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(g_classroomThreads.StopAll(std::chrono::seconds(5)));  // the rates are the test's now
  // The timer only formats these two globals: a number becomes a rate with one decimal, while NaN
  // stands for no measurement and becomes dashes, which keeps it apart from a true 0.0.
  g_upSpeedKB = 1024.0;
  g_downSpeedKB = std::numeric_limits<double>::quiet_NaN();
  Tick(MainWindowTimer::kSpeedTexts);
  EXPECT_EQ(static_cast<const wchar_t*>(window->m_wlanSpeedDlg.upSpeedLabel->GetText()), std::wstring(L"1024.0KB/s"));
  EXPECT_EQ(static_cast<const wchar_t*>(window->m_wlanSpeedDlg.downSpeedLabel->GetText()), std::wstring(L"--"));
  // The rates are globals, so the NaN is cleared before it can reach another test.
  g_upSpeedKB = 0.0;
  g_downSpeedKB = 0.0;

  const HWND popup = window->m_wlanSpeedDlg.GetHWND();
  ::ShowWindow(popup, SW_SHOW);
  ::SendMessageW(popup, WM_CLOSE, 0, 0);
  // Closing is ignored; the popup goes away only when the mouse leaves it.
  EXPECT_TRUE(dialogtest::IsShown(popup));
  ::SendMessageW(popup, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(dialogtest::IsShown(popup));
}

TEST_F(SpeedAndMusicTest, MusicThatCannotStartLeavesTheButtonsAndSaysWhy) {
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  // No room has been entered, so neither item can start music. Both must leave the play button in
  // place and the playing flag off.
  for (auto item : {&CMainWindow::OnMenuSysMix, &CMainWindow::OnMenuKuGou}) (window->*item)();
  EXPECT_FALSE(window->m_musicPlaying);
  EXPECT_TRUE(window->Ui().btnPlayMusic->IsVisible());
  EXPECT_FALSE(window->Ui().btnStopPlayMusic->IsVisible());
  // Each item logs under its own name, so both lines are looked for; one alone would not show that
  // the other reported its failure.
  const auto log = mainwindowtest::OwnLogLines();
  EXPECT_TRUE(mainwindowtest::LogHas(log, "Menu_SysMix: play music Erro Code："));
  EXPECT_TRUE(mainwindowtest::LogHas(log, "Menu_KuGou: play music Erro Code："));
}

TEST_F(SpeedAndMusicTest, ThePlayersComeFromTheSettings) {
  const std::string program = dialogtest::ProgramFolder() + "fakeplayer";
  // One player gets a real executable file and the other a path that does not exist, so only the
  // first may be counted.
  std::ofstream(program) << "#!/bin/sh\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // The settings are appended, to keep what the fixture wrote, and before the window opens,
  // because the player list is already expected right after that.
  std::ofstream(dialogtest::ProgramFolder() + "config/config.ini", std::ios::app)
      << "[MusicPlayers]\nQQMusic=" << program << "\n多米音乐=" << program << ".missing\n";
  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_playerCount, 1);
  // Each player has a fixed slot instead of the next free one: the only player found sits at 1,
  // and slot 4 stays empty.
  EXPECT_EQ(window->m_playerPaths[1], std::wstring(program.begin(), program.end()));
  EXPECT_EQ(window->m_playerPaths[4], L"");
}

}  // namespace
