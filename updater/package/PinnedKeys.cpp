// The update keys compiled in at build time; never read from a file at run time.
#include "updater/package/PackageVerifier.h"

#ifndef VEKO_UPDATE_PUBLIC_KEYS
#error "VEKO_UPDATE_PUBLIC_KEYS must be defined by the build"
#endif

PackageVerifier PackageVerifier::Pinned() {
  auto keys = ParseKeys(VEKO_UPDATE_PUBLIC_KEYS);
  return PackageVerifier(keys ? std::move(*keys) : std::vector<PackagePublicKey>{});
}
