// Unpacking and switching: hostile entries in signed archives are refused with nothing installed;
// a fault after each step of the switch leaves "current" complete and a second run succeeds; what
// the client wrote into its folder comes along.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/updater/TestPackages.h"
#include "updater/PackageUnpacker.h"
#include "updater/UpdateInstaller.h"
#include "updater/VersionedInstall.h"

namespace {

using namespace updatertest;
namespace fs = std::filesystem;
using Outcome = UpdateInstaller::Outcome;
using Step = VersionedInstall::Step;

class UpdateInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeInstall(root_.Path(), "1.0.0.0");
    MakeInstall(root_.Path(), "1.0.0.1");
  }
  VersionedInstall Install() { return *VersionedInstall::Locate(root_.Path() + "/versions/1.0.0.1"); }
  // Stages the package as the window's downloads would and runs the installer.
  Outcome RunWith(const std::vector<Entry>& entries, VersionedInstall& install, const std::string& version = "1.0.0.2",
                  const std::string& signedVersion = "") {
    const auto staging = install.MakeStagingFolder();
    EXPECT_TRUE(staging);
    // An empty signedVersion signs for the version being installed; another value gives a valid
    // signature for the wrong version.
    WriteSignedPackage(*staging, version, entries, signedVersion);
    const Outcome outcome = UpdateInstaller::Run(PackageVerifier::Pinned(), install, *staging, version);
    fs::remove_all(*staging);
    return outcome;
  }
  void ExpectUntouched(const char* what) {
    EXPECT_EQ("1.0.0.1", CurrentVersionOf(root_.Path())) << what;
    EXPECT_EQ((std::vector<std::string>{"1.0.0.0", "1.0.0.1"}), VersionsOf(root_.Path())) << what;
    // symlink_status looks at the link itself, so a ".current-new" whose target is gone would
    // still be found.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / ".current-new"))) << what;
  }
  TempFolder root_;
};

TEST_F(UpdateInstallTest, LocatesOnlyTheCurrentVersionOfAVersionedInstall) {
  EXPECT_TRUE(VersionedInstall::Locate(root_ / "versions/1.0.0.1"));
  EXPECT_TRUE(VersionedInstall::Locate(root_ / "current"));
  EXPECT_FALSE(VersionedInstall::Locate(root_ / "versions/1.0.0.0")) << "not the current one";
  EXPECT_FALSE(VersionedInstall::Locate(root_.Path())) << "the root itself";
  fs::create_directories(root_ / "bin");
  EXPECT_FALSE(VersionedInstall::Locate(root_ / "bin")) << "a build folder";
  // This folder has the right versions/<version> shape, but "other" holds no "current" to confirm
  // it.
  fs::create_directories(root_ / "other/versions/1.0.0.1");
  EXPECT_FALSE(VersionedInstall::Locate(root_ / "other/versions/1.0.0.1")) << "no current link";
  const auto staging = Install().MakeStagingFolder();
  ASSERT_TRUE(staging);
  // The mask keeps all mode bits, so the staging folder must be open to its owner and to nobody
  // else.
  EXPECT_EQ(0700u, static_cast<unsigned>(fs::status(*staging).permissions() & fs::perms::all));
  EXPECT_EQ(root_.Path(), fs::path(*staging).parent_path().string());
}

