/*
 * Runs the HTTP client against a loopback server: the form post on raw bytes, its wide-text
 * wrapper, and the public address lookup, which fetches a page and parses an address out of it.
 * Failures come back as an empty string with no reason given, so the tests tell them apart by the
 * time taken and by what the server recorded. The timeout tests really wait for the client's
 * limits and are slow for that reason. The last test switches the program folder for the whole
 * process and puts it back before its checks.
 */
#include "app/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>
#include <unistd.h>

#include "tests/fixtures/LoopbackHttpServer.h"

using namespace std::chrono_literals;
using vekotest::HttpReply;
using vekotest::LoopbackHttpServer;

namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_0) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/45.0.2454.101 Safari/537.36";

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(HttpPost, SendsTheBodyExactlyWithTheFormHeaders) {
  struct Case {
    // The body with a zero byte is built with its length of 10, since a plain literal would end at
    // "nul". It shows that the length sent comes from the string's size and not from a search for
    // the terminator.
    std::string body;
  } cases[] = {{""}, {"a=1&b=2"}, {std::string("nul\0inside", 10)}, {std::string(150000, 'x')}};
  for (const auto& c : cases) {
    // A new server for each case, so exactly one request is on record.
    LoopbackHttpServer server;
    server.Set("/api/setClassIng", HttpReply::Ok("{\"code\":1}"));
    EXPECT_EQ(CHttpClient::PostForm(server.Url("/api/setClassIng?id=7"), c.body), "{\"code\":1}");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/api/setClassIng?id=7");
    EXPECT_EQ(r.body, c.body) << "body of " << c.body.size() << " bytes";
    EXPECT_EQ(r.Header("Content-Length"), std::to_string(c.body.size()));
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.Header("User-Agent"), kUserAgent);
    // Starts as true, so finding false proves that Header reported the field as absent. libcurl
    // can add "Expect: 100-continue" to large posts, and the 150000-byte body covers that.
    bool expect = true;
    r.Header("Expect", &expect);
    EXPECT_FALSE(expect);
  }
}

TEST(HttpPost, ReturnsLongRepliesWholeAndErrorPagesAsReplies) {
  LoopbackHttpServer server;
  std::string big(250 * 1000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = LoopbackHttpServer::PatternByte(i);
  server.Set("/big", HttpReply::Ok(big));
  server.Set("/chunked", HttpReply::Chunked(big, 7000));
  // A 500 is still an answer: its body is handed to the caller, unlike a broken connection, which
  // gives an empty string.
  server.Set("/fail", HttpReply::Status(500, "{\"error\":\"服务器错误\"}"));
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/big"), "q=1"), big);
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/chunked"), "q=1"), big);
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/fail"), ""), "{\"error\":\"服务器错误\"}");
}

TEST(HttpPost, AReplyAboveTheCapIsRefused) {
  LoopbackHttpServer server;
  // One byte over the limit is refused whole and not cut to size, while one byte under it comes
  // back complete.
  server.Set("/huge", HttpReply::Generated(CHttpClient::kPostReplyLimit + 1, 256 * 1024));
  server.Set("/atcap", HttpReply::Generated(CHttpClient::kPostReplyLimit - 1, 256 * 1024));
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/huge"), "q=1"), "");
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/atcap"), "q=1").size(), CHttpClient::kPostReplyLimit - 1);
}

TEST(HttpPost, UnreachableServersGiveAnEmptyReply) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CHttpClient::PostForm("http://127.0.0.1:" + std::to_string(vekotest::ClosedLoopbackPort()) + "/x", "a"),
            "");
  EXPECT_EQ(CHttpClient::PostForm("not a url", "a"), "");
  LoopbackHttpServer server;
  server.Set("/drop", HttpReply::Drop());
  // The part of the body that did arrive is thrown away, so a caller never takes half a reply for
  // a whole one.
  server.Set("/half", HttpReply::DropMidBody(std::string(1000, 'h')));
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/drop"), "a"), "");
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/half"), "a"), "");
  // One bound for all four posts together: these failures must show at once and not wait for a
  // timeout.
  EXPECT_LT(SecondsSince(start), 5.0);
}

