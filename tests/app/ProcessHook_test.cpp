#include "app/ProcessHook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/win32/processthreadsapi.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class ProcessHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veko_hook_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    InstallCreateProcessHook();
  }
  void TearDown() override {
    RemoveCreateProcessHook();
    fs::remove_all(folder_);
  }

  std::wstring Output() const { return (folder_ / "out.txt").wstring(); }
  // A shell line that writes text into the output file.
  std::wstring EchoLine(const std::wstring& text) const {
    return L"-c \"echo " + text + L" > '" + Output() + L"'\"";
  }
  bool OutputAppears(std::chrono::milliseconds limit) const {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (fs::exists(folder_ / "out.txt") && fs::file_size(folder_ / "out.txt") > 0) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  fs::path folder_;
};

}  // namespace

TEST(CreateProcessHookPredicate, SwallowsOnlyTheSandboxProbe) {
  struct Case {
    const wchar_t* commandLine;
    bool swallowed;
  } cases[] = {
      {L"cmd.exe /c echo NOT SANDBOXED", true},
      {L"/bin/sh -c \"echo NOT SANDBOXED\"", true},
      {L"x echo NOT SANDBOXEDxyz", true},
      {L"cmd.exe /c echo SANDBOXED", false},
      {L"cmd.exe /c echo not sandboxed", false},
      {L"cmd.exe /c echo  NOT SANDBOXED", false},
      {L"VekoUpdate.exe http://h/VekoClient.exe,1.0.0.2", false},
      {L"", false},
      {nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CreateProcessHook(c.commandLine), c.swallowed) << (c.commandLine ? c.commandLine : L"(null)");
}

TEST_F(ProcessHookTest, TheProbeReportsSuccessAndStartsNothing) {
  std::wstring line = L"/bin/sh " + EchoLine(L"NOT SANDBOXED");
  STARTUPINFOW si;
  // Stale values in the record must be cleared by a swallowed start.
  PROCESS_INFORMATION pi;
  pi.hProcess = &si;
  pi.dwProcessId = 1234;
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(pi.hProcess, nullptr);
  EXPECT_EQ(pi.dwProcessId, 0u);

  std::string narrow(line.begin(), line.end());
  STARTUPINFOA sia;
  PROCESS_INFORMATION pia;
  pia.hProcess = &sia;
  ASSERT_TRUE(CreateProcessA(nullptr, narrow.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &sia, &pia));
  EXPECT_EQ(pia.hProcess, nullptr);

  EXPECT_GT(reinterpret_cast<intptr_t>(
                ShellExecuteW(nullptr, L"open", L"/bin/sh", EchoLine(L"NOT SANDBOXED").c_str(), nullptr, 1)),
            32);
  EXPECT_FALSE(OutputAppears(500ms));
}

TEST_F(ProcessHookTest, OtherCommandLinesStartNormally) {
  std::wstring line = L"/bin/sh " + EchoLine(L"hello");
  STARTUPINFOW si;
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_NE(pi.hProcess, nullptr);
  EXPECT_TRUE(OutputAppears(5s));
}

TEST_F(ProcessHookTest, AfterRemovalTheProbeRunsToo) {
  RemoveCreateProcessHook();
  EXPECT_GT(reinterpret_cast<intptr_t>(
                ShellExecuteW(nullptr, L"open", L"/bin/sh", EchoLine(L"NOT SANDBOXED").c_str(), nullptr, 1)),
            32);
  EXPECT_TRUE(OutputAppears(5s));
}
