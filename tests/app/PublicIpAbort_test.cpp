// Its own program: the lookup runs once per process.
#include "app/net/PublicIp.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/fixtures/LoopbackHttpServer.h"

using namespace std::chrono_literals;

TEST(PublicIpCache, ALookupStillRunningIsAbortedAndJoinedWithinASecondOrSo) {
  vekotest::LoopbackHttpServer server;
  // Thirty seconds of a page that never finishes.
  server.Set("/ip", vekotest::HttpReply::Slow(std::string(300, 'x') + "[192.0.2.7]", 1, 100ms));
  PublicIp::StartLookup(server.Url("/ip"));
  std::this_thread::sleep_for(300ms);  // under way
  ASSERT_FALSE(PublicIp::LookupDone());
  const auto start = std::chrono::steady_clock::now();
  PublicIp::AbortLookup();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_TRUE(PublicIp::LookupDone());
  EXPECT_STREQ(PublicIp::Cached(), "");
}