TEST_F(UpdateInstallTest, InstallsSwitchesKeepsThePreviousVersionAndCarriesTheUsersFilesOver) {
  VersionedInstall install = Install();
  ASSERT_EQ(Outcome::Installed, RunWith(ProgramEntries("1.0.0.2"), install));
  EXPECT_EQ("1.0.0.2", CurrentVersionOf(root_.Path()));
  EXPECT_TRUE(fs::is_symlink(root_ / "current"));
  EXPECT_EQ("versions/1.0.0.2", fs::read_symlink(root_ / "current").string()) << "relative: the root can move";
  EXPECT_EQ((std::vector<std::string>{"1.0.0.1", "1.0.0.2"}), VersionsOf(root_.Path())) << "1.0.0.0 is gone";
  const std::string now = root_ / "current/";
  EXPECT_EQ("1.0.0.2", ReadFile(now + "version.txt"));
  EXPECT_TRUE(fs::status(now + "VekoLiveClient").permissions() != fs::perms::none);
  EXPECT_NE(fs::perms::none, fs::status(now + "VekoLiveClient").permissions() & fs::perms::owner_exec);
  // The client's own ini files win; a shipped one the user did not write stays the package's.
  EXPECT_EQ("[Config]\nautoupdatetip=1\ntipversion=9.9.9.9\n", ReadFile(now + "config/derviceconfig.ini"));
  EXPECT_EQ("[Recent]\nemoji=1F600\n", ReadFile(now + "config/recentemoji.ini"));
  // own.ini is not in the package at all, so it can only have come from the old version's folder.
  EXPECT_EQ("[Own]\nx=1\n", ReadFile(now + "config/own.ini"));
  // config.ini exists on both sides with different text, and here the package's text is expected,
  // unlike derviceconfig.ini above, where the old folder's text wins.
  EXPECT_EQ("[Config]\nUpdateUrl=shipped 1.0.0.2\n", ReadFile(now + "config/config.ini"));
  EXPECT_EQ("a log line\n", ReadFile(now + "log/20261231/log.txt"));
  EXPECT_EQ("picture", ReadFile(now + "res/QuellanTempImage/7/tempimage1.png"));
  EXPECT_EQ("cached", ReadFile(now + "cache/im/pic.png"));
  EXPECT_EQ("1.0.0.1", ReadFile(root_ / "versions/1.0.0.1/version.txt")) << "the previous version is left whole";
}

TEST_F(UpdateInstallTest, RefusesHostileEntriesAndBrokenArchivesWithNothingInstalled) {
  const std::string top = "VekoClient-1.0.0.2";
  std::vector<Entry> good = ProgramEntries("1.0.0.2");
  // Adds one entry behind a complete valid program folder, so a refusal can only be due to that
  // entry.
  auto with = [&](Entry extra) {
    std::vector<Entry> entries = good;
    entries.push_back(std::move(extra));
    return entries;
  };
  Entry symlink = File(top + "/lib.so", "");
  symlink.type = AE_IFLNK;
  symlink.link = "/etc/passwd";
  // The type stays a regular file; the hardLink flag makes WriteArchive record the link's source
  // and write no data.
  Entry hardlink = File(top + "/hard", "");
  hardlink.hardLink = true;
  hardlink.link = "/etc/passwd";
  Entry device = File(top + "/dev", "");
  device.type = AE_IFCHR;
  Entry fifo = File(top + "/fifo", "");
  fifo.type = AE_IFIFO;
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::string signedVersion;
    Outcome expected;
  } cases[] = {
      {"absolute path", with(File("/tmp/veko-evil", "x")), "", Outcome::InstallFailed},
      {"dot-dot", with(File(top + "/../../evil", "x")), "", Outcome::InstallFailed},
      {"dot-dot inside", with(File(top + "/config/../../x", "x")), "", Outcome::InstallFailed},
      {"outside the folder", with(File("VekoClient-1.0.0.3/x", "x")), "", Outcome::InstallFailed},
      {"a look-alike folder", with(File(top + "x/y", "x")), "", Outcome::InstallFailed},
      {"symbolic link", with(symlink), "", Outcome::InstallFailed},
      {"hard link", with(hardlink), "", Outcome::InstallFailed},
      {"device", with(device), "", Outcome::InstallFailed},
      {"fifo", with(fifo), "", Outcome::InstallFailed},
      {"no client program", {Dir(top), File(top + "/readme", "x")}, "", Outcome::InstallFailed},
      {"empty archive", {}, "", Outcome::InstallFailed},
      {"signed for another version", good, "1.0.0.3", Outcome::VerifyFailed},
  };
  for (const Case& c : cases) {
    VersionedInstall install = Install();
    EXPECT_EQ(c.expected, RunWith(c.entries, install, "1.0.0.2", c.signedVersion)) << c.what;
    ExpectUntouched(c.what);
    // The absolute path lies outside the root, where ExpectUntouched does not look.
    EXPECT_FALSE(fs::exists("/tmp/veko-evil")) << c.what;
  }
  // A signed package that is no archive at all.
  VersionedInstall install = Install();
  // Staged by hand because RunWith always writes a real archive. The signature matches these
  // bytes, so the failure comes from unpacking.
  const auto staging = install.MakeStagingFolder();
  WriteFile(*staging + "/VekoClient-1.0.0.2.tar.xz", "this is not xz");
  auto signer = PackageSigner::FromPemFile(BuildKeyFile());
  WriteFile(*staging + "/VekoClient-1.0.0.2.tar.xz.sig", *signer->SignFile(*staging + "/VekoClient-1.0.0.2.tar.xz", "1.0.0.2"));
  EXPECT_EQ(Outcome::InstallFailed, UpdateInstaller::Run(PackageVerifier::Pinned(), install, *staging, "1.0.0.2"));
  ExpectUntouched("not an archive");
}

