/*
 * Runs the downloader against a loopback server with scripted replies and checks three results
 * together: the file on disk, the number of attempts and the window messages sent on the way. The
 * fixture connects the downloader to a recorder window before each test; a test then sets the
 * replies, calls Download and reads back the file, the recorded messages and the server's list of
 * requests. Messages and request counts add up over all the downloads of one test, so checks on
 * them cover everything since its start.
 */
#include "app/net/CurlDownloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/fixtures/MessageRecorderWindow.h"

using namespace std::chrono_literals;
using vekotest::HttpReply;
using vekotest::LoopbackHttpServer;
using vekotest::MessageRecorderWindow;
namespace fs = std::filesystem;

namespace {

// Progress and completion need different ids, because the recorder's Values picks messages by id.
constexpr UINT kProgress = WM_USER + 1936;  // the updater's id is 2336
constexpr UINT kDone = WM_USER + 1937;

// Built from the same per-position bytes as the server's pattern, so a lost, repeated or shifted
// block can show up in a comparison that a constant fill would pass.
std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = LoopbackHttpServer::PatternByte(i);
  return s;
}

// A file that cannot be opened reads as empty text, so a test that expects an empty file must
// check for its existence as well.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class CurlDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veko_download_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    downloader_.SetProgressTarget(window_.Handle(), kProgress);
    // The last two arguments come back as wParam and lParam of the completion message, where the
    // success test looks for them.
    downloader_.SetCompletionTarget(window_.Handle(), kDone, 0xF060, 7);
  }
  void TearDown() override { fs::remove_all(folder_); }

  bool Download(const std::string& url) { return downloader_.Download(url.c_str(), Target().c_str()); }
  std::string Target() const { return (folder_ / "VekoClient1.2.3.4.exe").string(); }
  // Looks for a leftover under the target's name with .part added; neither a finished nor a failed
  // download may leave one.
  bool PartLeft() const { return fs::exists(Target() + ".part"); }

  fs::path folder_;
  LoopbackHttpServer server_;
  MessageRecorderWindow window_;
  CurlDownloader downloader_;
};

}  // namespace

// The steps run in order on one downloader, which remembers the last percent sent. 125 of 1000
// gives 12, cut down from 12.5; 129 is still 12, so nothing is sent; 130 gives 13; falling back to
// 120 sends nothing. An answer of -1 means that no message is due.
TEST(DownloadProgress, SendsEachWholePercentOnceRisingAndNothingWhileTheTotalIsUnknown) {
  CurlDownloader d;
  struct Step {
    std::int64_t total, now;
    int sent;
  } steps[] = {
      {0, 0, -1},       {0, 500, -1},     {1000, 0, -1},    {1000, 125, 12}, {1000, 129, -1},
      {1000, 130, 13},  {1000, 120, -1},  {1000, 999, 99},  {1000, 1000, -1},  // 100 waits for the file
  };
  for (const auto& s : steps) EXPECT_EQ(d.NextProgress(s.total, s.now), s.sent) << s.total << " " << s.now;
  // Sizes beyond 32 bits.
  EXPECT_EQ(CurlDownloader::Percent(5'000'000'000LL, 4'000'000'000LL), 80);
  // The division rounds down, so a single missing byte keeps the figure at 99.
  EXPECT_EQ(CurlDownloader::Percent(3'000'000'000LL, 2'999'999'999LL), 99);
  EXPECT_EQ(CurlDownloader::Percent(0, 10), -1);
}

TEST_F(CurlDownloaderTest, SuccessWritesTheFileWithRisingProgressThenCompletes) {
  std::string body = Pattern(200 * 1024);
  // 200 KiB in pieces of 8 KiB makes 25 pieces of 4 percent each, and the delay between them lets
  // several progress messages appear.
  server_.Set("/setup.exe", HttpReply::Slow(body, 8 * 1024, 2ms));
  { std::ofstream(Target()) << "old installer"; }

  ASSERT_TRUE(Download(server_.Url("/setup.exe")));
  EXPECT_EQ(downloader_.Attempts(), 1);
  EXPECT_EQ(ReadFile(Target()), body);
  EXPECT_FALSE(PartLeft());

  auto messages = window_.Messages();
  ASSERT_GE(messages.size(), 3u);
  // The completion is the last message, so whoever receives it has already been told 100 percent.
  EXPECT_EQ(messages.back().message, kDone);
  EXPECT_EQ(messages.back().wParam, 0xF060u);
  EXPECT_EQ(messages.back().lParam, 7);
  auto progress = window_.Values(kProgress);
  ASSERT_GE(progress.size(), 2u);
  // Strictly rising values also show that no percent is sent twice.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1], progress[i]);
  EXPECT_GT(progress.front(), 0u);
  EXPECT_EQ(progress.back(), 100u);
  EXPECT_EQ(window_.Values(kDone).size(), 1u);

  auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("User-Agent"),
            "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_0) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/45.0.2454.101 Safari/537.36");
}

