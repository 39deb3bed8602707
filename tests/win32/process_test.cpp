/*
 * Starts real programs through the Win32 process calls and checks how command lines are split, how
 * Windows program names map to files and how the creation filter steps in. Most tests place a
 * small shell script in a temporary folder, start it and read back the file it wrote. Run covers
 * the plain path of starting, waiting, reading the exit code and closing both handles.
 */
#include "platform/win32/ProgramPath.h"
#include "platform/win32/windows.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A true result swallows the start: the caller is told that it worked, but no program runs.
bool SwallowNotSandboxed(const wchar_t* commandLine) {
  return std::wstring(commandLine).find(L"echo NOT SANDBOXED") != std::wstring::npos;
}

class ProcessStart : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/veko-process-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    // The filter outlives the test that sets it, so it is removed here, or it would also judge the
    // starts of later tests.
    SetProcessCreationFilter(nullptr);
    std::string cmd = "rm -rf '" + dir_ + "'";
    [[maybe_unused]] int rc = std::system(cmd.c_str());
  }
  // A script that writes its arguments, one a line, to <dir>/out.
  std::string MakeScript(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    // The redirection replaces the file at each run. The temporary stream closes with the
    // statement, so the script is fully written before it is started.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir_ << "/out'\n";
    chmod(path.c_str(), 0755);
    return path;
  }
  // A missing file reads as an empty string, which the tests use as the sign that nothing has run
  // yet.
  std::string Output() {
    std::ifstream in(dir_ + "/out");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Widens each byte by itself, which is right for ASCII text only.
  static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
  // Taken by value because CreateProcessW needs a writable command line. 0xFFFFFFFF stands for a
  // failed start, so a test that expects 0 fails on it.
  static DWORD Run(std::wstring commandLine) {
    STARTUPINFOW si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      return 0xFFFFFFFF;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
  }
  std::string dir_;
};

TEST_F(ProcessStart, ArgumentsArriveAsTheyWereQuotedWithoutAShell) {
  const std::string script = MakeScript("args");
  // A shell would expand $HOME and cut at the semicolon; both arrive unchanged. The last argument
  // reads a\"b on the command line and arrives as a"b.
  EXPECT_EQ(Run(Wide(script) + L" plain \"two words\" \"$HOME;rm\" a\\\"b"), 0u);
  EXPECT_EQ(Output(), "plain\ntwo words\n$HOME;rm\na\"b\n");
}

TEST_F(ProcessStart, ExitCodeAndWaitingWork) {
  STARTUPINFOW si;
  PROCESS_INFORMATION pi;
  std::wstring cmd = L"/bin/sh -c \"exit 3\"";
  ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_NE(pi.dwProcessId, 0u);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 3u);
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  // The first close released the handle, so a second one has to fail.
  EXPECT_FALSE(CloseHandle(pi.hProcess));
  CloseHandle(pi.hThread);
}

TEST_F(ProcessStart, AWindowsProgramNameMapsToTheProgramBesideIt) {
  const std::string script = MakeScript("VekoTool");
  std::wstring windowsName = Wide(dir_) + L"\\VekoTool.exe";
  // Turns the whole path to backslashes, so the folders have to be translated as well as the .exe
  // ending.
  for (auto& c : windowsName)
    if (c == L'/') c = L'\\';
  EXPECT_EQ(ProgramPath::FindProgram(windowsName), script);
  EXPECT_EQ(Run(L"\"" + windowsName + L"\" x"), 0u);
  EXPECT_EQ(Output(), "x\n");
  EXPECT_EQ(ProgramPath::FindProgram(Wide(dir_) + L"/Missing.exe"), "");
}

TEST_F(ProcessStart, RelativeNamesAreFoundInTheProgramFolder) {
  MakeScript("Helper");
  setenv("VEKO_PROGRAM_FOLDER", dir_.c_str(), 1);
  EXPECT_EQ(ProgramPath::FindProgram(L"Helper.exe"), dir_ + "/Helper");
  unsetenv("VEKO_PROGRAM_FOLDER");
}