TEST(HttpPost, ANeverAnsweringServerGivesAnEmptyReplyAtTheTotalTimeout) {
  LoopbackHttpServer server;
  server.Set("/hang", HttpReply::NeverAnswer());
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CHttpClient::PostForm(server.Url("/hang"), "a=1"), "");
  double seconds = SecondsSince(start);
  // The lower bound shows that the client kept waiting until its total timeout; the slack on both
  // sides allows for timer rounding and a busy machine.
  EXPECT_GE(seconds, CHttpClient::kTotalTimeoutSeconds - 1.0);
  EXPECT_LT(seconds, CHttpClient::kTotalTimeoutSeconds + 5.0);
}

TEST(HttpPost, AServerThatNeverAcceptsGivesAnEmptyReplyAtTheConnectTimeout) {
  // A listening socket whose accept queue is full: the kernel drops further connection requests, so
  // the connect itself hangs.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the kernel picks a free one at bind, and getsockname reads it back for
  // the address used below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Linux still lets one connection into a queue with a backlog of 0, so several fillers are used
  // to be sure that it is full.
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    // Non-blocking, because the connects that find the queue full would otherwise hang here.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  // Gives the fillers time to take their places before the client tries to connect.
  std::this_thread::sleep_for(200ms);

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CHttpClient::PostForm("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", "a=1"), "");
  double seconds = SecondsSince(start);
  // The fillers stay open until the post has ended, so that the queue remains full throughout.
  for (int fd : fillers) ::close(fd);
  ::close(listener);
  EXPECT_GE(seconds, CHttpClient::kConnectTimeoutSeconds - 1.0);
  EXPECT_LT(seconds, CHttpClient::kConnectTimeoutSeconds + 5.0);
}

