// The bounds of one download: only http and https, the attempts, the time-out and the size cap.
#include "app/net/CurlDownloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/fixtures/LoopbackHttpServer.h"

namespace {

using vekotest::HttpReply;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test an empty target folder and a server of its own, so request counts start at zero.
class CurlDownloaderLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veko_limits_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Target() const { return (folder_ / "out.bin").string(); }

  fs::path folder_;
  vekotest::LoopbackHttpServer server_;
};

TEST_F(CurlDownloaderLimitsTest, OnlyHttpAndHttpsAreFetchedEvenAsTheFirstUrl) {
  const fs::path secret = folder_ / "secret.txt";
  std::ofstream(secret) << "local file";
  CurlDownloader downloader;
  for (const std::string& url : {"file://" + secret.string(), std::string("ftp://127.0.0.1/x"),
                                std::string("dict://127.0.0.1/x"), std::string("gopher://127.0.0.1/x")}) {
    EXPECT_FALSE(downloader.Download(url.c_str(), Target().c_str())) << url;
    EXPECT_FALSE(fs::exists(Target())) << url;
    EXPECT_EQ(downloader.Attempts(), 1) << "a refused scheme is not tried again";
  }
}

TEST_F(CurlDownloaderLimitsTest, TheSizeCapCutsABodyWithOrWithoutALength) {
  // The sized reply announces its 300 KiB, while the chunked one gives no total, so its cap has to
  // take effect as the bytes arrive. With the limit at 200 KiB both fail, and the 100 KiB reply
  // passes.
  server_.Set("/sized", HttpReply::Ok(std::string(300 * 1024, 'x')));
  server_.Set("/chunked", HttpReply::Chunked(std::string(300 * 1024, 'y'), 16 * 1024));
  server_.Set("/small", HttpReply::Ok(std::string(100 * 1024, 'z')));
  CurlDownloader downloader;
  CurlDownloader::Limits limits;
  // A single attempt keeps retries out of the picture and makes the expected count 1.
  limits.maxAttempts = 1;
  limits.maxBytes = 200 * 1024;
  downloader.SetLimits(limits);
  EXPECT_FALSE(downloader.Download(server_.Url("/sized").c_str(), Target().c_str()));
  EXPECT_FALSE(downloader.Download(server_.Url("/chunked").c_str(), Target().c_str()));
  // Checked before the small download, which writes to the same path.
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_EQ(downloader.Attempts(), 1);
  EXPECT_TRUE(downloader.Download(server_.Url("/small").c_str(), Target().c_str()));
  EXPECT_EQ(fs::file_size(Target()), 100u * 1024);
}

TEST_F(CurlDownloaderLimitsTest, ASilentServerIsLeftAfterTheTimeOutAndTheAttemptsGiven) {
  server_.Set("/silent", HttpReply::NeverAnswer());
  CurlDownloader downloader;
  CurlDownloader::Limits limits;
  limits.maxAttempts = 2;
  limits.timeoutSeconds = 1;
  downloader.SetLimits(limits);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(downloader.Download(server_.Url("/silent").c_str(), Target().c_str()));
  // Two attempts of one second each take about 2 seconds, and the bound of 5 leaves room for a
  // pause between them and a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(downloader.Attempts(), 2);
  // The server's own count confirms that both attempts really went out.
  EXPECT_EQ(server_.RequestCount("/silent"), 2u);
}

}  // namespace
