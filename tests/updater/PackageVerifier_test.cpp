// The package check: the pinned key over version, size and hash; every way a package or its
// signature can be wrong is refused; the verified descriptor is what gets unpacked. Cross-checked
// both ways with python3-cryptography.
#include "updater/package/PackageVerifier.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/updater/UpdateTestFiles.h"
#include "tools/signing/PackageSigner.h"

namespace {

using updatertest::ReadFile;
using updatertest::TempFolder;
using updatertest::WriteFile;
using Result = PackageVerifier::Result;

// A fresh key pair for each object, so two of them stand for unrelated signers. The private key
// takes the way through a PEM file because the signer is loaded from one; the signer is optional
// because it can be made only after that file is written.
struct KeyPair {
  KeyPair() {
    std::string pem;
    EXPECT_TRUE(PackageSigner::Generate(pem, publicHex));
    const std::string path = folder / "key.pem";
    WriteFile(path, pem);
    signer.emplace(std::move(*PackageSigner::FromPemFile(path)));
  }
  // Relies on the generated text parsing to at least one key; the result is not checked.
  PackagePublicKey Public() const { return (*PackageVerifier::ParseKeys(publicHex))[0]; }
  TempFolder folder;
  std::string publicHex;
  std::optional<PackageSigner> signer;
};

class PackageVerifierTest : public ::testing::Test {
 protected:
  // 100003 bytes, written anew for each test.
  void SetUp() override { WriteFile(Package(), std::string(100000, 'p') + "end"); }
  std::string Package() const { return folder_ / "VekoClient-1.0.0.2.tar.xz"; }
  std::string Sign(const KeyPair& key, const std::string& version = "1.0.0.2") const {
    return *key.signer->SignFile(Package(), version);
  }
  // The version is passed separately from the path, so a test can claim another version for the
  // same file.
  Result Verify(const std::string& signature, std::vector<PackagePublicKey> keys, const std::string& version = "1.0.0.2") {
    return PackageVerifier(std::move(keys)).Verify(Package(), signature, version);
  }

