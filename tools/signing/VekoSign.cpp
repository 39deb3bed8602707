// veko-sign: the update packages' signing tool.
//   veko-sign keygen DIR                          DIR/update-private.pem (0600), DIR/update-public.hex
//   veko-sign sign --key K --version V FILE       FILE.sig
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/UpdateVersion.h"
#include "tools/signing/PackageSigner.h"
#include "updater/package/PackageVerifier.h"

namespace {

// Exit code 2 means a wrong command line; work that fails returns 1.
int Usage() {
  std::fprintf(stderr,
               "usage: veko-sign keygen DIR\n"
               "       veko-sign sign --key PRIVATE.pem --version A.B.C.D FILE\n");
  return 2;
}

bool WriteNew(const std::string& path, const std::string& text, mode_t mode) {
  // O_EXCL makes this fail when the path exists, so an earlier key is never overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The umask may cut the mode given to open (0644 becomes 0600 under 077), so fchmod sets it
  // exactly. A short write counts as a failure.
  bool ok = ::fchmod(fd, mode) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first so that it runs even when ok is already false.
  ok = ::close(fd) == 0 && ok;
  return ok;
}

int Keygen(const std::string& dir) {
  ::mkdir(dir.c_str(), 0700);
  std::string privatePem, publicHex;
  if (!PackageSigner::Generate(privatePem, publicHex)) {
    std::fprintf(stderr, "veko-sign: key generation failed\n");
    return 1;
  }
  if (!WriteNew(dir + "/update-private.pem", privatePem, 0600) ||
      !WriteNew(dir + "/update-public.hex", publicHex + "\n", 0644)) {
    std::fprintf(stderr, "veko-sign: cannot write the key pair into %s (does it exist already?)\n", dir.c_str());
    return 1;
  }
  std::printf("%s\n", publicHex.c_str());
  return 0;
}

int Sign(int argc, char** argv) {
  std::string key, version, file;
  // Arguments start at 2, after the subcommand. An option that comes last without its value falls
  // through to Usage, since it begins with '-'; a second file name does too. When an option is
  // repeated, the last value wins.
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--key") && i + 1 < argc) key = argv[++i];
    else if (!std::strcmp(argv[i], "--version") && i + 1 < argc) version = argv[++i];
    else if (file.empty() && argv[i][0] != '-') file = argv[i];
    else return Usage();
  }
  // The version is parsed only as a check; the text as typed is what gets signed.
  if (key.empty() || file.empty() || !ParseVersionText(version)) return Usage();
  auto signer = PackageSigner::FromPemFile(key);
  if (!signer) {
    std::fprintf(stderr, "veko-sign: %s is no Ed25519 private key\n", key.c_str());
    return 1;
  }
  const auto signature = signer->SignFile(file, version);
  if (!signature) {
    std::fprintf(stderr, "veko-sign: cannot read %s (or it is over 512 MiB)\n", file.c_str());
    return 1;
  }
  std::ofstream out(file + ".sig", std::ios::binary | std::ios::trunc);
  out << *signature;
  // flush pushes the buffered text out so that a write error shows here. A failed open is caught
  // as well, because the stream stays in its failed state.
  if (!out.flush()) {
    std::fprintf(stderr, "veko-sign: cannot write %s.sig\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[1], "keygen")) return Keygen(argv[2]);
  if (argc >= 2 && !std::strcmp(argv[1], "sign")) return Sign(argc, argv);
  return Usage();
}