TEST_F(UpdateInstallTest, TheEntryCapRefusesAnArchiveOfTooManyEntries) {
  const std::string top = "VekoClient-1.0.0.2";
  std::vector<Entry> entries = ProgramEntries("1.0.0.2");
  // The six program entries come on top of kMaxEntries folders, which puts the archive six over
  // the cap. The extra names are harmless, so only their number can cause the refusal.
  for (std::size_t i = 0; i < PackageUnpacker::kMaxEntries; ++i) entries.push_back(Dir(top + "/d" + std::to_string(i)));
  VersionedInstall install = Install();
  EXPECT_EQ(Outcome::InstallFailed, RunWith(entries, install));
  ExpectUntouched("too many entries");
}

TEST_F(UpdateInstallTest, AFaultAfterAnyStepLeavesCurrentCompleteAndASecondRunSucceeds) {
  for (Step failing : {Step::CarriedOver, Step::Moved, Step::LinkMade, Step::Switched}) {
    SCOPED_TRACE(static_cast<int>(failing));
    fs::remove_all(root_ / "versions");
    MakeInstall(root_.Path(), "1.0.0.0");
    MakeInstall(root_.Path(), "1.0.0.1");
    VersionedInstall install = Install();
    // Returning false stops the installer at the chosen step; the steps before it run as usual.
    install.SetStepCheckForTesting([failing](Step step) { return step != failing; });
    EXPECT_EQ(Outcome::InstallFailed, RunWith(ProgramEntries("1.0.0.2"), install));
    const std::string current = CurrentVersionOf(root_.Path());
    // Either the old version or the new one, never a half: its program is there.
    EXPECT_TRUE(fs::exists(root_ / ("versions/" + current + "/VekoLiveClient")));
    if (failing == Step::Switched) {
      EXPECT_EQ("1.0.0.2", current);
      continue;
    }
    ExpectUntouched("before the switch");
    // A new object carries no step check, so this run can go through to the end.
    VersionedInstall again = Install();
    EXPECT_EQ(Outcome::Installed, RunWith(ProgramEntries("1.0.0.2"), again));
    EXPECT_EQ("1.0.0.2", CurrentVersionOf(root_.Path()));
  }
}

TEST_F(UpdateInstallTest, ALeftoverFolderOfTheNewVersionIsReplaced) {
  // Stands for an earlier attempt that stopped midway. The file must vanish, which shows the
  // folder is replaced and not merged into.
  WriteFile(root_ / "versions/1.0.0.2/half-written", "x");
  VersionedInstall install = Install();
  ASSERT_EQ(Outcome::Installed, RunWith(ProgramEntries("1.0.0.2"), install));
  EXPECT_FALSE(fs::exists(root_ / "current/half-written"));
  EXPECT_EQ("1.0.0.2", ReadFile(root_ / "current/version.txt"));
}

}  // namespace
