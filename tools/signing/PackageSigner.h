// Makes update key pairs and signs packages, for the signing tool and the tests. The signed text
// and the hashing are the verifier's own, so the two cannot drift apart.
#pragma once

#include <optional>
#include <string>

class PackageSigner {
 public:
  // Loads an Ed25519 private key (PEM); empty when it cannot be read.
  static std::optional<PackageSigner> FromPemFile(const std::string& path);
  // A new key pair: the private key as PEM, the public key as 64 hex digits.
  static bool Generate(std::string& privatePem, std::string& publicHex);

  // The .sig text (Base64 of the 64 signature bytes, a line end after it) of the package at path
  // for version; empty when the file cannot be read.
  std::optional<std::string> SignFile(const std::string& path, const std::string& version) const;
  // The same over a message given whole (tests build wrong messages with it).
  std::string SignMessage(const std::string& message) const;
  std::string PublicHex() const;

  PackageSigner(PackageSigner&& other) noexcept;
  PackageSigner& operator=(PackageSigner&& other) noexcept;
  PackageSigner(const PackageSigner&) = delete;
  PackageSigner& operator=(const PackageSigner&) = delete;
  ~PackageSigner();

 private:
  explicit PackageSigner(void* key) : key_(key) {}
  void* key_ = nullptr;  // EVP_PKEY
};
