/*
 * Signs update packages with an Ed25519 key held through OpenSSL. A signer comes from a PEM file
 * or, inside Generate, from a fresh key, and it owns that key until it is destroyed or moved from.
 * SignFile has the verifier hash the file and build the message from version and digest;
 * SignMessage then signs that message and returns one Base64 line. Failures come back as an empty
 * optional, an empty string or false, and nothing is printed.
 */
#include "tools/signing/PackageSigner.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "updater/package/PackageVerifier.h"

namespace {

EVP_PKEY* Key(void* key) { return static_cast<EVP_PKEY*>(key); }

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

}  // namespace

PackageSigner::PackageSigner(PackageSigner&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

PackageSigner& PackageSigner::operator=(PackageSigner&& other) noexcept {
  // Without this test a self-move would free the key and then go on holding it.
  if (this != &other) {
    EVP_PKEY_free(Key(key_));
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

PackageSigner::~PackageSigner() { EVP_PKEY_free(Key(key_)); }

std::optional<PackageSigner> PackageSigner::FromPemFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  if (!key) return std::nullopt;
  // The PEM reader takes other key types too, such as RSA. No signer owns the key yet, so it is
  // freed by hand.
  if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
    EVP_PKEY_free(key);
    return std::nullopt;
  }
  return PackageSigner(key);
}

bool PackageSigner::Generate(std::string& privatePem, std::string& publicHex) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (!key) return false;
  // From here the signer owns the key, so each return below frees it.
  PackageSigner signer(key);
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return false;
  char* data = nullptr;
  // data points into the BIO's own buffer with no terminating zero, so the copy needs the length
  // and must come before bio goes.
  const long length = BIO_get_mem_data(bio.get(), &data);
  privatePem.assign(data, static_cast<std::size_t>(length));
  publicHex = signer.PublicHex();
  return !publicHex.empty();
}

std::string PackageSigner::PublicHex() const {
  unsigned char raw[32];
  std::size_t length = sizeof raw;
  if (EVP_PKEY_get_raw_public_key(Key(key_), raw, &length) != 1 || length != 32) return {};
  return PackageVerifier::Hex(raw, length);
}

std::string PackageSigner::SignMessage(const std::string& message) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char signature[64];
  std::size_t length = sizeof signature;
  // Ed25519 hashes internally: the digest must be null and the message is signed in one call.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, Key(key_)) != 1 ||
      EVP_DigestSign(ctx.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      length != 64)
    return {};
  // 64 bytes make 22 groups of three, the last one padded: 22 * 4 = 88 characters, plus the
  // terminating zero.
  unsigned char text[89];
  EVP_EncodeBlock(text, signature, 64);
  return std::string(reinterpret_cast<const char*>(text), 88) + "\n";
}

std::optional<std::string> PackageSigner::SignFile(const std::string& path, const std::string& version) const {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return std::nullopt;
  const auto digest = PackageVerifier::Digest(fd.Get(), PackageVerifier::kMaxPackageBytes);
  if (!digest) return std::nullopt;
  std::string signature = SignMessage(PackageVerifier::Message(version, *digest));
  if (signature.empty()) return std::nullopt;
  return signature;
}
