/*
 * Checks crash handling from the outside: a child process is forked, installs the filter and dies
 * on purpose, and the parent then inspects the wait status, the dump under the log folder and
 * whatever a reporter left behind. A CrashFolder hands each child a program folder of its own
 * through VEKO_PROGRAM_FOLDER, so a reporter has to be placed there before Crash is called, and
 * results must be read before the folder object goes out of scope and deletes them. The dump's
 * file name format is also tested directly, without any crash.
 */
#include "app/crash/CrashHandler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/crash/CrashDumpWriter.h"
#include "app/Thread.h"
#include "app/Globals.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A program folder of its own for each crash, with a reporter that only notes its argument.
class CrashFolder {
 public:
  // The process id keeps test programs running side by side apart, and the counter does the same
  // for folders within one program. Anything left by an earlier process with the same id is
  // removed first, so Dumps cannot count old files.
  CrashFolder() {
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("veko_crash_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~CrashFolder() { fs::remove_all(root_); }

  // The script writes under a .tmp name and then renames it within the folder, so a test that sees
  // reporter-args finds the whole text in it. printf '%s' adds no newline, which lets the content
  // be compared exactly with the dump's path.
  void UseRecordingReporter() {
    fs::path script = root_ / "CrashReporter";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/reporter-args.tmp\"\n"
                             "mv \"$(dirname \"$0\")/reporter-args.tmp\" \"$(dirname \"$0\")/reporter-args\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  // Answers false if the variable is unset or the program is absent, so the caller can skip. The
  // variable is read in the parent, where it still names the real program folder; Crash changes it
  // only in the child.
  bool UseRealReporter() {
    const char* bin = std::getenv("VEKO_PROGRAM_FOLDER");
    if (!bin || !fs::exists(fs::path(bin) / "CrashReporter")) return false;
    fs::create_symlink(fs::path(bin) / "CrashReporter", root_ / "CrashReporter");
    return true;
  }

  // Runs crash in a child whose program folder is this one; answers the child's wait status.
  int Crash(void (*crash)(), bool quitRequested) {
    // The environment, the quit flag and the signal handlers change only in the child's copy of
    // the process, so no case affects the next one or the test runner.
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("VEKO_PROGRAM_FOLDER", (root_.string() + "/").c_str(), 1);
      g_quitRequested = quitRequested;
      InstallCrashFilter();
      crash();
      // Reached only if crash returns. The parent then sees a normal exit and its WIFSIGNALED
      // check fails. _exit also skips the exit handlers and buffered output the child inherited
      // from the test runner.
      _exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }

  // A missing log folder, or a plain file in its place, gives an empty list; directory_iterator
  // would throw on either.
  std::vector<fs::path> Dumps() const {
    std::vector<fs::path> dumps;
    if (!fs::is_directory(root_ / "log")) return dumps;
    for (const auto& e : fs::directory_iterator(root_ / "log"))
      if (e.path().extension() == ".dmp") dumps.push_back(e.path());
    return dumps;
  }
  // Waits for a file that a reporter writes.
  bool WaitFor(const fs::path& p, std::chrono::milliseconds limit) const {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (fs::exists(p)) return true;
      std::this_thread::sleep_for(20ms);
    }
    // One last look, so a file that appeared during the final sleep still counts.
    return fs::exists(p);
  }

  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// "DumpFile_1.0.0.1__<tick>.dmp": no public address is configured here.
bool IsDumpName(const std::string& name) {
  // The two underscores at the end of the head stand together because the address between them is
  // empty.
  const std::string head = "DumpFile_1.0.0.1__", tail = ".dmp";
  // The strict size check demands at least one character between head and tail: these take 18 and
  // 4, so a name of 22 characters or fewer is refused. Without it the subtraction for substr could
  // wrap, and tick[0] would have no character to look at.
  if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0) return false;
  if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
  std::string tick = name.substr(head.size(), name.size() - head.size() - tail.size());
  // The tick is written as a signed number, so a leading minus is valid. A lone "-" becomes empty
  // here and is refused by the next line.
  if (tick[0] == '-') tick.erase(0, 1);
  return !tick.empty() && tick.find_first_not_of("0123456789") == std::string::npos;
}

// Taking the address from atoi hides it from the optimizer, and volatile keeps the store from
// being dropped. 16 is the 0x10 that the signal test expects as the fault address.
void NullWrite() { *reinterpret_cast<volatile int*>(std::atoi("16")) = 1; }
void Abort() { std::abort(); }
void RaiseFpe() { std::raise(SIGFPE); }
void RaiseBus() { std::raise(SIGBUS); }
void RaiseIll() { std::raise(SIGILL); }
// Runs out of stack: the handler can only run on its alternate stack.
volatile int g_recursionLimit = 1 << 30;
// Adding frame[0] after the call prevents a plain tail call, and the volatile array makes each
// level use over 512 bytes. With a limit of 2^30 levels that would need more than 512 GiB, so the
// stack ends long before the recursion does.
int Recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth >= g_recursionLimit) return frame[0];
  return Recurse(depth + 1) + frame[0];
}
void StackOverflow() { std::printf("%d\n", Recurse(0)); }
// A crash on a worker thread.
void WorkerNullWrite() { std::thread([] { NullWrite(); }).join(); }
// A worker of our own thread base that runs out of stack.
class OverflowingWorker : public CThread {
 public:
  ~OverflowingWorker() override { Stop(); }
  void Run() override { StackOverflow(); }
};
void WorkerStackOverflow() {
  OverflowingWorker worker;
  worker.Start();
  // The worker's signal ends the whole process during this sleep, so the ten seconds are only an
  // upper bound. If no crash came, the child would go on to a normal exit and the test would fail.
  std::this_thread::sleep_for(10s);
}

}  // namespace

