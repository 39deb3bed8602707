// The client's start and idle cost beside a minimal WebKitGTK program, and its close-to-exit time.
//   - start: process start until the login page has loaded (the page tells the loopback server
//     from its load event), the client beside the WebKitGTK program opening the same page;
//   - idle: CPU time of the process over 30 s, the client in class as teacher with every timer
//     running beside the WebKitGTK program idle on that page;
//   - close: the close request to the last log line of the client on its start page.
// Needs an X display (run under xvfb-run). Ratios are client / anchor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/LoopbackHttpServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kLoginPath[] = "/student/main/toLogin";
constexpr char kTeacherLoginPath[] = "/teacher/main/toLogin";
constexpr char kBeacon[] = "/loaded";

// A program folder of its own: the skin, icons and page extension of the build, and a config.ini
// that points the pages at the loopback server.
class Fixture {
 public:
  Fixture() {
    char pattern[] = "/tmp/veko-client-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directories(root_ / "config");
    const fs::path program = VEKO_PROGRAM_DIR;
    std::error_code ignored;
    for (const char* entry : {"ZIPRES-101.zip", "res", "cef-extensions"})
      fs::create_symlink(program / entry, root_ / entry, ignored);
    std::ofstream(root_ / "config" / "config.ini") << "[Config]\r\nStudentUrl=" << server_.BaseUrl()
                                                    << "/student\r\nTeacherUrl=" << server_.BaseUrl() << "/teacher\r\n";
    vekotest::HttpReply page = vekotest::HttpReply::Ok(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>登录</title></head>"
        "<body style=\"margin:0;background:#22AA66;color:#fff;font:48px sans-serif\">学生登录"
        "<script>addEventListener('load', () => fetch('/loaded'));</script></body></html>");
    page.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
    server_.Set(kLoginPath, page);
    server_.Set(kTeacherLoginPath, page);
    server_.Set(kBeacon, vekotest::HttpReply::Ok("ok"));
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string LoginUrl() const { return server_.Url(kLoginPath); }
  std::size_t Beacons() const { return server_.RequestCount(kBeacon); }
  std::string Folder() const { return root_.string() + "/"; }

  // The lines of the client's log, time stamps kept.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "log", ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }

 private:
  vekotest::LoopbackHttpServer server_;
  fs::path root_;
};

struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  Child child;
  child.pid = fork();
  if (child.pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  child.out = fds[0];
  return child;
}

bool WaitForReady(const Child& child, std::chrono::milliseconds limit) {
  std::string text;
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    pollfd p{child.out, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.find("ready") != std::string::npos || text.find("loaded") != std::string::npos) return true;
  }
  return false;
}

void End(Child& child) {
  if (child.pid > 0) {
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);
  }
  if (child.out >= 0) close(child.out);
  child = {};
}

// User and system CPU seconds of the process so far (its own threads, not its web processes).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string Program(const char* name) { return std::string(VEKO_BENCHMARK_DIR) + name; }

// Seconds from the start of the program to the page's load beacon; negative on failure.
double TimeToBeacon(Fixture& fixture, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const std::size_t before = fixture.Beacons();
  const auto start = Clock::now();
  Child child = Spawn(args, env);
  while (fixture.Beacons() == before && Clock::now() - start < 30s) std::this_thread::sleep_for(1ms);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const bool loaded = fixture.Beacons() > before;
  End(child);
  return loaded ? seconds : -1;
}

void BM_StartToLoginPage(benchmark::State& state) {
  Fixture fixture;
  const std::vector<std::string> clientEnv = {"VEKO_PROGRAM_FOLDER=" + fixture.Folder()};
  double client = 0, webkit = 0;
  for (auto _ : state) {
    const double c = TimeToBeacon(fixture, {std::string(VEKO_PROGRAM_DIR) + "/VekoLiveClient"}, clientEnv);
    const double w = TimeToBeacon(fixture, {Program("cef_startup_webkit_probe"), fixture.LoginUrl(), "--stay"}, {});
    if (c < 0 || w < 0) {
      state.SkipWithError("a program did not load the page (is an X display open?)");
      return;
    }
    client += c;
    webkit += w;
    state.SetIterationTime(c);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["client_ms"] = client / n * 1000.0;
  state.counters["webkit_ms"] = webkit / n * 1000.0;
  state.counters["ratio"] = client / webkit;
}
BENCHMARK(BM_StartToLoginPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// CPU seconds over the idle period once the program said it was ready (and settled 2 s).
double IdleCpu(const std::vector<std::string>& args, const std::vector<std::string>& env, std::chrono::seconds idle) {
  Child child = Spawn(args, env);
  if (!WaitForReady(child, 30s)) {
    End(child);
    return -1;
  }
  std::this_thread::sleep_for(2s);
  const double before = CpuSeconds(child.pid);
  std::this_thread::sleep_for(idle);
  const double after = CpuSeconds(child.pid);
  End(child);
  return before < 0 || after < 0 ? -1 : after - before;
}

void BM_IdleCpuInClass(benchmark::State& state) {
  Fixture fixture;
  const auto idle = 30s;
  for (auto _ : state) {
    const double client = IdleCpu({Program("client_class_idle_probe"), "60000"},
                                  {"VEKO_PROGRAM_FOLDER=" + fixture.Folder()}, idle);
    const double webkit = IdleCpu({Program("cef_startup_webkit_probe"), fixture.LoginUrl(), "--stay"}, {}, idle);
    if (client < 0 || webkit < 0) {
      state.SkipWithError("a program did not start (is an X display open?)");
      return;
    }
    state.SetIterationTime(client);
    state.counters["client_cpu_ms"] = client * 1000.0;
    state.counters["webkit_cpu_ms"] = webkit * 1000.0;
    state.counters["client_cpu_percent"] = client / 30.0 * 100.0;
    state.counters["ratio"] = webkit > 0 ? client / webkit : 0;
  }
}
BENCHMARK(BM_IdleCpuInClass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Milliseconds between two log stamps "[%Y-%m-%d %H:%M:%S:mmm]".
double StampMs(const std::string& line) {
  std::tm tm{};
  int ms = 0;
  if (std::sscanf(line.c_str(), "[%d-%d-%d %d:%d:%d:%d]", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &ms) != 7)
    return -1;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return static_cast<double>(std::mktime(&tm)) * 1000.0 + ms;
}

void BM_CloseToExit(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    Fixture fixture;
    Child child = Spawn({std::string(VEKO_PROGRAM_DIR) + "/VekoLiveClient"},
                        {"VEKO_PROGRAM_FOLDER=" + fixture.Folder(), "VEKO_EXIT_AFTER_MS=3000"});
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.out);
    double closed = -1, ended = -1;
    for (const auto& line : fixture.LogLines()) {
      if (line.find("SC_CLOSE") != std::string::npos) closed = StampMs(line);
      if (line.find("ExeEnd") != std::string::npos) ended = StampMs(line);
    }
    if (closed < 0 || ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the client did not close cleanly");
      return;
    }
    total += ended - closed;
    state.SetIterationTime((ended - closed) / 1000.0);
  }
  state.counters["close_to_exit_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CloseToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
