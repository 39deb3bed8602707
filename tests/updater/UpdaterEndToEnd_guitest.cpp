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

// An installed program as a user starts it: the test's own program folder not passed on, and the
// clients closing themselves after exitAfterMs.
pid_t StartInstalled(const std::string& program, const char* argument, int exitAfterMs) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "VEKO_PROGRAM_FOLDER=", 20) != 0 && std::strncmp(*e, "VEKO_EXIT_AFTER_MS=", 19) != 0) env.push_back(*e);
  env.push_back("VEKO_EXIT_AFTER_MS=" + std::to_string(exitAfterMs));
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg = argument ? argument : "";
  char* argv[] = {const_cast<char*>(program.c_str()), argument ? arg.data() : nullptr, nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : 0;
}

// The updater as the client starts it: one argument.
pid_t StartUpdater(const std::string& program, const std::string& argument) {
  return StartInstalled(program, argument.c_str(), 8000);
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

// The pid the updater logged for the client it started from versions/<version>; 0 until then.
pid_t StartedClient(const std::string& log, const std::string& version) {
  const std::string line = "started the client of versions/" + version + " (pid ";
  const std::size_t at = log.find(line);
  return at == std::string::npos ? 0 : static_cast<pid_t>(std::stol(log.substr(at + line.size())));
}

// The program file a running process was started from; empty once it has ended.
std::string ProgramOf(pid_t pid) {
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
}

// The updater started the new version's client, and it runs from that folder.
void ExpectStartedFrom(const std::string& updaterLogFolder, const std::string& versionFolder, const std::string& version) {
  pid_t client = 0;
  ASSERT_TRUE(WaitFor([&] { return (client = StartedClient(LogOf(updaterLogFolder), version)) > 0; }, 60s));
  EXPECT_EQ(versionFolder + "/VekoLiveClient", ProgramOf(client));
  // It closes itself (VEKO_EXIT_AFTER_MS); it is not this test's child, so its end is seen in /proc.
  EXPECT_TRUE(WaitFor([&] { return ProgramOf(client).empty(); }, 120s));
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
  EXPECT_NE(std::string::npos, LogOf(root_ / "versions/1.0.0.1").find("VekoUpdate: installed 1.0.0.2"));
  ExpectStartedFrom(root_ / "versions/1.0.0.1", root_ / "versions/1.0.0.2", "1.0.0.2");
  for (const auto& e : fs::directory_iterator(root_.Path()))
    EXPECT_NE(0u, e.path().filename().string().rfind(".update-", 0)) << "staging folder left: " << e.path();
}

// The whole road a user takes: the client's start-up check finds 1.0.0.2, the tip asks, "是" starts
// the updater and ends the client, the updater switches and starts the new client.
TEST_F(UpdaterEndToEndTest, TheClientsCheckTipAndYesLeadToTheNewVersionRunning) {
  const std::string package = ReadFile(Packages() + "/VekoClient-1.0.0.2.tar.xz");
  server_.Set("/updates/VekoClient-1.0.0.2.tar.xz", HttpReply::Ok(package));
  server_.Set("/updates/VekoClient-1.0.0.2.tar.xz.sig", HttpReply::Ok(ReadFile(Packages() + "/VekoClient-1.0.0.2.tar.xz.sig")));
  const std::string check = "/api/student/updateInfoForJson?plat_type=2&sys_type=2&app_id=up";
  server_.Set(check, HttpReply::Ok(R"({"code":"1","items":{"name":"demo","url":")" +
                                   server_.Url("/updates/VekoClient-1.0.0.2.tar.xz") +
                                   R"(","version":"1002","info":"更快&&更稳","forced":0}})"));
  WriteFile(root_ / "versions/1.0.0.1/config/config.ini", "[Config]\nUpdateUrl=" + server_.BaseUrl() + "\n");
  const pid_t client = StartInstalled(root_ / "current/VekoLiveClient", nullptr, 30000);
  ASSERT_GT(client, 0);
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount(check) > 0; }, 90s));
  // The tip (350 x 230) is the client's only window of that size; "是" sits at (103, 195) in it.
  std::string tip;
  ASSERT_TRUE(WaitFor([&] {
    tip = updatertest::Output("for w in $(xdotool search --onlyvisible --pid " + std::to_string(client) +
                              " '' 2>/dev/null); do xdotool getwindowgeometry --shell $w | tr '\\n' ' '; echo; done"
                              " | grep 'WIDTH=350 HEIGHT=230' | head -1");
    return !tip.empty();
  }, 60s));
  Screenshot("client_real_update_tip.png");
  const auto field = [&](const char* name) {
    const std::size_t at = tip.find(std::string(name) + "=");
    return std::stoi(tip.substr(at + std::strlen(name) + 1));
  };
  ASSERT_EQ(0, updatertest::Run("xdotool mousemove " + std::to_string(field("X") + 103) + " " + std::to_string(field("Y") + 195) +
                                " click 1"));
  EXPECT_EQ(0, WaitForExit(client, 60s)) << "the client ends once the updater runs";
  ExpectStartedFrom(root_ / "versions/1.0.0.1", root_ / "versions/1.0.0.2", "1.0.0.2");
  EXPECT_EQ("1.0.0.2", CurrentVersionOf(root_.Path()));
  EXPECT_EQ((std::vector<std::string>{"1.0.0.1", "1.0.0.2"}), VersionsOf(root_.Path()));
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
