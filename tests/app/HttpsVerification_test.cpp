// Back-office requests and downloads speak TLS, refuse a certificate no trusted authority signed, and
// a download never leaves https for http.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/net/CurlDownloader.h"
#include "app/net/HttpClient.h"
#include "tests/fixtures/HttpsTestServer.h"
#include "tests/fixtures/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// The server works for a client that trusts its certificate.
std::string FetchTrusting(const vekotest::HttpsTestServer& server, const std::string& path) {
  std::string reply;
  CURL* h = curl_easy_init();
  curl_easy_setopt(h, CURLOPT_URL, server.Url(path).c_str());
  curl_easy_setopt(h, CURLOPT_CAINFO, server.CertificateFile().c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  CURLcode rc = curl_easy_perform(h);
  curl_easy_cleanup(h);
  return rc == CURLE_OK ? reply : "error " + std::to_string(rc);
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(HttpsVerification, AnUntrustedCertificateGivesNoReplyAndNoFile) {
  vekotest::HttpsTestServer server;
  if (!server.Running()) GTEST_SKIP() << "python3 or openssl missing";
  ASSERT_EQ(FetchTrusting(server, "/api"), "secure");

  EXPECT_EQ(CHttpClient::PostForm(server.Url("/api/setClassIng"), "a=1"), "");
  EXPECT_EQ(CHttpClient::FetchPublicIp(server.Url("/ip")), "");

  fs::path target = fs::temp_directory_path() / ("veko_https_file_" + std::to_string(::getpid()));
  CurlDownloader downloader;
  EXPECT_FALSE(downloader.Download(server.Url("/setup.exe").c_str(), target.c_str()));
  EXPECT_EQ(downloader.LastResult(), CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_FALSE(fs::exists(target));
}

TEST(HttpsVerification, ADownloadStartedOnHttpsNeverFollowsARedirectToHttp) {
  vekotest::HttpsTestServer server;
  if (!server.Running()) GTEST_SKIP() << "python3 or openssl missing";
  vekotest::LoopbackHttpServer plain;
  plain.Set("/setup.exe", vekotest::HttpReply::Ok("in the clear"));
  fs::path target = fs::temp_directory_path() / ("veko_https_redirect_" + std::to_string(::getpid()));
  CurlDownloader downloader;
  downloader.SetCaFileForTesting(server.CertificateFile());

  ASSERT_TRUE(downloader.Download(server.Url("/to?" + server.Url("/setup.exe")).c_str(), target.c_str()));
  EXPECT_EQ(ReadFile(target), "secure");
  fs::remove(target);

  EXPECT_FALSE(downloader.Download(server.Url("/to?" + plain.Url("/setup.exe")).c_str(), target.c_str()));
  EXPECT_EQ(downloader.LastResult(), CURLE_UNSUPPORTED_PROTOCOL);
  EXPECT_TRUE(plain.Requests().empty());
  EXPECT_FALSE(fs::exists(target));
}
