/*
 * Takes the two staged downloads through signature check, unpacking and switch, in that order, and
 * stops at the first step that fails. Failures up to and including the check give VerifyFailed,
 * later ones InstallFailed, and each is logged with its reason. The staging folder is left for the
 * caller to remove.
 */
#include "updater/UpdateInstaller.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "updater/PackageUnpacker.h"

namespace {

void LogOutcome(const std::string& text) { WriteLog(WidenString("VekoUpdate: " + text).c_str(), 1); }

// The .sig file, at most one byte over the cap (so that an oversized one is seen as such).
bool ReadSignature(const std::string& path, std::string& text) {
  // O_NOFOLLOW refuses a symbolic link as the file itself, and O_NONBLOCK keeps open from hanging
  // on a FIFO. fstat then examines the opened file, not whatever the path names later.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  text.resize(PackageVerifier::kMaxSignatureBytes + 1);
  std::size_t got = 0;
  // A read may return fewer bytes than asked for, so it repeats until the buffer is full or
  // nothing more comes; an interrupted read is tried again.
  while (got < text.size()) {
    const ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return true;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link to a program does not count.
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

}  // namespace

UpdateInstaller::Outcome UpdateInstaller::Run(const PackageVerifier& verifier, VersionedInstall& install,
                                              const std::string& staging, const std::string& version) {
  std::string signature;
  if (!ReadSignature(staging + "/" + SignatureName(version), signature)) {
    LogOutcome("refused " + version + ": no signature");
    return Outcome::VerifyFailed;
  }
  // Receives the descriptor of the checked package and closes it on every return.
  UniqueFd package;
  const PackageVerifier::Result verified =
      verifier.Verify(staging + "/" + PackageName(version), signature, version, &package);
  if (verified != PackageVerifier::Result::Ok) {
    LogOutcome("refused " + version + ": " + PackageVerifier::ResultName(verified));
    return Outcome::VerifyFailed;
  }

  const std::string unpacked = staging + "/unpacked";
  // mkdir fails when the folder already exists, which ensures that Unpack gets the new, empty
  // folder it requires.
  if (::mkdir(unpacked.c_str(), 0700) != 0) {
    LogOutcome("install of " + version + " failed: cannot make the unpack folder");
    return Outcome::InstallFailed;
  }
  std::string detail;
  const PackageUnpacker::Result unpackResult = PackageUnpacker::Unpack(package.Get(), version, unpacked, &detail);
  if (unpackResult != PackageUnpacker::Result::Ok) {
    LogOutcome("refused " + version + ": " + PackageUnpacker::ResultName(unpackResult) + " (" + detail + ")");
    return Outcome::InstallFailed;
  }
  // Tested before Install, so a package without its program never becomes current.
  if (!IsExecutableFile(unpacked + "/VekoLiveClient")) {
    LogOutcome("refused " + version + ": the package holds no VekoLiveClient program");
    return Outcome::InstallFailed;
  }
  if (!install.Install(unpacked, version, &detail)) {
    LogOutcome("install of " + version + " failed: " + detail);
    return Outcome::InstallFailed;
  }
  LogOutcome("installed " + version + "; current now names it");
  return Outcome::Installed;
}