TEST(PublicIp, AcceptsOnlyADottedIpv4BetweenTheFirstBrackets) {
  struct Case {
    const char* page;
    const char* expected;
  } cases[] = {
      {"x[1.2.3.4]y", "1.2.3.4"},
      {"<html>您的IP是：[203.0.113.77] 来自：某地</html>", "203.0.113.77"},
      {"[255.255.255.255]", "255.255.255.255"},
      {"no brackets here", ""},
      {"open [1.2.3.4 only", ""},
      {"[../../x]", ""},
      {"[1.2.3]", ""},
      {"[1.2.3.4.5]", ""},
      {"[256.1.1.1]", ""},
      {"[ 1.2.3.4]", ""},
      {"[]", ""},
      {"[::1]", ""},
      {"[abc] then [1.2.3.4]", ""},
      {"a] then [1.2.3.4]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CHttpClient::ParsePublicIp(c.page), c.expected) << c.page;
}

// In the split page 4090 spaces and "ip [" fill 4094 bytes, so the first piece of 4096 ends after
// "19" and the rest of the address comes with the second. Parsing each piece by itself would miss
// it.
TEST(PublicIp, ReadsThePageOverTheNetwork) {
  LoopbackHttpServer server;
  server.Set("/good", HttpReply::Ok("您的IP是：[198.51.100.9] 来自：某地"));
  server.Set("/plain", HttpReply::Ok("nothing to see"));
  server.Set("/path", HttpReply::Ok("[../../x]"));
  // The address arrives in two reads.
  server.Set("/split", HttpReply::Slow(std::string(4090, ' ') + "ip [198.51.100.10] end", 4096, 30ms));
  // The address begins just past the page limit, so the lookup must answer empty even though the
  // server sends it.
  std::string late = std::string(CHttpClient::kPublicIpPageLimit, ' ') + "[198.51.100.11]";
  server.Set("/long", HttpReply::Ok(late));
  struct Case {
    std::string url;
    const char* expected;
  } cases[] = {
      {server.Url("/good"), "198.51.100.9"},
      {server.Url("/plain"), ""},
      {server.Url("/path"), ""},
      {server.Url("/split"), "198.51.100.10"},
      {server.Url("/long"), ""},
      {"http://127.0.0.1:" + std::to_string(vekotest::ClosedLoopbackPort()) + "/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CHttpClient::FetchPublicIp(c.url), c.expected) << c.url;
}

TEST(HttpPost, WideTextsGoOutInTheAnsiCodePageAndRepliesAreDecodedAsUtf8) {
  LoopbackHttpServer server;
  server.Set("/utf8", HttpReply::Ok("{\"msg\":\"上课了\"}"));
  server.Set("/zero", HttpReply::Ok(std::string("head\0tail", 9)));
  // The literal is split because "e" is a hex digit and would otherwise join the escape before it.
  // 0xFF is one invalid byte, and 0xE4 0xB8 is a character missing its last byte, so two
  // replacement characters are expected.
  server.Set("/bad", HttpReply::Ok("ok\xFF\xE4\xB8" "end"));
  CHttpClient client;
  EXPECT_EQ(client.HttpPost(CString(server.Url("/utf8?x=1").c_str()), CString(L"name=王老师&id=7")),
            CString(L"{\"msg\":\"上课了\"}"));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].body, "name=王老师&id=7");
  // Decoding stops at the first zero byte.
  EXPECT_EQ(client.HttpPost(CString(server.Url("/zero").c_str()), CString()), CString(L"head"));
  // Index 1 is the second post to this server, so this check depends on the order of the calls
  // above.
  EXPECT_EQ(server.Requests()[1].body, "");
  // Bytes that are no UTF-8 come back as replacement characters, the rest of the reply intact.
  EXPECT_EQ(client.HttpPost(CString(server.Url("/bad").c_str()), CString()), CString(L"ok\uFFFD\uFFFDend"));
  EXPECT_EQ(client.HttpPost(CString(L"http://127.0.0.1:1/"), CString(L"a")), CString());
}

TEST(PublicIp, ThePageIsThePublicIpUrlSettingAndEmptyMeansNoLookup) {
  LoopbackHttpServer server;
  server.Set("/ip", HttpReply::Ok("您的IP是：[198.51.100.20]"));
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("veko_ipurl_" + std::to_string(::getpid()));
  fs::create_directories(folder / "config");
  const char* previous = std::getenv("VEKO_PROGRAM_FOLDER");
  // Copied at once, since the later setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  ::setenv("VEKO_PROGRAM_FOLDER", (folder.string() + "/").c_str(), 1);
  // Each call replaces the whole file. The same client is used before and after a change, so the
  // setting has to be read again at each lookup.
  auto writeSetting = [&](const std::string& url) {
    std::ofstream(folder / "config" / "config.ini") << "[Config]\nOnlineType=0\nPublicIpUrl=" << url << "\n";
  };

  CHttpClient client;
  writeSetting(server.Url("/ip"));
  const CString found = client.GetPublicIp();
  // The padding makes the setting longer than 1500 characters, which would show a read into a
  // shorter fixed buffer. This address is only read back, not fetched.
  const std::string longUrl = server.Url("/ip") + "?pad=" + std::string(1500, 'p');
  writeSetting(longUrl);
  const CString whole = CHttpClient::PublicIpPageUrl();
  writeSetting("");
  const CString none = client.GetPublicIp();

  // The results are gathered first and checked last, so the environment and the folder are already
  // restored when a check fails.
  if (previous)
    ::setenv("VEKO_PROGRAM_FOLDER", saved.c_str(), 1);
  else
    ::unsetenv("VEKO_PROGRAM_FOLDER");
  fs::remove_all(folder);
  EXPECT_EQ(found, CString(L"198.51.100.20"));
  EXPECT_EQ(whole, CString(longUrl.c_str())) << "a long setting is read whole";
  EXPECT_EQ(none, CString());
  // Only the first lookup reached the server; the empty setting caused no request.
  EXPECT_EQ(server.RequestCount("/ip"), 1u);
}
