// Time from process start to the first page's load end: the browser layer beside plain WebKitGTK.
// Needs an X display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "veko/BuildConfig.h"

namespace {

// Each round starts two probe programs one after the other on the same local page and waits on a
// pipe for the first output of each. The layer's time is the one reported as the benchmark's own;
// the sums of both feed the averages and the ratio in the counters.
const std::string kPage = std::string("file://") + VEKO_SOURCE_DIR + "/tests/fixtures/web/cef/page.html";

// Seconds from fork to the probe's "loaded" line; negative when it failed.
double TimeProbe(const char* program) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::string path = std::string(VEKO_BENCHMARK_DIR) + program;
    execl(path.c_str(), path.c_str(), kPage.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // With the parent's write end open, read would never see the end of the pipe if a probe died
  // silently.
  close(pipeFds[1]);
  char buffer[64] = {};
  ssize_t n = read(pipeFds[0], buffer, sizeof(buffer) - 1);
  auto end = std::chrono::steady_clock::now();
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A prefix test: "loaded\n" passes, "error 5\n" gives -1.
  if (n <= 0 || std::string(buffer).rfind("loaded", 0) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

void BM_StartToFirstLoadEnd(benchmark::State& state) {
  setenv("VEKO_PROGRAM_FOLDER", VEKO_PROGRAM_DIR, 1);
  double layer = 0, webkit = 0;
  for (auto _ : state) {
    double l = TimeProbe("cef_startup_layer_probe");
    double w = TimeProbe("cef_startup_webkit_probe");
    if (l < 0 || w < 0) {
      state.SkipWithError("a probe did not load the page (is an X display open?)");
      return;
    }
    layer += l;
    webkit += w;
    state.SetIterationTime(l);
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["layer_ms"] = layer / n * 1000.0;
  state.counters["webkit_ms"] = webkit / n * 1000.0;
  state.counters["ratio"] = layer / webkit;
}
BENCHMARK(BM_StartToFirstLoadEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
