// Verifying and unpacking a 200 MB update package, beside what the shell tools take for the same:
// sha256sum of the package and tar -xJf of it. Prints the ratio of the medians.
#include <fcntl.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/benchmarks/MedianRatio.h"
#include "tools/signing/PackageSigner.h"
#include "updater/PackageUnpacker.h"
#include "updater/package/PackageVerifier.h"

namespace {

namespace fs = std::filesystem;

// Used in the name of the folder inside the archive, in the package's file name, in the signature
// and in both calls under test, so all of them agree on one version.
constexpr const char* kVersion = "9.0.0.0";

// MakePackage fills it once, and both benchmarks then reach it through g_fixture. The verifier and
// the signer are optional because they can only be built after the key pair has been generated.
struct Fixture {
  std::string folder, package, signatureText;
  std::optional<PackageVerifier> verifier;
  std::optional<PackageSigner> signer;
};
Fixture* g_fixture = nullptr;

int Shell(const std::string& command) { return std::system(command.c_str()); }

// A 200 MB package: 40 random files of 5 MB (stored as they are by xz) and 10 of a repeated text.
bool MakePackage(Fixture& f) {
  // mkdtemp replaces the X's in place, so the template has to be a writable array and not a string
  // literal.
  char pattern[] = "/tmp/veko_update_bench_XXXXXX";
  f.folder = ::mkdtemp(pattern);
  const std::string top = f.folder + "/VekoClient-" + kVersion;
  fs::create_directories(top + "/lib");
  // The random files come to 40 x 5 MB = 200 MB and the text files to 10 x 5 MB = 50 MB. The
  // random part does not shrink, so the package stays near 200 MB while about 250 MB is unpacked.
  for (int i = 0; i < 40; ++i) {
    if (Shell("head -c 5000000 /dev/urandom > " + top + "/lib/random" + std::to_string(i) + ".so") != 0) return false;
    if (i < 10 && Shell("yes 'classroom text line for the update benchmark' | head -c 5000000 > " + top + "/text" + std::to_string(i) + ".txt") != 0)
      return false;
  }
  Shell("printf '#!/bin/sh\\n' > " + top + "/VekoLiveClient && chmod 755 " + top + "/VekoLiveClient");
  f.package = f.folder + "/VekoClient-" + kVersion + ".tar.xz";
  if (Shell("XZ_OPT='-T0 -1' tar -C " + f.folder + " -cJf " + f.package + " VekoClient-" + kVersion) != 0) return false;
  fs::remove_all(top);
  std::string pem, hex;
  PackageSigner::Generate(pem, hex);
  // The signer is loaded from a file, so the generated PEM goes to disk first; the hex form of the
  // key goes to the verifier below.
  std::FILE* out = std::fopen((f.folder + "/key.pem").c_str(), "w");
  std::fwrite(pem.data(), 1, pem.size(), out);
  std::fclose(out);
  f.signer.emplace(std::move(*PackageSigner::FromPemFile(f.folder + "/key.pem")));
  f.signatureText = *f.signer->SignFile(f.package, kVersion);
  f.verifier.emplace(*PackageVerifier::ParseKeys(hex));
  std::printf("package: %.1f MB\n", static_cast<double>(fs::file_size(f.package)) / 1e6);
  return true;
}

void BM_VerifyAndUnpack(benchmark::State& state) {
  Fixture& f = *g_fixture;
  const std::string dest = f.folder + "/ours";
  for (auto _ : state) {
    // Clearing the previous output is left out of the measured time.
    state.PauseTiming();
    fs::remove_all(dest);
    fs::create_directories(dest);
    state.ResumeTiming();
    // Verify fills in this descriptor and Unpack reads from it, so the package is not opened by
    // path a second time between the two steps.
    UniqueFd fd;
    if (f.verifier->Verify(f.package, f.signatureText, kVersion, &fd) != PackageVerifier::Result::Ok) {
      state.SkipWithError("verification failed");
      break;
    }
    if (PackageUnpacker::Unpack(fd.Get(), kVersion, dest) != PackageUnpacker::Result::Ok) {
      state.SkipWithError("unpack failed");
      break;
    }
  }
  fs::remove_all(dest);
}

void BM_Sha256sumAndTarXJ(benchmark::State& state) {
  Fixture& f = *g_fixture;
  const std::string dest = f.folder + "/tar";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dest);
    fs::create_directories(dest);
    state.ResumeTiming();
    // The && lets tar run only after sha256sum has succeeded, so one exit status covers both.
    // Starting the shell and the tools is part of the measured time.
    if (Shell("sha256sum " + f.package + " >/dev/null && tar -C " + dest + " -xJf " + f.package) != 0) {
      state.SkipWithError("sha256sum or tar failed");
      break;
    }
  }
  fs::remove_all(dest);
}

// One iteration with five repetitions gives five separate times, from which a median can be taken.
BENCHMARK(BM_VerifyAndUnpack)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Sha256sumAndTarXJ)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Fixture fixture;
  if (!MakePackage(fixture)) {
    std::fprintf(stderr, "could not make the package\n");
    return 1;
  }
  // Has to be set before the benchmarks run, as both dereference it. The fixture lives in main, so
  // it outlasts the run.
  g_fixture = &fixture;
  const int rc = bench::RunWithMedianRatio(argc, argv, "BM_VerifyAndUnpack", "BM_Sha256sumAndTarXJ",
                                           "verify and unpack / sha256sum + tar -xJf", "lower is faster; 1.0 = the same");
  fs::remove_all(fixture.folder);
  return rc;
}