// The tick goes in unsigned but is printed as a signed 32-bit number, so 0x80000000 becomes
// -2147483648. An empty address leaves its two underscores side by side. The 20-byte buffer is too
// short, since the folder and "DumpFile_" alone take 23 characters, and the result is false.
TEST(CrashDumpPath, FollowsTheDumpFileNamePattern) {
  char path[256];
  ASSERT_TRUE(CrashDumpWriter::FormatDumpPath(path, sizeof path, "/opt/veko/log/", "1.0.0.1", "203.0.113.7", 123456));
  EXPECT_STREQ(path, "/opt/veko/log/DumpFile_1.0.0.1_203.0.113.7_123456.dmp");
  ASSERT_TRUE(CrashDumpWriter::FormatDumpPath(path, sizeof path, "/l/", "1.0.0.1", "", 0x80000000u));
  EXPECT_STREQ(path, "/l/DumpFile_1.0.0.1__-2147483648.dmp");
  char small[20];
  EXPECT_FALSE(CrashDumpWriter::FormatDumpPath(small, sizeof small, "/opt/veko/log/", "1.0.0.1", "", 1));
}

TEST(CrashFilter, EachFatalSignalLeavesADumpAndEndsTheProcessWithThatSignal) {
  struct Case {
    void (*crash)();
    int signal;
    const char* name;
  } cases[] = {{NullWrite, SIGSEGV, "SIGSEGV"}, {Abort, SIGABRT, "SIGABRT"}, {RaiseFpe, SIGFPE, "SIGFPE"},
               {RaiseBus, SIGBUS, "SIGBUS"},    {RaiseIll, SIGILL, "SIGILL"},  {WorkerNullWrite, SIGSEGV, "SIGSEGV"}};
  for (const auto& c : cases) {
    CrashFolder folder;
    // With the quit flag set no reporter is started, so the folder holds only what the filter
    // itself wrote.
    int status = folder.Crash(c.crash, true);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
    EXPECT_EQ(WTERMSIG(status), c.signal) << c.name;
    auto dumps = folder.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << c.name;
    EXPECT_TRUE(IsDumpName(dumps[0].filename().string())) << dumps[0];
    std::string dump = ReadFile(dumps[0]);
    EXPECT_NE(dump.find("signal: " + std::to_string(c.signal) + " " + c.name + "\n"), std::string::npos) << c.name;
    // The last text shows that the writer got through to its end and did not stop in one of the
    // earlier sections.
    for (const char* part : {"registers:\n", "  rip 0x", "backtrace:\n  #0 0x", "memory map:\n", "end of dump\n"})
      EXPECT_NE(dump.find(part), std::string::npos) << c.name << ": " << part;
    if (c.signal == SIGSEGV) {
      EXPECT_NE(dump.find("fault address: 0x0000000000000010"), std::string::npos);
      // The backtrace is the crashing thread's: it passes through the faulting instruction.
      std::size_t at = dump.find("instruction address: ");
      ASSERT_NE(at, std::string::npos);
      // 21 is the length of "instruction address: ", and 18 covers "0x" with 16 hex digits.
      std::string address = dump.substr(at + 21, 18);
      // Only the text between the two headings is searched, so the address cannot be matched in
      // the header lines or the memory map. The space before it and the newline after it make the
      // match a whole address at the end of a line.
      std::string trace = dump.substr(dump.find("backtrace:\n"), dump.find("memory map:\n") - dump.find("backtrace:\n"));
      EXPECT_NE(trace.find(" " + address + "\n"), std::string::npos) << address << "\n" << trace;
    }
  }
}