TEST_F(ProcessStart, TheFilterSwallowsMatchingStartsAndPassesOthers) {
  SetProcessCreationFilter(&SwallowNotSandboxed);
  STARTUPINFOW si;
  PROCESS_INFORMATION pi;
  // A marker that the swallowed start has to overwrite; a record left untouched would still show
  // 77.
  pi.dwProcessId = 77;
  std::wstring swallowed = L"/bin/sh -c \"echo NOT SANDBOXED > '" + Wide(dir_) + L"/out'\"";
  EXPECT_TRUE(CreateProcessW(nullptr, swallowed.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(pi.dwProcessId, 0u);  // nothing started: the record is cleared
  std::string narrow = "/bin/sh -c \"echo NOT SANDBOXED\"";
  STARTUPINFOA sia;
  pi.dwProcessId = 77;
  // The narrow call goes through the same filter, which takes a wide command line.
  EXPECT_TRUE(CreateProcessA(nullptr, narrow.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &sia, &pi));
  EXPECT_EQ(pi.dwProcessId, 0u);
  EXPECT_EQ(Output(), "");
  // Lacks the word NOT, so the filter lets it pass and the file is written.
  EXPECT_EQ(Run(L"/bin/sh -c \"echo SANDBOXED > '" + Wide(dir_) + L"/out'\""), 0u);
  EXPECT_EQ(Output(), "SANDBOXED\n");
  const std::string script = MakeScript("viewer");
  // The forbidden text is only in the parameters, not in the program name. ShellExecuteW reports
  // success with values above 32, so 33 counts as started.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(
                ShellExecuteW(nullptr, L"open", Wide(script).c_str(), L"echo NOT SANDBOXED", nullptr, SW_SHOWNORMAL)),
            33);
}

TEST_F(ProcessStart, ShellExecuteOpensAProgramWithItsParameters) {
  const std::string script = MakeScript("VekoUpdate");
  const std::wstring program = Wide(dir_) + L"/VekoUpdate.exe";
  const auto ok = reinterpret_cast<std::intptr_t>(
      ShellExecuteW(nullptr, L"open", program.c_str(), L"http://127.0.0.1/x.exe,1.2.3.4", nullptr, SW_SHOWNORMAL));
  EXPECT_GT(ok, 32);
  // ShellExecuteW does not wait for the program, so the output is polled for up to 500 * 10 ms = 5
  // seconds.
  for (int i = 0; i < 500 && Output().empty(); ++i) Sleep(10);
  EXPECT_EQ(Output(), "http://127.0.0.1/x.exe,1.2.3.4\n");
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(
                ShellExecuteW(nullptr, L"open", L"/nonexistent/Nothing.exe", nullptr, nullptr, SW_SHOWNORMAL)),
            SE_ERR_FNF);
  // The program exists, so the error comes from the verb.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(
                ShellExecuteW(nullptr, L"print", program.c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
            SE_ERR_NOASSOC);
}

TEST(CommandLine, SplitsByWindowsRules) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> args;
  };
  const Case cases[] = {
      {L"a b  c", {L"a", L"b", L"c"}},
      {L"\"a b\" c", {L"a b", L"c"}},
      {L"a\\\\b", {L"a\\\\b"}},                 // backslashes without a quote stay
      {L"a\\\"b", {L"a\"b"}},                   // \" is a quote
      {L"\"a\\\\\" b", {L"a\\", L"b"}},         // \\" is one backslash, then the closing quote
      {L"\"a\"\"b\"", {L"a\"b"}},               // "" inside quotes
      {L"\"\"", {L""}},                         // an empty argument
      {L"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramPath::SplitCommandLine(c.line), c.args) << c.line;
  for (const wchar_t* arg : {L"", L"plain", L"two words", L"tail\\", L"q\"uote", L"C:\\Program Files\\"})
    EXPECT_EQ(ProgramPath::SplitCommandLine(ProgramPath::QuoteArgument(arg)), std::vector<std::wstring>{arg}) << arg;
}

}  // namespace
