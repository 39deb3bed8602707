// After both downloads: checks the package against its signature, unpacks it from the descriptor
// that was checked and puts it in place as the install's current version.
#pragma once

#include <string>

#include "updater/VersionedInstall.h"
#include "updater/package/PackageVerifier.h"

class UpdateInstaller {
 public:
  enum class Outcome { Installed, VerifyFailed, InstallFailed };

  // staging holds the two downloads under PackageName(version) and SignatureName(version).
  static Outcome Run(const PackageVerifier& verifier, VersionedInstall& install, const std::string& staging,
                     const std::string& version);

  static std::string PackageName(const std::string& version) { return "VekoClient-" + version + ".tar.xz"; }
  static std::string SignatureName(const std::string& version) { return PackageName(version) + ".sig"; }
};
