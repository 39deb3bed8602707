/*
 * Puts an unpacked program folder in place as a new version and makes the "current" link name it.
 * Locate recognises the running install, MakeStagingFolder gives a place to unpack on the same
 * file system, and Install then carries the client's files over, moves the folder, switches the
 * link and prunes. Until the link is renamed a failure can be undone; afterwards the new folder is
 * in use and stays. Errors come back as false plus an optional text instead of exceptions from the
 * file calls that take an error code.
 */
#include "updater/VersionedInstall.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/Log.h"
#include "app/UpdateVersion.h"
#include "app/text/TextConversions.h"

namespace fs = std::filesystem;

namespace {

// The ini files the client writes itself: the user's settings win over the package's copy.
constexpr const char* kClientWrittenIni[] = {"derviceconfig.ini", "recentemoji.ini"};
// Folders the client fills while it runs: the log, received files, the messaging cache.
constexpr const char* kClientFolders[] = {"log", "res", "cache"};

// Always returns false, so a caller can record the reason and leave in one statement; detail may
// be null.
bool Fail(std::string* detail, std::string text) {
  if (detail) *detail = std::move(text);
  return false;
}

// Resolves every link in the path, which must exist; an empty string stands for any failure.
std::string Canonical(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}

// Copies the regular files and folders below from into to; symbolic links are never followed.
// overwrite: a file that the package ships too is replaced.
bool CopyTree(const fs::path& from, const fs::path& to, bool overwrite, std::string* detail) {
  std::error_code ec;
  // A source that is missing, or is itself a link, counts as nothing to copy and not as an error.
  if (!fs::is_directory(fs::symlink_status(from, ec))) return true;
  fs::create_directories(to, ec);
  if (ec) return Fail(detail, "cannot make " + to.string());
  for (auto it = fs::recursive_directory_iterator(from, fs::directory_options::none, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    // The path below from is kept: with from "log", the entry "log/a/b.txt" lands in to/a/b.txt.
    const fs::path target = to / fs::relative(it->path(), from, ec);
    if (ec) break;
    if (fs::is_directory(st)) {
      fs::create_directories(target, ec);
    } else if (fs::is_regular_file(st)) {
      // Looks at the target without following it, so even a dangling link there counts as present
      // and is left alone.
      if (!overwrite && fs::exists(fs::symlink_status(target, ec))) continue;
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) return Fail(detail, "cannot copy " + it->path().string());
  }
  if (ec) return Fail(detail, "cannot read " + from.string());
  return true;
}

// Flushes the folder's own entries, such as a renamed link, to disk. This is best effort: a folder
// that cannot be opened is skipped silently.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Works on the resolved path: for /opt/app/versions/1.2.3 the version is "1.2.3" and the root is
// /opt/app. The parent must be named "versions", and "current" must be a link that resolves to
// this very folder.
std::optional<VersionedInstall> VersionedInstall::Locate(const std::string& programFolder) {
  const fs::path folder = Canonical(programFolder);
  if (folder.empty()) return std::nullopt;
  const std::string version = folder.filename().string();
  if (!ParseVersionText(version) || folder.parent_path().filename() != "versions") return std::nullopt;
  const fs::path root = folder.parent_path().parent_path();
  std::error_code ec;
  if (!fs::is_symlink(root / "current", ec)) return std::nullopt;
  if (Canonical((root / "current").string()) != folder.string()) return std::nullopt;
  return VersionedInstall(root.string(), version);
}

std::optional<std::string> VersionedInstall::MakeStagingFolder() const {
  // mkdtemp replaces the six X characters inside this string, so pattern holds the real folder
  // name afterwards.
  std::string pattern = root_ + "/.update-XXXXXX";
  if (!::mkdtemp(pattern.data())) return std::nullopt;  // mkdtemp makes it 0700
  return pattern;
}

bool VersionedInstall::CarryOverUserFiles(const std::string& target, std::string* detail) const {
  const fs::path from = VersionFolder(currentVersion_);
  const fs::path to = target;
  std::error_code ec;
  // config/: every file the package does not ship, and the client's own ini files always.
  if (fs::is_directory(fs::symlink_status(from / "config", ec))) {
    fs::create_directories(to / "config", ec);
    // Only regular files directly inside config/ are taken; subfolders and links are passed over.
    for (const auto& entry : fs::directory_iterator(from / "config", ec)) {
      if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
      const std::string name = entry.path().filename().string();
      bool clientWritten = false;
      for (const char* ini : kClientWrittenIni) clientWritten = clientWritten || name == ini;
      const fs::path dest = to / "config" / name;
      // The package's copy wins unless the name is in kClientWrittenIni, where the running
      // version's file replaces it.
      if (!clientWritten && fs::exists(fs::symlink_status(dest, ec))) continue;
      fs::copy_file(entry.path(), dest, fs::copy_options::overwrite_existing, ec);
      if (ec) return Fail(detail, "cannot copy " + entry.path().string());
    }
    if (ec) return Fail(detail, "cannot read the running version's config/");
  }
  for (const char* name : kClientFolders) {
    if (!CopyTree(from / name, to / name, false, detail)) return false;
  }
  return true;
}

bool VersionedInstall::Install(const std::string& unpacked, const std::string& version, std::string* detail) {
  if (!ParseVersionText(version)) return Fail(detail, "no version");
  // Must come before the removal of target below, which would otherwise delete the folder the
  // client runs from.
  if (version == currentVersion_) return Fail(detail, "that version is the running one");
  const std::string target = VersionFolder(version);
  const std::string newLink = root_ + "/.current-new";
  std::error_code ec;

  // Done while the folder is still in staging, so the link can only be switched to a folder that
  // already has the user's files.
  if (!CarryOverUserFiles(unpacked, detail)) return false;
  if (!StepDone(Step::CarriedOver)) return Fail(detail, "stopped after carrying over");

  // A folder of that version that is not current is a leftover of an earlier attempt.
  fs::remove_all(target, ec);
  // Renaming needs both paths on one file system. If a non-empty leftover could not be removed
  // above, the rename fails here and the install stops.
  if (std::rename(unpacked.c_str(), target.c_str()) != 0) return Fail(detail, "cannot move the new version in place");
  // Returns false with the reason after removing the link and the folder. It may only run before
  // the switch, and a link not yet made is no problem.
  auto undo = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(newLink, ignored);
    fs::remove_all(target, ignored);
    return Fail(detail, why);
  };
  if (!StepDone(Step::Moved)) return undo("stopped after moving");

  fs::remove(newLink, ec);
  // The link text is relative, for example "versions/1.2.4", so it resolves against the root and
  // stays valid if the whole install is moved.
  if (::symlink(("versions/" + version).c_str(), newLink.c_str()) != 0) return undo("cannot make the new link");
  if (!StepDone(Step::LinkMade)) return undo("stopped after making the link");

  // rename replaces the old link itself in one step, without following it, so there is no moment
  // without a "current".
  if (std::rename(newLink.c_str(), CurrentLink().c_str()) != 0) return undo("cannot switch the current link");
  SyncFolder(root_);
  // Saved before currentVersion_ is overwritten, because pruning must still know which folder to
  // spare.
  const std::string previous = currentVersion_;
  currentVersion_ = version;
  // No undo from here on: "current" already names the new folder, and removing it would leave the
  // link dangling.
  if (!StepDone(Step::Switched)) return Fail(detail, "stopped after switching");

  PruneOldVersions(version, previous);
  return true;
}

// After going from 1.2.3 to 1.2.4 those two folders stay and a 1.2.2 is deleted. A folder that
// cannot be removed is logged and does not fail the install.
void VersionedInstall::PruneOldVersions(const std::string& keepNew, const std::string& keepPrevious) const {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_ + "/versions", ec)) {
    const std::string name = entry.path().filename().string();
    if (name == keepNew || name == keepPrevious) continue;
    std::error_code removeError;
    fs::remove_all(entry.path(), removeError);
    if (removeError) WriteLog(WidenString("VekoUpdate: could not remove the old version " + name).c_str(), 1);
  }
}
