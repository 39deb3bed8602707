// A versioned install: <root>/versions/<version>/ holds each unpacked program folder and the link
// <root>/current names the one that runs. A new version is put in place beside the running one and
// the link is switched with one rename, so "current" always names a complete folder; the previous
// version stays, older ones go.
#pragma once

#include <functional>
#include <optional>
#include <string>

class VersionedInstall {
 public:
  // The install whose "current" link resolves to programFolder, itself <root>/versions/<version>;
  // nullopt for any other folder (a build folder, a copy, a version that is not current).
  static std::optional<VersionedInstall> Locate(const std::string& programFolder);

  const std::string& Root() const { return root_; }
  const std::string& CurrentVersion() const { return currentVersion_; }
  std::string VersionFolder(const std::string& version) const { return root_ + "/versions/" + version; }
  std::string CurrentLink() const { return root_ + "/current"; }

  // A new private folder <root>/.update-XXXXXX (0700) on the install's own file system.
  std::optional<std::string> MakeStagingFolder() const;

  // Puts unpacked (a complete program folder on the install's file system) in place as version and
  // switches "current" to it. What the client wrote into the running folder (its config/ ini files,
  // log/, res/, cache/) is copied in first. On failure before the switch nothing of the install has
  // changed: the new folder and the new link are removed again.
  bool Install(const std::string& unpacked, const std::string& version, std::string* detail = nullptr);

  enum class Step { CarriedOver, Moved, LinkMade, Switched };
  // Tests: called after each step; false makes the install fail right there.
  void SetStepCheckForTesting(std::function<bool(Step)> check) { stepCheck_ = std::move(check); }

 private:
  VersionedInstall(std::string root, std::string currentVersion)
      : root_(std::move(root)), currentVersion_(std::move(currentVersion)) {}
  bool StepDone(Step step) { return !stepCheck_ || stepCheck_(step); }
  // Copies the client's own files of the running folder into target (see Install).
  bool CarryOverUserFiles(const std::string& target, std::string* detail) const;
  // Every versions/ folder but the new and the previous one.
  void PruneOldVersions(const std::string& keepNew, const std::string& keepPrevious) const;

  std::string root_;
  std::string currentVersion_;
  std::function<bool(Step)> stepCheck_;
};