TEST_F(CurlDownloaderTest, FourFailuresThenSuccess) {
  std::string body = Pattern(50 * 1024);
  // The replies are used up one per request: a closed connection, a body cut off, two server
  // errors and then the whole file, so success comes on the fifth attempt.
  server_.SetSequence("/setup.exe", {HttpReply::Drop(), HttpReply::DropMidBody(body), HttpReply::Status(500, "busy"),
                                     HttpReply::Status(503, "busy"), HttpReply::Ok(body)});
  ASSERT_TRUE(Download(server_.Url("/setup.exe")));
  EXPECT_EQ(downloader_.Attempts(), 5);
  EXPECT_EQ(server_.RequestCount("/setup.exe"), 5u);
  EXPECT_EQ(ReadFile(Target()), body);
  EXPECT_FALSE(PartLeft());
  // Four attempts failed before the good one, yet only the success is reported.
  EXPECT_EQ(window_.Values(kDone).size(), 1u);
  EXPECT_EQ(window_.Values(kProgress).back(), 100u);
}

TEST_F(CurlDownloaderTest, ProgressStartsOverWithEachAttempt) {
  // The first attempt reaches about 50 % and breaks off; the retry must report its own low percents.
  std::string body = Pattern(100 * 1024);
  // Sending the broken reply in delayed pieces lets the first attempt report some percents before
  // the connection goes.
  HttpReply cut = HttpReply::DropMidBody(body);
  cut.chunkSize = 10 * 1024;
  cut.pieceDelay = 5ms;
  server_.SetSequence("/setup.exe", {cut, HttpReply::Slow(body, 10 * 1024, 5ms)});
  ASSERT_TRUE(Download(server_.Url("/setup.exe")));
  EXPECT_EQ(downloader_.Attempts(), 2);

  auto progress = window_.Values(kProgress);
  // Stops at the first value that is not above the one before it, which is where the second
  // attempt begins. For 10, 20, 50, 10, 20 it ends at index 3. If the values only rose, it would
  // reach the size and the next assertion would fail.
  std::size_t restart = 1;
  while (restart < progress.size() && progress[restart - 1] < progress[restart]) ++restart;
  ASSERT_LT(restart, progress.size()) << "the retry sent no percent below the broken attempt's";
  // The limits of 30 and 20 are loose on purpose of the network: pieces may arrive joined, so the
  // exact percents vary from run to run.
  EXPECT_GE(progress[restart - 1], 30u);
  EXPECT_LE(progress[restart], 20u);
  for (std::size_t i = restart + 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1], progress[i]);
  EXPECT_EQ(progress.back(), 100u);
}

TEST_F(CurlDownloaderTest, FailuresLeaveNoFileAndSendNoCompletion) {
  // A refusal of the request itself (4xx but 408 and 429) is not tried again.
  struct Case {
    const char* name;
    HttpReply reply;
    int attempts;
  } cases[] = {
      {"404 with a body", HttpReply::Status(404, "<html>missing</html>"), 1},
      {"403", HttpReply::Status(403, "no"), 1},
      {"408 time-out", HttpReply::Status(408, "slow"), CurlDownloader::kMaxAttempts},
      {"429 too many", HttpReply::Status(429, "later"), CurlDownloader::kMaxAttempts},
      {"503", HttpReply::Status(503, "busy"), CurlDownloader::kMaxAttempts},
      {"dropped", HttpReply::Drop(), CurlDownloader::kMaxAttempts},
      {"cut short", HttpReply::DropMidBody(Pattern(40000)), CurlDownloader::kMaxAttempts},
  };
  // One downloader serves all the cases, so the attempt count has to start over with each
  // download.
  for (auto& c : cases) {
    server_.Set("/setup.exe", c.reply);
    EXPECT_FALSE(Download(server_.Url("/setup.exe"))) << c.name;
    EXPECT_EQ(downloader_.Attempts(), c.attempts) << c.name;
    EXPECT_FALSE(fs::exists(Target())) << c.name;
    EXPECT_FALSE(PartLeft()) << c.name;
  }
  // Depends on the order of the table: the cut-short case must stay last for this status to be the
  // one remembered.
  EXPECT_EQ(downloader_.LastStatus(), 200);  // the cut-short reply was a 200
  EXPECT_TRUE(window_.Values(kDone).empty());
  // A broken attempt may have reported some percents, but 100 belongs to a finished file.
  EXPECT_TRUE(window_.Values(kProgress).empty() || window_.Values(kProgress).back() < 100u);
}

