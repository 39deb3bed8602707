// Throughput of the download thread on a 200 MB loopback file, and the time of a 1 MB file queued to
// an idle worker, each beside the curl program fetching the same file; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/net/HttpDownloadThread.h"
#include "tests/fixtures/LoopbackHttpServer.h"
#include "tests/fixtures/MessageRecorderWindow.h"

namespace fs = std::filesystem;

namespace {

// Both large-file benchmarks compare the size on disk with this value and also use it to work out
// bytes per second. The ull suffix makes the product 64 bits wide: 200 * 1024 * 1024 = 209,715,200
// bytes.
constexpr std::uint64_t kFileSize = 200ull * 1024 * 1024;
constexpr UINT kProgress = 2336;
// The benchmarks detect a finished download by counting the messages with this id in the recorder
// window.
constexpr UINT kDone = WM_USER + 77;

// Borrowed pointer to the server on main's stack. It is set before the benchmarks run, so they
// dereference it unchecked.
vekotest::LoopbackHttpServer* g_server = nullptr;
// Mean seconds per iteration, stored by each benchmark as it ends and read by main afterwards. A
// value still at 0 means that benchmark was not run, for instance because of a filter, and main
// then leaves out the ratio.
double g_threadSeconds = 0;
double g_curlSeconds = 0;
double g_idleSeconds = 0;
double g_curlSmallSeconds = 0;

// The process id keeps two runs at the same time from writing the same file: "veko_bench_curl" in
// process 4321 becomes veko_bench_curl_4321.bin.
fs::path Target(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".bin");
}

void BM_DownloadThread(benchmark::State& state) {
  vekotest::MessageRecorderWindow window;
  fs::path target = Target("veko_bench_thread");
  double total = 0;
  for (auto _ : state) {
    // Each iteration gets a new worker. Building it and setting its two message targets happen
    // before the clock starts, while Start falls inside the timed span.
    CHttpDownloadThread worker;
    worker.Downloader().SetProgressTarget(window.Handle(), kProgress);
    worker.Downloader().SetCompletionTarget(window.Handle(), kDone, 0, 0);
    auto start = std::chrono::steady_clock::now();
    worker.AddTask(DownloadTask::Make(g_server->Url("/file"), target.string()));
    worker.Start();
    std::size_t before = window.Values(kDone).size();
    while (window.Values(kDone).size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above looks once per millisecond, so the figure can be about that much late, which
    // matters little for a file of 200 MB.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Stopping comes after the time is taken, so shutting the worker down is not part of the
    // figure.
    worker.Stop();
    if (fs::file_size(target) != kFileSize) state.SkipWithError("incomplete file");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  g_threadSeconds = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
  fs::remove(target);
}

void BM_CurlProgram(benchmark::State& state) {
  fs::path target = Target("veko_bench_curl");
  // With -f an HTTP error gives a non-zero exit code instead of a saved error page. The single
  // quotes keep the shell from interpreting the path and the URL.
  std::string command = "curl -s -f -o '" + target.string() + "' '" + g_server->Url("/file") + "'";
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int rc = std::system(command.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The exit code is tested first because file_size throws when curl left no file behind.
    if (rc != 0 || fs::file_size(target) != kFileSize) state.SkipWithError("curl failed");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  g_curlSeconds = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
  fs::remove(target);
}

// A 1 MB file queued to a worker that has been idle: the wake-up is part of the figure.
void BM_IdleWorkerSmallFile(benchmark::State& state) {
  vekotest::MessageRecorderWindow window;
  fs::path target = Target("veko_bench_idle");
  CHttpDownloadThread worker;
  worker.Downloader().SetCompletionTarget(window.Handle(), kDone, 0, 0);
  // Started once outside the loop, so the iterations measure waking a running worker and not
  // starting one.
  worker.Start();
  double total = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // idle again
    // The window keeps the messages of earlier iterations, so the wait compares with the count
    // taken just before queueing. After three files, for example, it waits for the count to leave
    // 3.
    std::size_t before = window.Values(kDone).size();
    auto start = std::chrono::steady_clock::now();
    worker.AddTask(DownloadTask::Make(g_server->Url("/small"), target.string()));
    while (window.Values(kDone).size() == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // The polling step here is 200 microseconds, finer than for the large file, because a
    // millisecond would weigh noticeably on so short a download.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  worker.Stop();
  g_idleSeconds = total / static_cast<double>(state.iterations());
  fs::remove(target);
}

void BM_CurlProgramSmallFile(benchmark::State& state) {
  fs::path target = Target("veko_bench_curl_small");
  std::string command = "curl -s -f -o '" + target.string() + "' '" + g_server->Url("/small") + "'";
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int rc = std::system(command.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != 0) state.SkipWithError("curl failed");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  g_curlSmallSeconds = total / static_cast<double>(state.iterations());
  fs::remove(target);
}

BENCHMARK(BM_IdleWorkerSmallFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CurlProgramSmallFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DownloadThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  vekotest::LoopbackHttpServer server;
  server.Set("/file", vekotest::HttpReply::Generated(kFileSize, 1024 * 1024));
  server.Set("/small", vekotest::HttpReply::Generated(1024 * 1024, 64 * 1024));
  // Must be set before the benchmarks run, since they build their URLs from it.
  g_server = &server;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Throughput is the inverse of time, so curl's seconds go on top: 0.4 s for curl and 0.5 s for
  // the thread print 0.80, and a value above 1 means the thread is faster.
  if (g_threadSeconds > 0 && g_curlSeconds > 0)
    std::printf("throughput ratio, download thread / curl program: %.2f\n", g_curlSeconds / g_threadSeconds);
  // This one compares times directly, so lower is better: 12 ms against 24 ms prints 0.50.
  if (g_idleSeconds > 0 && g_curlSmallSeconds > 0)
    std::printf("1 MB to an idle worker: %.1f ms, %.2f x the curl program (a process start included)\n",
                g_idleSeconds * 1000, g_idleSeconds / g_curlSmallSeconds);
  return 0;
}
