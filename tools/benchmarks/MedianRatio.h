// Runs a benchmark program and prints the ratio of two of its benchmarks' medians (the measured
// one over its anchor) after Google Benchmark's own report.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

class MedianRatioReporter : public benchmark::ConsoleReporter {
 public:
  MedianRatioReporter(std::string measured, std::string anchor)
      : measuredName_(std::move(measured)), anchorName_(std::move(anchor)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      if (r.benchmark_name().rfind(measuredName_, 0) == 0) measured = r.GetAdjustedRealTime();
      if (r.benchmark_name().rfind(anchorName_, 0) == 0) anchor = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double measured = 0, anchor = 0;

 private:
  std::string measuredName_, anchorName_;
};

// main() of such a program: label is printed before the ratio, goal after it.
inline int RunWithMedianRatio(int argc, char** argv, const char* measured, const char* anchor, const char* label,
                              const char* goal) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianRatioReporter reporter(measured, anchor);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.measured > 0 && reporter.anchor > 0)
    std::printf("%s: %.2f (%s)\n", label, reporter.measured / reporter.anchor, goal);
  return 0;
}

}  // namespace bench