TEST_F(CurlDownloaderTest, AFailureKeepsAnOlderFileAtThePath) {
  { std::ofstream(Target()) << "old installer"; }
  server_.Set("/setup.exe", HttpReply::Status(404, "missing"));
  EXPECT_FALSE(Download(server_.Url("/setup.exe")));
  EXPECT_EQ(downloader_.LastStatus(), 404);
  // The body of the error page must not replace the earlier file.
  EXPECT_EQ(ReadFile(Target()), "old installer");
}

TEST_F(CurlDownloaderTest, RedirectsAreFollowedUpToFive) {
  std::string body = Pattern(10000);
  server_.Set("/final", HttpReply::Ok(body));
  // Builds a chain in which /rN needs N redirects to reach /final: /r2 leads to /r1 and that to
  // /final. So /r5 is just within the limit and /r6 is one beyond it.
  for (int i = 1; i <= 6; ++i)
    server_.Set("/r" + std::to_string(i), HttpReply::Redirect(i == 1 ? "/final" : "/r" + std::to_string(i - 1)));

  ASSERT_TRUE(Download(server_.Url("/r5")));
  EXPECT_EQ(ReadFile(Target()), body);
  EXPECT_EQ(window_.Values(kProgress).back(), 100u);

  // Removes the result of the /r5 download; otherwise the check after /r6 would find that file.
  fs::remove(Target());
  EXPECT_FALSE(Download(server_.Url("/r6")));
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(CurlDownloaderTest, AChunkedBodyWithoutLengthSendsNoProgress) {
  std::string body = Pattern(100000);
  server_.Set("/setup.exe", HttpReply::Chunked(body, 4096));
  ASSERT_TRUE(Download(server_.Url("/setup.exe")));
  EXPECT_EQ(ReadFile(Target()), body);
  // Without a length there is no total to take a percent of, and not even the final 100 is sent;
  // the completion message alone marks the end.
  EXPECT_TRUE(window_.Values(kProgress).empty());
  EXPECT_EQ(window_.Values(kDone).size(), 1u);
}

TEST_F(CurlDownloaderTest, AnEmptyBodyGivesAnEmptyFile) {
  // No body bytes arrive at all, so the file has to be created even though there is nothing to
  // write.
  server_.Set("/empty", HttpReply::Ok(""));
  ASSERT_TRUE(Download(server_.Url("/empty")));
  EXPECT_TRUE(fs::exists(Target()));
  EXPECT_EQ(fs::file_size(Target()), 0u);
}

TEST_F(CurlDownloaderTest, AnUnwritablePathFailsEveryAttempt) {
  server_.Set("/setup.exe", HttpReply::Ok(Pattern(1000)));
  std::string path = (folder_ / "missing-folder" / "setup.exe").string();
  EXPECT_FALSE(downloader_.Download(server_.Url("/setup.exe").c_str(), path.c_str()));
  // Failing to write locally is retried like a network error, unlike a 404, and the missing folder
  // is not created along the way.
  EXPECT_EQ(downloader_.Attempts(), CurlDownloader::kMaxAttempts);
  EXPECT_FALSE(fs::exists(folder_ / "missing-folder"));
  EXPECT_TRUE(window_.Values(kDone).empty());
}

TEST_F(CurlDownloaderTest, NothingIsSentWithoutTargets) {
  // This downloader has no targets set, and the fixture's own one stays idle, so a recorded
  // message could only have come from here.
  CurlDownloader quiet;
  server_.Set("/setup.exe", HttpReply::Ok(Pattern(1000)));
  EXPECT_TRUE(quiet.Download(server_.Url("/setup.exe").c_str(), Target().c_str()));
  EXPECT_TRUE(window_.Messages().empty());
}
