#include "classroom/PictureFetcher.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <strings.h>

#include "app/ProgramFolder.h"
#include "app/net/CurlDownloader.h"
#include "app/text/TextConversions.h"

namespace fs = std::filesystem;

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The real path of `path` lies inside the real folder `folder`.
bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  // canonical resolves links and ".." on disk and fails for a path that does not exist, which then
  // counts as outside.
  const fs::path realFolder = fs::canonical(folder, ec);
  if (ec) return false;
  const fs::path realPath = fs::canonical(path, ec);
  if (ec) return false;
  auto f = realFolder.begin();
  auto p = realPath.begin();
  // Whole components are compared, so /a/pics2 is not inside /a/pics. The folder itself is not
  // inside either: a component must be left over at the end.
  for (; f != realFolder.end(); ++f, ++p) {
    if (p == realPath.end() || *p != *f) return false;
  }
  return p != realPath.end();
}

}  // namespace

PictureFetcher::PictureFetcher(std::string pictureFolder) : pictureFolder_(std::move(pictureFolder)) {}

bool PictureFetcher::IsHttpUrl(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::string PictureFetcher::FileUrlPath(const std::string& url) {
  if (strncasecmp(url.c_str(), "file://", 7) != 0) return {};
  std::string path;
  for (std::size_t i = 7; i < url.size(); ++i) {
    // "%20" becomes 2 * 16 + 0 = 32, a space. A cut-off or malformed escape such as a final "%4"
    // is kept as it stands.
    if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
      i += 2;
    } else {
      path += url[i];
    }
  }
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return {};
  return path;
}

bool PictureFetcher::LooksLikePicture(const std::string& path) {
  unsigned char head[12] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A file that cannot be opened gives 0 bytes and so matches no format.
  const std::streamsize n = in.gcount();
  auto starts = [&](const char* magic, std::size_t length) {
    return static_cast<std::size_t>(n) >= length && std::memcmp(head, magic, length) == 0;
  };
  return starts("\x89PNG\r\n\x1a\n", 8) || starts("\xff\xd8\xff", 3) || starts("GIF87a", 6) || starts("GIF89a", 6) ||
         starts("BM", 2) || (starts("RIFF", 4) && n >= 12 && std::memcmp(head + 8, "WEBP", 4) == 0);
}

bool PictureFetcher::Copy(const std::string& source, const std::string& temporary) const {
  if (pictureFolder_.empty() || !IsInside(source, pictureFolder_)) return false;
  std::error_code ec;
  // On an error file_size returns the largest value of its type, so an unreadable size is refused
  // as too big.
  if (!fs::is_regular_file(source, ec) || fs::file_size(source, ec) > static_cast<std::uintmax_t>(kMaxBytes)) {
    return false;
  }
  return fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool PictureFetcher::Fetch(const std::string& url, const std::string& path) {
  if (url.empty() || path.empty()) return false;
  const std::string temporary = path + ".fetch";
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  bool ok = false;
  if (IsHttpUrl(url)) {
    CurlDownloader downloader;
    CurlDownloader::Limits limits;
    limits.maxAttempts = 1;
    limits.timeoutSeconds = kTimeoutSeconds;
    limits.maxBytes = kMaxBytes;
    downloader.SetLimits(limits);
    ok = downloader.Download(url.c_str(), temporary.c_str());
  } else if (const std::string source = FileUrlPath(url); !source.empty()) {
    ok = Copy(source, temporary);
  }
  // The temporary file lies beside the target, so the rename stays in one folder and replaces an
  // older picture in one step.
  ok = ok && LooksLikePicture(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

std::string ResolveResPath(const std::string& path) {
  const std::string res = CStringToAnsi(GetResFolder());
  if (res.empty() || path.empty()) return {};
  std::string text = path;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  fs::path candidate(text);
  // "./res/x.jpg" and "res/x.jpg" name the program folder's res/, whatever the working directory.
  if (candidate.is_relative()) candidate = fs::path(CStringToAnsi(GetProgramFolder())) / candidate;
  candidate = candidate.lexically_normal();
  // parent_path takes off the trailing slash: "/app/res/" gives "/app/res". Without that slash it
  // would give "/app".
  const fs::path folder = fs::path(res).lexically_normal().parent_path();
  const fs::path inside = candidate.lexically_relative(folder);
  // "res/../x.jpg" has become "/app/x.jpg" by now, relative "../x.jpg", and is refused. A lone "."
  // is res/ itself, and an empty file name means a folder.
  if (inside.empty() || *inside.begin() == ".." || *inside.begin() == "." || candidate.filename().empty()) return {};
  // A link inside res/ must not lead out of it either.
  std::error_code ec;
  const fs::path parent = candidate.parent_path();
  // The parent is compared with res/ first because IsInside is false for the folder itself.
  if (fs::exists(parent, ec) && parent != folder && !IsInside(parent, folder)) return {};
  return candidate.string();
}
