/*
 * Decides whether a package file was signed for a given version, and hands on the descriptor it
 * checked. Verify decodes the signature text, opens the file, hashes it through Digest, builds the
 * signed text with Message and tries the pinned keys on it. Each failing stage ends with its own
 * Result, and the caller's descriptor is set only on Ok. ParseKeys supplies the keys from text,
 * and an empty key list makes Verify refuse everything.
 */
#include "updater/package/PackageVerifier.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <cctype>
#include <memory>

namespace {

// These two deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns a view into the same characters, so the caller's text must outlive the result.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PackageVerifier::Hex(const unsigned char* bytes, std::size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // High half first: the byte 0x3f becomes "3f".
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

// The signer must produce exactly these bytes. Version 1.2.3 and size 10 give the header line,
// "1.2.3", "10" and the hash, each ended by a newline; changing any of it invalidates existing
// signatures.
std::string PackageVerifier::Message(const std::string& version, const PackageDigest& digest) {
  return "VekoClient-package-v1\n" + version + "\n" + std::to_string(digest.size) + "\n" + digest.sha256Hex + "\n";
}

// Reads from the current offset and leaves it at the end, so a caller that wants the bytes again
// has to seek back.
std::optional<PackageDigest> PackageVerifier::Digest(int fd, std::uint64_t maxBytes) {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::vector<unsigned char> buffer(1 << 20);
  PackageDigest digest;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    digest.size += static_cast<std::uint64_t>(n);
    // Counts the bytes really read, so a file that grows after its size was looked up still meets
    // the cap.
    if (digest.size > maxBytes) return std::nullopt;
    if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(n)) != 1) return std::nullopt;
  }
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), hash, &length) != 1 || length != 32) return std::nullopt;
  digest.sha256Hex = Hex(hash, length);
  return digest;
}

std::optional<std::vector<unsigned char>> PackageVerifier::DecodeSignature(std::string_view text) {
  if (text.size() > kMaxSignatureBytes) return std::nullopt;
  text = Trim(text);
  // 64 bytes are 88 Base64 characters, the last two "=".
  if (text.size() != 88 || text.substr(86) != "==") return std::nullopt;
  for (char c : text.substr(0, 86)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return std::nullopt;
  }
  unsigned char decoded[66];
  // 88 characters decode to 88 / 4 * 3 = 66 bytes, because EVP_DecodeBlock counts the padding as
  // zero bytes. The last two are dropped to leave 64.
  if (EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(text.data()), 88) != 66) return std::nullopt;
  std::vector<unsigned char> signature(decoded, decoded + 64);
  // Only the canonical text: the unused bits of the last character are zero.
  unsigned char again[89];
  // Writes 88 characters and a closing zero, hence the 89-byte buffer. The 86th character carries
  // only 2 bits of data, so endings "Q==" and "R==" give the same 64 bytes; comparing with the
  // re-encoded text accepts only "Q==".
  EVP_EncodeBlock(again, signature.data(), 64);
  if (std::string_view(reinterpret_cast<const char*>(again), 88) != text) return std::nullopt;
  return signature;
}

std::optional<std::vector<PackagePublicKey>> PackageVerifier::ParseKeys(std::string_view text) {
  std::vector<PackagePublicKey> keys;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsSpace(c) || c == ';' || c == ',') {
      ++i;
      continue;
    }
    // Checked first so that the pair lookups below stay inside the text; a shorter remainder
    // spoils the whole list.
    if (i + 64 > text.size()) return std::nullopt;
    PackagePublicKey key{};
    for (std::size_t k = 0; k < 32; ++k) {
      const int hi = HexValue(text[i + 2 * k]);
      const int lo = HexValue(text[i + 2 * k + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      key[k] = static_cast<unsigned char>(hi * 16 + lo);
    }
    i += 64;
    // A key must be followed by a separator or the end, so a run of 65 hex digits is refused
    // instead of being cut at 64.
    if (i < text.size() && !IsSpace(text[i]) && text[i] != ';' && text[i] != ',') return std::nullopt;
    keys.push_back(key);
  }
  // Pinned turns this nullopt into an empty key list, which Verify reports as NoKey.
  if (keys.empty() || keys.size() > 2) return std::nullopt;
  return keys;
}

// One accepting key is enough. A key that OpenSSL cannot set up is skipped and the next one is
// tried.
bool PackageVerifier::AnyKeyAccepts(const std::string& message, const std::vector<unsigned char>& signature) const {
  for (const PackagePublicKey& raw : keys_) {
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx) continue;
    // No digest is named because Ed25519 does its own hashing; the message goes in whole, in a
    // single call.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) continue;
    if (EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                         reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1)
      return true;
  }
  return false;
}

PackageVerifier::Result PackageVerifier::Verify(const std::string& packagePath, std::string_view signatureText,
                                                const std::string& version, UniqueFd* verified) const {
  if (keys_.empty()) return Result::NoKey;
  const auto signature = DecodeSignature(signatureText);
  if (!signature) return Result::BadSignatureText;
  // O_NOFOLLOW makes the open fail if the last path component is a link. O_NONBLOCK keeps the open
  // from hanging on a pipe without a writer, which the fstat check then rejects.
  UniqueFd fd(::open(packagePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) return Result::NotARegularFile;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::NotARegularFile;
  // The cap is 512 * 1048576 = 536870912 bytes, and a file of exactly that size still passes.
  if (static_cast<std::uint64_t>(st.st_size) > kMaxPackageBytes) return Result::TooLarge;
  const auto digest = Digest(fd.Get(), kMaxPackageBytes);
  if (!digest) return Result::ReadError;
  if (!AnyKeyAccepts(Message(version, *digest), *signature)) return Result::SignatureRejected;
  // Digest left the offset at the end; without this the receiver would read nothing.
  if (::lseek(fd.Get(), 0, SEEK_SET) != 0) return Result::ReadError;
  // Ownership moves to the caller. On any other result *verified is left untouched.
  if (verified) *verified = std::move(fd);
  return Result::Ok;
}

const char* PackageVerifier::ResultName(Result result) {
  switch (result) {
    case Result::Ok: return "ok";
    case Result::NoKey: return "no key pinned";
    case Result::BadSignatureText: return "signature text malformed";
    case Result::NotARegularFile: return "package not a regular file";
    case Result::TooLarge: return "package over the size cap";
    case Result::ReadError: return "package unreadable";
    case Result::SignatureRejected: return "signature rejected";
  }
  // Reached only by a value outside the enumerators; a new Result needs its own case above.
  return "unknown";
}
