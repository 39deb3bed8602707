#include "app/net/PublicIp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/fixtures/LoopbackHttpServer.h"

using namespace std::chrono_literals;

TEST(PublicIpCache, IsEmptyUntilTheOneBackgroundLookupHasFoundTheAddress) {
  vekotest::LoopbackHttpServer server;
  server.Set("/ip", vekotest::HttpReply::Slow("您的IP是：[192.0.2.55] 来自：某地", 4, 20ms));
  server.Set("/other", vekotest::HttpReply::Ok("[192.0.2.99]"));

  PublicIp::StartLookup(server.Url("/ip"));
  EXPECT_STREQ(PublicIp::Cached(), "");
  auto end = std::chrono::steady_clock::now() + 10s;
  while (!PublicIp::LookupDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(PublicIp::LookupDone());
  EXPECT_STREQ(PublicIp::Cached(), "192.0.2.55");

  // Only the first lookup runs.
  PublicIp::StartLookup(server.Url("/other"));
  PublicIp::StartLookup();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.RequestCount("/other"), 0u);
  EXPECT_STREQ(PublicIp::Cached(), "192.0.2.55");
}
