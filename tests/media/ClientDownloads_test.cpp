/*
 * Downloads a generated file from a loopback server through the shared download thread and checks
 * what each window and the user manager get to know. Start ties the thread to the two windows, and
 * AddTask then queues the file. Progress goes to the dialog, a close command to the main window,
 * and the finished flag is set last, so the checks wait in that order.
 */
#include "media/ClientDownloads.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/net/HttpDownloadThread.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/fixtures/MessageRecorderWindow.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

TEST(ClientDownloads, AQueuedFileReportsToTheDialogClosesTheMainWindowAndMarksTheLesson) {
  vekotest::LoopbackHttpServer server;
  server.Set("/VekoSetup.pkg", vekotest::HttpReply::Generated(3 * 1024 * 1024, 64 * 1024));
  vekotest::MessageRecorderWindow mainWindow, updateDialog;
  const fs::path target = fs::temp_directory_path() / ("veko_client_download_" + std::to_string(::getpid()));
  // The flag is global, so a value left by an earlier test could satisfy the final check.
  g_userManager.SetDownloadFinished(false);

  ASSERT_TRUE(ClientDownloads::Start(mainWindow.Handle(), updateDialog.Handle()));
  EXPECT_TRUE(g_downloadThread.IsRunning());
  g_downloadThread.AddTask(DownloadTask::Make(server.Url("/VekoSetup.pkg"), target.string()));

  ASSERT_TRUE(mainWindow.WaitFor(WM_SYSCOMMAND, 10s));
  EXPECT_EQ(mainWindow.Values(WM_SYSCOMMAND), std::vector<WPARAM>{SC_CLOSE});
  const auto percents = updateDialog.Values(WM_CLASS_UPDATE_PROGRESS);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100u);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  // The flag may still be unset when the close message is seen, so it is polled for up to 200 × 5
  // ms, one second.
  for (int i = 0; i < 200 && !g_userManager.GetDownloadFinished(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(g_userManager.GetDownloadFinished()) << "after the close was handled";
  EXPECT_EQ(fs::file_size(target), 3u * 1024 * 1024);

  g_downloadThread.Stop();
  fs::remove(target);
}

}  // namespace
