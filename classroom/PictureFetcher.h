// Brings a picture that another member named to a local file: chat pictures, head pictures, the
// lesson's head-picture list. http and https URLs are downloaded with a short time-out and a size
// cap; file:// URLs are copied only from inside the messaging layer's picture folder (real path, so
// no link or ".." leads out of it). The result must be a picture (PNG, JPEG, GIF, BMP or WebP);
// it is written under a temporary name and renamed, so a failure leaves the target as it was.
#pragma once

#include <cstdint>
#include <string>

class PictureFetcher {
 public:
  static constexpr long kTimeoutSeconds = 15;
  static constexpr std::int64_t kMaxBytes = 10 << 20;

  // pictureFolder: where the messaging layer writes received pictures (TIMManager::GetPictureFolder).
  explicit PictureFetcher(std::string pictureFolder);
  virtual ~PictureFetcher() = default;

  // True when `path` now holds the picture. Blocks; no lock may be held by the caller.
  virtual bool Fetch(const std::string& url, const std::string& path);

  // The first bytes name a picture format.
  static bool LooksLikePicture(const std::string& path);
  // The local path of a file:// URL (percent-decoded), or empty for any other URL.
  static std::string FileUrlPath(const std::string& url);
  static bool IsHttpUrl(const std::string& url);

 private:
  bool Copy(const std::string& source, const std::string& temporary) const;

  std::string pictureFolder_;
};

// A path under the program folder's res/ (a relative one is taken from the program folder, never
// from the working directory); empty when it would lie outside res/.
std::string ResolveResPath(const std::string& path);
