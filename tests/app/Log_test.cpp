#include "app/Log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// The program folder is decided once per process, so all tests of this program share one.
fs::path g_folder;

std::atomic<long long> g_fakeMs{0};
system_clock::time_point FakeClock() { return system_clock::time_point(milliseconds(g_fakeMs.load())); }

// Milliseconds since the epoch of a UTC calendar time.
long long At(int y, int mo, int d, int h, int mi, int s, int ms) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<long long>(::timegm(&tm)) * 1000 + ms;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0, crlf;
  while ((crlf = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, crlf - start));
    start = crlf + 2;
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

class LogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_folder = fs::temp_directory_path() / ("log_test_" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    ::setenv("VEKO_PROGRAM_FOLDER", (g_folder.string() + "/").c_str(), 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  static void TearDownTestSuite() { fs::remove_all(g_folder); }

  void SetUp() override {
    fs::remove_all(g_folder / "log");
    ResetLogStartStampForTesting();
    SetLogClockForTesting(&FakeClock);
  }
  void TearDown() override { SetLogClockForTesting(nullptr); }
};

TEST_F(LogTest, LineFormatPathAndUtf8) {
  g_fakeMs = At(2016, 8, 5, 9, 3, 7, 42);
  ASSERT_EQ(WriteLog(L"------------ExeBegin----------- 老师端", 1), 1);
  fs::path file = g_folder / "log/20160805/1_LogFile20160805090307.txt";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(ReadAll(file), "[2016-08-05 09:03:07:042]\t------------ExeBegin----------- \xE8\x80\x81\xE5\xB8\x88\xE7\xAB\xAF\r\n");
}

TEST_F(LogTest, FlagTwoThenOneMakesOneLineWithTwoStamps) {
  g_fakeMs = At(2016, 8, 5, 9, 3, 7, 999);
  WriteLog(L"send:", 2);
  g_fakeMs = At(2016, 8, 5, 9, 3, 8, 0);
  WriteLog(L"ok", 1);
  WriteLog(nullptr, 1);
  auto lines = SplitLines(ReadAll(g_folder / "log/20160805/1_LogFile20160805090307.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[2016-08-05 09:03:07:999]\tsend:[2016-08-05 09:03:08:000]\tok");
  EXPECT_EQ(lines[1], "[2016-08-05 09:03:08:000]\t");
}

TEST_F(LogTest, StartStampSurvivesMidnightWhileTheDayFolderChanges) {
  g_fakeMs = At(2016, 12, 31, 23, 59, 59, 500);
  ASSERT_EQ(WriteLog(L"before", 1), 1);
  g_fakeMs = At(2017, 1, 1, 0, 0, 1, 0);
  ASSERT_EQ(WriteLog(L"after", 1), 1);  // the new day folder is created on the way
  EXPECT_EQ(ReadAll(g_folder / "log/20161231/1_LogFile20161231235959.txt"), "[2016-12-31 23:59:59:500]\tbefore\r\n");
  EXPECT_EQ(ReadAll(g_folder / "log/20170101/1_LogFile20170101235959.txt"), "[2017-01-01 00:00:01:000]\tafter\r\n");

  std::wstring name;
  MakeLogFileName(name, L"day");
  EXPECT_EQ(name, L"day/1_LogFile20170101235959.txt");
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 8, kLines = 300;
  g_fakeMs = At(2020, 2, 29, 12, 0, 0, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        std::wstring text = L"thread " + std::to_wstring(t) + L" line " + std::to_wstring(i) + L" " +
                            std::wstring(static_cast<std::size_t>(50 + i % 200), L'x');
        WriteLog(text.c_str(), 1);
      }
    });
  for (auto& th : threads) th.join();
  auto lines = SplitLines(ReadAll(g_folder / "log/20200229/1_LogFile20200229120000.txt"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  const std::regex whole(R"(\[2020-02-29 12:00:00:000\]\tthread \d line \d+ x+)");
  for (const auto& l : lines) ASSERT_TRUE(std::regex_match(l, whole)) << l;
}

TEST_F(LogTest, TwoProcessesAppendToTheSameFile) {
  constexpr int kLines = 400;
  g_fakeMs = At(2021, 6, 1, 8, 0, 0, 0);
  ASSERT_EQ(WriteLog(L"parent", 1), 1);  // both children inherit this start stamp
  std::vector<pid_t> children;
  for (int c = 0; c < 2; ++c) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::wstring text = L"child " + std::to_wstring(c) + L" " + std::wstring(3000, L'y');
      int written = 0;
      for (int i = 0; i < kLines; ++i) written += WriteLog(text.c_str(), 1);
      ::_exit(written == kLines ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto lines = SplitLines(ReadAll(g_folder / "log/20210601/1_LogFile20210601080000.txt"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + 2 * kLines));
  int perChild[2] = {0, 0};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    ASSERT_EQ(l.size(), std::string("[2021-06-01 08:00:00:000]\tchild 0 ").size() + 3000) << i;
    ASSERT_EQ(l.find_first_not_of('y', l.size() - 3000), std::string::npos) << i;
    ++perChild[l[32] - '0'];
  }
  EXPECT_EQ(perChild[0], kLines);
  EXPECT_EQ(perChild[1], kLines);
}

TEST_F(LogTest, UnwritableFolderLosesTheLineAndSaysSo) {
  g_fakeMs = At(2016, 8, 5, 9, 3, 7, 0);
  fs::create_directories(g_folder / "log");
  std::ofstream(g_folder / "log/20160805") << "a file where the day folder belongs";
  EXPECT_EQ(WriteLog(L"lost", 1), 0);
}

}  // namespace
