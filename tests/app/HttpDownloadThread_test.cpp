#include "app/net/HttpDownloadThread.h"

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

constexpr UINT kProgress = 2336;

class HttpDownloadThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veko_thread_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    worker_.Downloader().SetProgressTarget(window_.Handle(), kProgress);
    worker_.Downloader().SetCompletionTarget(window_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void TearDown() override {
    worker_.Stop();
    fs::remove_all(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
  LoopbackHttpServer server_;
  MessageRecorderWindow window_;
  CHttpDownloadThread worker_;
};

std::string ReadFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(DownloadTaskRecord, KeepsLongUrlsAndPathsWhole) {
  const std::string longUrl = "https://example.invalid/" + std::string(400, 'u');
  const std::string longPath = "/tmp/" + std::string(300, 'p') + "/VekoUpdate.pkg";
  DownloadTask task = DownloadTask::Make(longUrl, longPath);
  EXPECT_EQ(task.url, longUrl);
  EXPECT_EQ(task.path, longPath);
}

TEST_F(HttpDownloadThreadTest, QueuedTasksAreDownloadedInOrderAndReportedToTheWindow) {
  server_.Set("/a", HttpReply::Ok(std::string(30000, 'a')));
  server_.Set("/b", HttpReply::Ok(std::string(30000, 'b')));
  worker_.AddTask(DownloadTask::Make(server_.Url("/a"), Path("a.bin")));
  worker_.AddTask(DownloadTask::Make(server_.Url("/b"), Path("b.bin")));
  ASSERT_TRUE(worker_.Start());

  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (window_.Values(WM_SYSCOMMAND).size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(window_.Values(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_CLOSE, SC_CLOSE}));
  EXPECT_EQ(ReadFile(Path("a.bin")), std::string(30000, 'a'));
  EXPECT_EQ(ReadFile(Path("b.bin")), std::string(30000, 'b'));
  auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/a");
  EXPECT_EQ(requests[1].target, "/b");
  EXPECT_EQ(window_.Values(kProgress).back(), 100u);
}

TEST_F(HttpDownloadThreadTest, StopAbortsARunningTransferAndJoins) {
  // 64 MB at 64 KB every 20 ms: twenty seconds unless stopped.
  HttpReply slow = HttpReply::Generated(64 * 1024 * 1024, 64 * 1024);
  slow.pieceDelay = 20ms;
  server_.Set("/big", slow);
  worker_.AddTask(DownloadTask::Make(server_.Url("/big"), Path("big.bin")));
  ASSERT_TRUE(worker_.Start());
  ASSERT_TRUE(window_.WaitFor(kProgress, 5s));

  auto start = std::chrono::steady_clock::now();
  worker_.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_FALSE(worker_.IsRunning());
  EXPECT_FALSE(fs::exists(Path("big.bin")));
  EXPECT_FALSE(fs::exists(Path("big.bin") + ".part"));
  EXPECT_TRUE(window_.Values(WM_SYSCOMMAND).empty());
  EXPECT_EQ(server_.RequestCount("/big"), 1u);  // no retry after a stop

  // A new start works again.
  server_.Set("/small", HttpReply::Ok("x"));
  worker_.AddTask(DownloadTask::Make(server_.Url("/small"), Path("small.bin")));
  ASSERT_TRUE(worker_.Start());
  EXPECT_TRUE(window_.WaitFor(WM_SYSCOMMAND, 5s));
  EXPECT_EQ(ReadFile(Path("small.bin")), "x");
}

TEST_F(HttpDownloadThreadTest, ATaskQueuedToAnIdleWorkerStartsWithoutWaitingOutItsPoll) {
  server_.Set("/a", HttpReply::Ok("a"));
  server_.Set("/b", HttpReply::Ok("b"));
  ASSERT_TRUE(worker_.Start());
  std::this_thread::sleep_for(50ms);  // idle now
  for (const char* name : {"a", "b"}) {
    const size_t before = window_.Values(WM_SYSCOMMAND).size();
    auto start = std::chrono::steady_clock::now();
    worker_.AddTask(DownloadTask::Make(server_.Url(std::string("/") + name), Path(name)));
    auto deadline = start + 5s;
    while (window_.Values(WM_SYSCOMMAND).size() == before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(2ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(CHttpDownloadThread::kIdlePollMs / 2))
        << name;
  }
}

TEST_F(HttpDownloadThreadTest, AnIdleWorkerStopsWithoutWaitingOutItsPoll) {
  ASSERT_TRUE(worker_.Start());
  std::this_thread::sleep_for(50ms);
  auto start = std::chrono::steady_clock::now();
  worker_.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_TRUE(window_.Messages().empty());
}
