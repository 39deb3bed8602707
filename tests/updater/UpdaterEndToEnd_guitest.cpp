// End to end on the real programs under the X display: the build installed with tools/install.sh
// into a temporary versioned install, repacked and signed with tools/package.sh as the next version
// and offered on a loopback server; the installed VekoUpdate downloads, verifies and switches, and
// the client starts from the new version's folder (the one before the previous is gone). A tampered
// package switches nothing and says so. Screenshots of the real window are kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/updater/TestPackages.h"

extern char** environ;

namespace {

using namespace updatertest;
using vekotest::HttpReply;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kSource = UPDATER_TEST_SOURCE_DIR;
const std::string kBuild = UPDATER_TEST_BUILD_DIR;

// The updater as the client starts it: one argument, the test's own program folder not passed on,
// and the started client closing itself after a while.
pid_t StartUpdater(const std::string& program, const std::string& argument) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "VEKO_PROGRAM_FOLDER=", 20) != 0 && std::strncmp(*e, "VEKO_EXIT_AFTER_MS=", 19) != 0) env.push_back(*e);
  env.push_back("VEKO_EXIT_AFTER_MS=3000");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg = argument;
  char* argv[] = {const_cast<char*>(program.c_str()), arg.data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : 0;
}

// The exit code, or -1 when it is still running after the limit.
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

std::string LogOf(const std::string& folder) {
  std::string all;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder + "/log", ec))
    if (e.is_regular_file()) all += ReadFile(e.path().string());
  return all;
}

void Screenshot(const std::string& name) {
  Run("import -display \"$DISPLAY\" -window root " + std::string(UPDATER_TEST_OUTPUT_DIR) + name + " 2>/dev/null");
}

class UpdaterEndToEndTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { delete packages_; }
  // The build packed once per process, by the first test that needs it.
  static const std::string& Packages() {
    if (!packages_) {
      packages_ = new TempFolder;
      // -1: the build is large and the test is about the switch, not the ratio.
      EXPECT_EQ(0, updatertest::Run("XZ_OPT='-T0 -1' " + kSource + "tools/package.sh 1.0.0.2 " + kBuild + "bin " +
                                    packages_->Path() + " --build " + kBuild + " >/dev/null"));
    }
    return packages_->Path();
  }
  void SetUp() override {
    for (const char* version : {"1.0.0.0", "1.0.0.1"})
      ASSERT_EQ(0, updatertest::Run(kSource + "tools/install.sh " + root_.Path() + " " + kBuild + "bin --version " + version + " >/dev/null"));
    ASSERT_EQ("1.0.0.1", CurrentVersionOf(root_.Path()));
  }
  std::string Argument() const { return server_.Url("/updates/VekoClient-1.0.0.2.tar.xz") + ",1.0.0.2"; }

  static TempFolder* packages_;
  TempFolder root_;
  vekotest::LoopbackHttpServer server_;
};
TempFolder* UpdaterEndToEndTest::packages_ = nullptr;

TEST_F(UpdaterEndToEndTest, TheInstalledUpdaterSwitchesToTheSignedNextVersionAndStartsIt) {
  const std::string package = ReadFile(Packages() + "/VekoClient-1.0.0.2.tar.xz");
  ASSERT_GT(package.size(), 1000u);
  // Slow enough to see the window at work.
  server_.Set("/updates/VekoClient-1.0.0.2.tar.xz", HttpReply::Slow(package, 1 << 20, 200ms));
  server_.Set("/updates/VekoClient-1.0.0.2.tar.xz.sig", HttpReply::Ok(ReadFile(Packages() + "/VekoClient-1.0.0.2.tar.xz.sig")));
  const pid_t updater = StartUpdater(root_ / "current/VekoUpdate", Argument());
  ASSERT_GT(updater, 0);
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount("/updates/VekoClient-1.0.0.2.tar.xz") > 0; }, 60s));
  std::this_thread::sleep_for(600ms);
  Screenshot("updater_real_downloading.png");
  ASSERT_EQ(0, WaitForExit(updater, 180s));

  EXPECT_EQ("1.0.0.2", CurrentVersionOf(root_.Path()));
  EXPECT_EQ((std::vector<std::string>{"1.0.0.1", "1.0.0.2"}), VersionsOf(root_.Path()));
  const std::string fresh = root_ / "versions/1.0.0.2";
  // The client ran from the new folder: its log is there, begun and ended (it closes itself).
  EXPECT_TRUE(WaitFor([&] { return LogOf(fresh).find("ExeEnd") != std::string::npos; }, 90s)) << LogOf(fresh);
  EXPECT_NE(std::string::npos, LogOf(fresh).find("ExeBegin"));
  EXPECT_NE(std::string::npos, LogOf(root_ / "versions/1.0.0.1").find("VekoUpdate: installed 1.0.0.2"));
  for (const auto& e : fs::directory_iterator(root_.Path()))
    EXPECT_NE(0u, e.path().filename().string().rfind(".update-", 0)) << "staging folder left: " << e.path();
}

TEST_F(UpdaterEndToEndTest, ATamperedPackageSwitchesNothingAndSaysWhy) {
  std::string package = ReadFile(Packages() + "/VekoClient-1.0.0.2.tar.xz");
  package[package.size() / 3] ^= 0x01;
  server_.Set("/updates/VekoClient-1.0.0.2.tar.xz", HttpReply::Ok(package));
  server_.Set("/updates/VekoClient-1.0.0.2.tar.xz.sig", HttpReply::Ok(ReadFile(Packages() + "/VekoClient-1.0.0.2.tar.xz.sig")));
  const pid_t updater = StartUpdater(root_ / "current/VekoUpdate", Argument());
  ASSERT_GT(updater, 0);
  const std::string log = root_ / "versions/1.0.0.1";
  ASSERT_TRUE(WaitFor([&] { return LogOf(log).find("VekoUpdate: refused 1.0.0.2: signature rejected") != std::string::npos; }, 120s));
  std::this_thread::sleep_for(500ms);
  Screenshot("updater_real_tampered.png");
  EXPECT_EQ(-1, WaitForExit(updater, 1s)) << "the window stays until btnClose";
  ::kill(updater, SIGTERM);
  WaitForExit(updater, 10s);
  EXPECT_EQ("1.0.0.1", CurrentVersionOf(root_.Path()));
  EXPECT_EQ((std::vector<std::string>{"1.0.0.0", "1.0.0.1"}), VersionsOf(root_.Path()));
}

TEST_F(UpdaterEndToEndTest, ABadCommandLineOrAnOfferNotAboveTheOwnVersionEndsAtOnce) {
  for (const std::string& argument : {std::string(""), std::string("https://h/p,../../x"), server_.Url("/p") + ",1.0.0.1",
                                      server_.Url("/p") + ",1.0.0.0", std::string("http://example.com/p,1.0.0.2")}) {
    const pid_t updater = StartUpdater(root_ / "current/VekoUpdate", argument);
    ASSERT_GT(updater, 0);
    EXPECT_EQ(0, WaitForExit(updater, 30s)) << argument;
  }
  EXPECT_EQ(0u, server_.Requests().size());
  EXPECT_EQ("1.0.0.1", CurrentVersionOf(root_.Path()));
}

}  // namespace
