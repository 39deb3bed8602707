/*
 * Downloads a course picture into a file of its own, tests it by decoding it, and hands back a
 * relative name that Remove accepts later. Fetch runs in a fixed order: check the URL, create the
 * folder, pick a free name, download, decode. The name prefix ties the two calls together, since
 * Remove deletes only names that carry it. Both folder arguments must end with a separator,
 * because names are appended to them directly.
 */
#include "dialogs/CoursePictureFetch.h"

#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/Log.h"
#include "app/net/CurlDownloader.h"
#include "platform/win32/GdiplusImage.h"
#include "platform/win32/Utf8.h"

namespace course_picture {

namespace {

constexpr wchar_t kPrefix[] = L"course-";

bool IsHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

bool DecodesAsPicture(const std::wstring& path) {
  // GDI+ keeps the file open while the image lives; the image is destroyed on return, so Fetch can
  // delete a rejected file.
  const std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path.c_str()));
  return image && image->GetLastStatus() == Gdiplus::Ok && image->GetWidth() > 0 && image->GetHeight() > 0;
}

// A name no other card uses: the time and a counter of this process, then the first free number.
std::wstring NewFileName(const std::wstring& folder) {
  // Atomic because several worker threads may fetch within the same second.
  static std::atomic<unsigned> counter{0};
  const long long seconds = static_cast<long long>(std::time(nullptr));
  for (;;) {
    const std::wstring name = kPrefix + std::to_wstring(seconds) + L"-" + std::to_wstring(++counter) + L".jpg";
    std::error_code ec;
    // If the check itself fails, exists returns false and the name counts as free, so an error
    // cannot keep the loop running.
    if (!std::filesystem::exists(Utf8::FromWide(folder + name), ec)) return name;
  }
}

}  // namespace

std::wstring Fetch(const std::string& url, const std::wstring& resFolder) {
  if (!IsHttp(url) || resFolder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(Utf8::FromWide(resFolder), ec);
  const std::wstring name = NewFileName(resFolder);
  const std::wstring path = resFolder + name;
  CurlDownloader downloader;
  CurlDownloader::Limits limits;
  limits.maxAttempts = 1;
  limits.timeoutSeconds = kTimeoutSeconds;
  limits.maxBytes = kMaxBytes;
  downloader.SetLimits(limits);
  if (!downloader.Download(url.c_str(), Utf8::FromWide(path).c_str())) {
    WriteLog(L"course card: the picture could not be fetched", 1);
    return {};
  }
  if (!DecodesAsPicture(path)) {
    WriteLog(L"course card: the fetched file is no picture", 1);
    std::filesystem::remove(Utf8::FromWide(path), ec);
    return {};
  }
  return L"./res/" + name;
}

void Remove(const std::wstring& name, const std::wstring& programFolder) {
  const std::wstring prefix = std::wstring(L"./res/") + kPrefix;
  // Only a plain file name may follow the prefix: a ".." or a further "/" makes the call do
  // nothing.
  if (name.rfind(prefix, 0) != 0 || name.find(L"..") != std::wstring::npos || name.find(L'/', prefix.size()) != std::wstring::npos)
    return;
  std::error_code ec;
  // Dropping the leading "./" turns "./res/course-5-1.jpg" into "res/course-5-1.jpg", which is
  // then appended to the program folder.
  std::filesystem::remove(Utf8::FromWide(programFolder + name.substr(2)), ec);
}

}  // namespace course_picture