  TempFolder folder_;
  KeyPair key_;
  KeyPair other_;
};

TEST_F(PackageVerifierTest, RefusesEveryChangeOfPackageKeyVersionOrSize) {
  // Signed once over the untouched content; the cases then vary the file or the claims around it.
  const std::string good = Sign(key_);
  const std::string content = ReadFile(Package());
  std::string flipped = content;
  // Flips one bit and keeps the length, so the hash alone must give the change away.
  flipped[500] ^= 1;
  const UniqueFd fd(::open(Package().c_str(), O_RDONLY | O_CLOEXEC));
  // The largest possible limit, so size cannot be a reason to stop.
  const PackageDigest digest = *PackageVerifier::Digest(fd.Get(), ~0ull);
  PackageDigest otherSize = digest;
  // The hash stays right and the signature is genuine, but it speaks of 100004 bytes where the
  // file has 100003.
  otherSize.size += 1;
  // An Ed25519 signature has 64 bytes, which is 88 Base64 characters ending in "==". The first 84
  // characters are 21 groups of 4 and give 63 bytes. The overlong text adds nothing but line
  // breaks, so its length is what gets it refused.
  struct Case {
    const char* what;
    std::string package;
    std::string signature;
    std::vector<PackagePublicKey> keys;
    std::string version;
    Result expected;
  } cases[] = {
      {"good", content, good, {key_.Public()}, "1.0.0.2", Result::Ok},
      {"rotation: the second pinned key", content, good, {other_.Public(), key_.Public()}, "1.0.0.2", Result::Ok},
      {"flipped byte", flipped, good, {key_.Public()}, "1.0.0.2", Result::SignatureRejected},
      {"cut byte", content.substr(0, content.size() - 1), good, {key_.Public()}, "1.0.0.2", Result::SignatureRejected},
      {"added byte", content + "x", good, {key_.Public()}, "1.0.0.2", Result::SignatureRejected},
      {"another key", content, Sign(other_), {key_.Public()}, "1.0.0.2", Result::SignatureRejected},
      {"another version's signature (renamed package)", content, Sign(key_, "1.0.0.3"), {key_.Public()}, "1.0.0.2",
       Result::SignatureRejected},
      {"signed size differs", content, key_.signer->SignMessage(PackageVerifier::Message("1.0.0.2", otherSize)),
       {key_.Public()}, "1.0.0.2", Result::SignatureRejected},
      {"no signature", content, "", {key_.Public()}, "1.0.0.2", Result::BadSignatureText},
      {"not Base64", content, std::string(86, '!') + "==", {key_.Public()}, "1.0.0.2", Result::BadSignatureText},
      {"63 bytes", content, good.substr(0, 84) + "==\n", {key_.Public()}, "1.0.0.2", Result::BadSignatureText},
      {"over 1 KiB", content, good + std::string(1100, '\n'), {key_.Public()}, "1.0.0.2", Result::BadSignatureText},
      {"no key pinned", content, good, {}, "1.0.0.2", Result::NoKey},
  };
  for (const Case& c : cases) {
    // Rewritten for each case, so that a damaged package does not reach the next one.
    WriteFile(Package(), c.package);
    EXPECT_EQ(c.expected, Verify(c.signature, c.keys, c.version)) << c.what;
  }
}

TEST_F(PackageVerifierTest, RefusesLinksFoldersAndPackagesOverTheCap) {
  // Has to be made before the rename, since signing reads the file at the package path.
  const std::string good = Sign(key_);
  const std::string real = folder_ / "real.tar.xz";
  std::filesystem::rename(Package(), real);
  // The link leads to the very bytes that were signed, so the refusal is about the link itself.
  std::filesystem::create_symlink(real, Package());
  EXPECT_EQ(Result::NotARegularFile, Verify(good, {key_.Public()}));
  std::filesystem::remove(Package());
  std::filesystem::create_directory(Package());
  EXPECT_EQ(Result::NotARegularFile, Verify(good, {key_.Public()}));
  std::filesystem::remove(Package());
  // Nothing is left at the path now; a missing package gives the same result as a folder.
  EXPECT_EQ(Result::NotARegularFile, Verify(good, {key_.Public()}));
  // Sparse: no disk is spent on it.
  WriteFile(Package(), "");
  // One byte above the limit. The signature does not fit this content either, so the result shows
  // that size is judged first.
  std::filesystem::resize_file(Package(), PackageVerifier::kMaxPackageBytes + 1);
  EXPECT_EQ(Result::TooLarge, Verify(good, {key_.Public()}));
}

TEST_F(PackageVerifierTest, TheVerifiedDescriptorKeepsTheCheckedBytesWhenThePathIsReplaced) {
  const std::string content = ReadFile(Package());
  UniqueFd verified;
  ASSERT_EQ(Result::Ok, PackageVerifier({key_.Public()}).Verify(Package(), Sign(key_), "1.0.0.2", &verified));
  // Someone swaps the file after the check: the unpacker still reads what was checked.
  WriteFile(folder_ / "swap", "evil");
  // The rename gives the path a new file, while the open descriptor still refers to the old one.
  std::filesystem::rename(folder_ / "swap", Package());
  // Ten bytes more than expected, so that surplus content would be noticed.
  std::string read(content.size() + 10, '\0');
  // Reads from the current position, so the verifier must hand the descriptor back standing at the
  // start.
  const ssize_t n = ::read(verified.Get(), read.data(), read.size());
  // Must stop the test on -1, which would turn into a huge size in the resize below.
  ASSERT_GT(n, 0);
  read.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(content, read);
}

TEST_F(PackageVerifierTest, ThePinnedBuildKeyAcceptsWhatTheBuildsKeySigns) {
  auto buildKey = PackageSigner::FromPemFile(std::string(UPDATER_TEST_KEY_DIR) + "update-private.pem");
  ASSERT_TRUE(buildKey) << "the build's key pair is made at configure time";
  EXPECT_EQ(Result::Ok, PackageVerifier::Pinned().Verify(Package(), *buildKey->SignFile(Package(), "1.0.0.2"), "1.0.0.2"));
  // The same package under a freshly made key is refused, so the pass above is due to the build's
  // key.
  EXPECT_EQ(Result::SignatureRejected, PackageVerifier::Pinned().Verify(Package(), Sign(key_), "1.0.0.2"));
}

TEST(PackageKeysTest, ParsesOneOrTwoHexKeysOnly) {
  // A key is 64 hex digits, that is 32 bytes; the two letters cover lower and upper case.
  const std::string a(64, 'a'), b(64, 'B');
  EXPECT_EQ(1u, PackageVerifier::ParseKeys(a)->size());
  EXPECT_EQ(2u, PackageVerifier::ParseKeys(a + ";" + b)->size());
  // A comma separates as well as a semicolon, and space around the keys is ignored.
  EXPECT_EQ(2u, PackageVerifier::ParseKeys(" " + a + " , " + b + "\n")->size());
  // In order: empty, 63 digits, 65 digits, three keys, and a character that is not hex.
  for (const std::string& bad : {std::string(), a.substr(1), a + "0", a + ";" + b + ";" + a, std::string(63, 'a') + "g"})
    EXPECT_FALSE(PackageVerifier::ParseKeys(bad)) << bad;
}

// python3-cryptography signs and we verify; we sign and it verifies (the message built on its side).
TEST_F(PackageVerifierTest, AgreesWithPythonCryptographyBothWays) {
  const std::string script = folder_ / "cross.py";
  // The script builds the signed message on its own: a tag line, the version, the size in decimal
  // and the SHA-256 in lower-case hex, each ended by a line break. A change to
  // PackageVerifier::Message has to be made here too, or the two sides no longer agree.
  WriteFile(script, R"(import base64, hashlib, sys
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey, Ed25519PublicKey
from cryptography.hazmat.primitives import serialization
mode, package, version = sys.argv[1], sys.argv[2], sys.argv[3]
data = open(package, 'rb').read()
message = ('VekoClient-package-v1\n%s\n%d\n%s\n' % (version, len(data), hashlib.sha256(data).hexdigest())).encode()
if mode == 'sign':
    key = Ed25519PrivateKey.generate()
    raw = key.public_key().public_bytes(serialization.Encoding.Raw, serialization.PublicFormat.Raw)
    open(package + '.pub', 'w').write(raw.hex())
    open(package + '.sig', 'w').write(base64.b64encode(key.sign(message)).decode() + '\n')
else:
    key = Ed25519PublicKey.from_public_bytes(bytes.fromhex(sys.argv[4]))
    key.verify(base64.b64decode(open(package + '.sig').read()), message)
    print('verified')
)");
  ASSERT_EQ(0, updatertest::Run("python3 " + script + " sign " + Package() + " 1.0.0.2"));
  auto pythonKey = PackageVerifier::ParseKeys(ReadFile(Package() + ".pub"));
  ASSERT_TRUE(pythonKey);
  // The script ends the signature with a line break, which the verifier must tolerate.
  EXPECT_EQ(Result::Ok, PackageVerifier(*pythonKey).Verify(Package(), ReadFile(Package() + ".sig"), "1.0.0.2"));
  // The version is part of the signed message, so the same signature fails for another one.
  EXPECT_EQ(Result::SignatureRejected, PackageVerifier(*pythonKey).Verify(Package(), ReadFile(Package() + ".sig"), "1.0.0.3"));

  // Replaces the script's signature with ours, for the opposite direction.
  WriteFile(Package() + ".sig", Sign(key_));
  EXPECT_EQ(0, updatertest::Run("python3 " + script + " verify " + Package() + " 1.0.0.2 " + key_.publicHex + " >/dev/null"));
  // A mismatch raises an exception in Python, which ends it with a nonzero status; the trace it
  // prints is discarded.
  EXPECT_NE(0, updatertest::Run("python3 " + script + " verify " + Package() + " 1.0.0.3 " + key_.publicHex + " 2>/dev/null"));
}

}  // namespace
