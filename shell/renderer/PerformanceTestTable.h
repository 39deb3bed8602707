// The built-in benchmarks of the script bindings: each runs one binding operation a number of
// times and answers the milliseconds it took. Render thread only, inside a script context.
#pragma once

#include <cstdint>

namespace client::performance_test {

using PerfTest = std::int64_t (*)(int iterations);

struct PerfTestEntry {
  const char* name;
  PerfTest test;
  int iterations;
};

inline constexpr int kPerfTestsCount = 21;
extern const PerfTestEntry kPerfTests[kPerfTestsCount];

}  // namespace client::performance_test
