// The back office misbehaving where the client talks to it before any lesson: the public-address
// page the client asks at start, and the login page itself. Slow, dropped, failing and broken
// replies: the window keeps answering, shows what a user should see, and ends cleanly.
#include "tests/e2e/ClassroomDemo.h"

namespace e2e {
namespace {

struct Fault {
  const char* path;
  const char* kind;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.path << "=" << fault.kind; }

class StagedFaultTest : public ClassroomDemo, public ::testing::WithParamInterface<Fault> {
 protected:
  StagedFaultTest() { office_options_ = {"--fault", std::string(GetParam().path) + "=" + GetParam().kind}; }
};

TEST_P(StagedFaultTest, TheWindowStaysResponsiveAndEndsCleanly) {
  E2eClient& client = StartClient("student", 360, 189);
  const Json::Value asked = WaitRecord([](const Json::Value& r) { return r.isMember("fault"); });
  ASSERT_FALSE(asked.isNull()) << "the client never asked " << GetParam().path;
  // While the reply is pending or after it failed, the main thread answers at once.
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(client.hooks().Query("CEFCHILD_WINDOW/cefWnd").empty()) << "the window did not answer";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    std::this_thread::sleep_for(200ms);
  }
  Shot(std::string("fault_") + (GetParam().path[1] == 'i' ? "ip" : "login") + "_" + GetParam().kind);
  const auto code = Close(client);
  ASSERT_TRUE(code.has_value()) << "the client did not end within 15 s of the close";
  EXPECT_EQ(*code, 0);
}

std::string Name(const ::testing::TestParamInfo<Fault>& info) {
  return std::string(info.param.path[1] == 'i' ? "PublicAddress" : "LoginPage") + "_" + info.param.kind;
}

INSTANTIATE_TEST_SUITE_P(Faults, StagedFaultTest,
                         ::testing::Values(Fault{"/ip", "slow"}, Fault{"/ip", "drop"}, Fault{"/ip", "500"},
                                           Fault{"/ip", "badjson"}, Fault{"/student/main/toLogin", "slow"},
                                           Fault{"/student/main/toLogin", "drop"}, Fault{"/student/main/toLogin", "500"}),
                         Name);

}  // namespace
}  // namespace e2e
