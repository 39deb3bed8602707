// Checks a downloaded update package against its detached signature: Ed25519 by a pinned key over
// the version, the size and the SHA-256 of the package bytes. The package is opened once; the
// descriptor that was hashed is the one handed on for unpacking, so the bytes checked are the bytes
// installed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/package/UniqueFd.h"

using PackagePublicKey = std::array<unsigned char, 32>;

struct PackageDigest {
  std::uint64_t size = 0;
  std::string sha256Hex;  // 64 lower-case digits
};

class PackageVerifier {
 public:
  enum class Result {
    Ok,
    NoKey,              // no key pinned
    BadSignatureText,   // not Base64, not 64 bytes, over the cap
    NotARegularFile,    // missing, a symbolic link, a folder, a device
    TooLarge,           // over kMaxPackageBytes
    ReadError,
    SignatureRejected,  // no pinned key signed this version, size and hash
  };

  explicit PackageVerifier(std::vector<PackagePublicKey> keys) : keys_(std::move(keys)) {}
  // The keys compiled into the program (the build's VEKO_UPDATE_PUBLIC_KEYS).
  static PackageVerifier Pinned();

  // Verifies packagePath for version against signatureText (the .sig file's content). On Ok,
  // verified holds the package opened read-only, positioned at its start.
  Result Verify(const std::string& packagePath, std::string_view signatureText, const std::string& version,
                UniqueFd* verified = nullptr) const;

  // The signed text: "VekoClient-package-v1\n" version "\n" size "\n" hex SHA-256 "\n".
  static std::string Message(const std::string& version, const PackageDigest& digest);
  // Size and SHA-256 of what fd holds from its current position to its end; nullopt on a read error
  // or when more than maxBytes are read.
  static std::optional<PackageDigest> Digest(int fd, std::uint64_t maxBytes);
  // The 64 bytes of a .sig text: Base64 with optional line ends around it; nullopt otherwise.
  static std::optional<std::vector<unsigned char>> DecodeSignature(std::string_view text);
  // One or two keys of 64 hex digits separated by ';', ',' or white space; nullopt for any other text.
  static std::optional<std::vector<PackagePublicKey>> ParseKeys(std::string_view text);
  static std::string Hex(const unsigned char* bytes, std::size_t count);
  static const char* ResultName(Result result);

  static constexpr std::uint64_t kMaxPackageBytes = 512ull << 20;
  static constexpr std::size_t kMaxSignatureBytes = 1024;

 private:
  bool AnyKeyAccepts(const std::string& message, const std::vector<unsigned char>& signature) const;

  std::vector<PackagePublicKey> keys_;
};