// The wait status alone would not tell a working handler from a missing one, because a stack
// overflow ends the process with SIGSEGV either way. The complete dump makes the difference.
TEST(CrashFilter, AStackOverflowStillLeavesADump) {
  // On the installing thread and on a worker started later: each has its own alternate stack.
  for (auto* overflow : {&StackOverflow, &WorkerStackOverflow}) {
    CrashFolder folder;
    int status = folder.Crash(overflow, true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    auto dumps = folder.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    std::string dump = ReadFile(dumps[0]);
    EXPECT_NE(dump.find("signal: 11 SIGSEGV\n"), std::string::npos);
    EXPECT_NE(dump.find("end of dump\n"), std::string::npos);
  }
}

TEST(CrashFilter, StartsTheReporterWithTheDumpsFullPathUnlessQuitting) {
  {
    CrashFolder folder;
    folder.UseRecordingReporter();
    folder.Crash(NullWrite, false);
    // The reporter runs on its own after the crashed child has been reaped, so its output has to
    // be waited for.
    ASSERT_TRUE(folder.WaitFor(folder.Root() / "reporter-args", 10s));
    auto dumps = folder.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(ReadFile(folder.Root() / "reporter-args"), dumps[0].string());
    EXPECT_TRUE(dumps[0].is_absolute());
  }
  {
    CrashFolder folder;
    folder.UseRecordingReporter();
    folder.Crash(NullWrite, true);
    EXPECT_EQ(folder.Dumps().size(), 1u);
    // A missing file can only be shown by waiting: this call uses up its full 1.5 seconds when all
    // is well.
    EXPECT_FALSE(folder.WaitFor(folder.Root() / "reporter-args", 1500ms));
  }
}

TEST(CrashFilter, NoReporterWhenTheDumpCannotBeWritten) {
  CrashFolder folder;
  folder.UseRecordingReporter();
  // A regular file named log blocks both creating the folder and opening a dump beneath it.
  std::ofstream(folder.Root() / "log") << "a file where the log folder belongs";
  int status = folder.Crash(NullWrite, false);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(folder.WaitFor(folder.Root() / "reporter-args", 1500ms));
}

TEST(CrashReporter, CopiesTheDumpIntoLogCrashAndWritesTheDailyLog) {
  CrashFolder folder;
  if (!folder.UseRealReporter()) GTEST_SKIP() << "CrashReporter is not built";
  folder.Crash(NullWrite, false);
  auto dumps = folder.Dumps();
  ASSERT_EQ(dumps.size(), 1u);
  fs::path copy = folder.Root() / "log" / "crash" / dumps[0].filename();
  ASSERT_TRUE(folder.WaitFor(copy, 10s));
  // The reporter may still be writing: wait for the daily log line.
  auto end = std::chrono::steady_clock::now() + 10s;
  std::string logText;
  while (std::chrono::steady_clock::now() < end) {
    // The text is collected afresh in each round, since a log read while it was being written may
    // have grown.
    logText.clear();
    for (const auto& e : fs::recursive_directory_iterator(folder.Root() / "log"))
      if (e.path().extension() == ".txt") logText += ReadFile(e.path());
    if (logText.find(dumps[0].string()) != std::string::npos) break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_NE(logText.find("CrashReporter: dump " + dumps[0].string() + " saved as " + copy.string()),
            std::string::npos)
      << logText;
  // Compared only after the log line has been waited for: the copy can be visible by name before
  // all its bytes are there.
  EXPECT_EQ(ReadFile(copy), ReadFile(dumps[0]));
}
