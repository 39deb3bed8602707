// Update packages made by the tests: tar.xz archives written entry by entry with libarchive (so
// hostile entries can be made too), signed with the build's key, and versioned installs to put
// them into.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/updater/UpdateTestFiles.h"
#include "tools/signing/PackageSigner.h"

namespace updatertest {

struct Entry {
  std::string name;
  std::string content;  // for files
  mode_t type = AE_IFREG;
  mode_t perm = 0644;
  std::string link;     // symbolic link target, or the hard link's source
  bool hardLink = false;
};

inline Entry Dir(std::string name) { return Entry{std::move(name), "", AE_IFDIR, 0755, "", false}; }
inline Entry File(std::string name, std::string content, mode_t perm = 0644) {
  return Entry{std::move(name), std::move(content), AE_IFREG, perm, "", false};
}

inline bool WriteArchive(const std::string& path, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  archive_write_add_filter_xz(a);
  archive_write_set_format_pax_restricted(a);
  if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) return false;
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, e.perm);
    if (e.hardLink) archive_entry_set_hardlink(entry, e.link.c_str());
    else if (!e.link.empty()) archive_entry_set_symlink(entry, e.link.c_str());
    const bool data = e.type == AE_IFREG && !e.hardLink;
    archive_entry_set_size(entry, data ? static_cast<la_int64_t>(e.content.size()) : 0);
    archive_write_header(a, entry);
    if (data) archive_write_data(a, e.content.data(), e.content.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return true;
}

// A small complete program folder of a version: a VekoLiveClient that records where it ran
// (into $VEKO_TEST_STARTED, when set), a config file and the skin marker.
inline std::vector<Entry> ProgramEntries(const std::string& version) {
  const std::string top = "VekoClient-" + version;
  return {Dir(top), File(top + "/VekoLiveClient",
                         "#!/bin/sh\n[ -n \"$VEKO_TEST_STARTED\" ] && pwd -P > \"$VEKO_TEST_STARTED.tmp\" && "
                         "readlink -f \"$0\" >> \"$VEKO_TEST_STARTED.tmp\" && mv \"$VEKO_TEST_STARTED.tmp\" \"$VEKO_TEST_STARTED\"\nexit 0\n",
                         0755),
          Dir(top + "/config"), File(top + "/config/config.ini", "[Config]\nUpdateUrl=shipped " + version + "\n"),
          File(top + "/config/derviceconfig.ini", "[Config]\nautoupdatetip=0\n"), File(top + "/version.txt", version)};
}

inline std::string BuildKeyFile() { return std::string(UPDATER_TEST_KEY_DIR) + "update-private.pem"; }

// Writes folder/VekoClient-<version>.tar.xz and its .sig (signed for signedVersion, by default the same).
inline std::string WriteSignedPackage(const std::string& folder, const std::string& version, const std::vector<Entry>& entries,
                                      std::string signedVersion = "") {
  const std::string path = folder + "/VekoClient-" + version + ".tar.xz";
  WriteArchive(path, entries);
  auto signer = PackageSigner::FromPemFile(BuildKeyFile());
  WriteFile(path + ".sig", *signer->SignFile(path, signedVersion.empty() ? version : signedVersion));
  return path;
}

// root/versions/<version>/ with a few files the client wrote, and root/current pointing at it.
inline void MakeInstall(const std::string& root, const std::string& version) {
  const std::string folder = root + "/versions/" + version;
  WriteFile(folder + "/VekoLiveClient", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(folder + "/VekoLiveClient", std::filesystem::perms::owner_all);
  WriteFile(folder + "/version.txt", version);
  WriteFile(folder + "/config/config.ini", "[Config]\nUpdateUrl=edited by the user\n");
  WriteFile(folder + "/config/derviceconfig.ini", "[Config]\nautoupdatetip=1\ntipversion=9.9.9.9\n");
  WriteFile(folder + "/config/recentemoji.ini", "[Recent]\nemoji=1F600\n");
  WriteFile(folder + "/config/own.ini", "[Own]\nx=1\n");
  WriteFile(folder + "/log/20261231/log.txt", "a log line\n");
  WriteFile(folder + "/res/QuellanTempImage/7/tempimage1.png", "picture");
  WriteFile(folder + "/cache/im/pic.png", "cached");
  std::error_code ec;
  std::filesystem::remove(root + "/current", ec);
  std::filesystem::create_symlink("versions/" + version, root + "/current");
}

inline std::string CurrentVersionOf(const std::string& root) {
  std::error_code ec;
  return std::filesystem::canonical(root + "/current", ec).filename().string();
}

inline std::vector<std::string> VersionsOf(const std::string& root) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(root + "/versions", ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace updatertest
