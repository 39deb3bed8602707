/*
 * Loads icons from PNG files named by resource id, scales them to the wanted size and hands them
 * out as handles. LoadImageW checks its arguments, fills in default sizes, tries the shared cache
 * and otherwise has LoadPicture decode the file. IconTable owns the handle objects and is the one
 * place where handles are turned back into images. The images are immutable and reference-counted,
 * so a reader can go on using one after its icon was destroyed.
 */
#include "platform/win32/IconImage.h"

#include "platform/win32/ProgramPath.h"
#include "platform/win32/winuser.h"

#include <cairo.h>

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

struct HICON__ {
  std::shared_ptr<const IconImage> image;
  bool shared = false;
};

namespace {

constexpr DWORD kResourceNotFound = 1814;   // ERROR_RESOURCE_NAME_NOT_FOUND
constexpr DWORD kInvalidIconHandle = 1402;  // ERROR_INVALID_CURSOR_HANDLE

// Cursors are plain values, not objects, so a handle is only dereferenced once it is found here.
class IconTable {
 public:
  static IconTable& Instance() {
    static IconTable table;
    return table;
  }

  HICON Add(std::shared_ptr<const IconImage> image, bool shared) {
    std::lock_guard lock(mutex_);
    return AddLocked(std::move(image), shared);
  }

  // Returns a counted reference taken under the lock, so a DestroyIcon on another thread cannot
  // pull the image away from the caller.
  std::shared_ptr<const IconImage> Find(HICON icon) {
    std::lock_guard lock(mutex_);
    auto it = live_.find(icon);
    return it == live_.end() ? nullptr : it->second->image;
  }

  bool Destroy(HICON icon) {
    std::lock_guard lock(mutex_);
    auto it = live_.find(icon);
    if (it == live_.end()) return false;
    // A shared icon stays alive because shared_ still hands out its handle; the call reports
    // success all the same.
    if (!it->second->shared) live_.erase(it);
    return true;
  }

  // Shared icons by id and size, loaded once.
  HICON FindShared(WORD id, int cx, int cy) {
    std::lock_guard lock(mutex_);
    auto it = shared_.find({id, cx, cy});
    return it == shared_.end() ? nullptr : it->second;
  }
  // The icon another thread loaded meanwhile wins.
  HICON AddShared(WORD id, int cx, int cy, std::shared_ptr<const IconImage> image) {
    std::lock_guard lock(mutex_);
    // Inserts an empty slot first, so a single lookup tells whether the key is new. If it was
    // taken, the image passed in is dropped and the existing handle returned.
    auto [it, added] = shared_.emplace(std::make_tuple(id, cx, cy), nullptr);
    if (added) it->second = AddLocked(std::move(image), true);
    return it->second;
  }

 private:
  // The caller must hold mutex_; it is not recursive, so locking here again would deadlock
  // AddShared.
  HICON AddLocked(std::shared_ptr<const IconImage> image, bool shared) {
    auto icon = std::make_unique<HICON__>(HICON__{std::move(image), shared});
    // Taken before the move, which leaves icon null.
    HICON handle = icon.get();
    live_.emplace(handle, std::move(icon));
    return handle;
  }

  std::mutex mutex_;
  std::unordered_map<HICON, std::unique_ptr<HICON__>> live_;
  // Keyed by id, width and height. The handles point to objects owned by live_, and stay valid
  // because Destroy does not erase shared ones.
  std::map<std::tuple<WORD, int, int>, HICON> shared_;
};

// The picture file at cx x cy (its own size where one is 0); null when it is missing or no PNG.
std::shared_ptr<const IconImage> LoadPicture(const std::string& path, int cx, int cy) {
  // cairo reports failure through the surface's status, not with null, so the error surface is
  // destroyed too.
  cairo_surface_t* source = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(source);
    return nullptr;
  }
  const int sw = cairo_image_surface_get_width(source);
  const int sh = cairo_image_surface_get_height(source);
  const int width = cx > 0 ? cx : sw;
  const int height = cy > 0 ? cy : sh;
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(target);
  // A 64-pixel-wide file asked for at cx 32 is scaled by 0.5. Width and height scale separately,
  // so proportions change if the request differs from the file's.
  cairo_scale(cr, static_cast<double>(width) / sw, static_cast<double>(height) / sh);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(target);

  auto image = std::make_shared<IconImage>();
  image->width = width;
  image->height = height;
  image->pixels.resize(static_cast<size_t>(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  // Copied row by row, since cairo's stride may be larger than width * 4. The pixels stay
  // premultiplied ARGB.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image->pixels[static_cast<size_t>(y) * width], data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(width) * 4);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
  return image;
}

}  // namespace

std::shared_ptr<const IconImage> IconImage::Of(HICON icon) { return icon ? IconTable::Instance().Find(icon) : nullptr; }

std::string IconImage::ResourceFile(WORD id) {
  return ProgramPath::ProgramFolder() + "res/icon_" + std::to_string(id) + ".png";
}

HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  // Only integer resource names are served. A string or null name counts as not found, a wrong
  // type or negative size as an invalid parameter.
  if (type != IMAGE_ICON || !name || !IS_INTRESOURCE(name) || cx < 0 || cy < 0) {
    SetLastError(type != IMAGE_ICON || cx < 0 || cy < 0 ? ERROR_INVALID_PARAMETER : kResourceNotFound);
    return nullptr;
  }
  // Must come before the cache lookup, so that a request for 0 x 0 and one for the explicit
  // default size share one entry.
  if (flags & LR_DEFAULTSIZE) {
    if (cx == 0) cx = GetSystemMetrics(SM_CXICON);
    if (cy == 0) cy = GetSystemMetrics(SM_CYICON);
  }
  // The pointer value itself is the id: a name holding 5 leads to res/icon_5.png.
  const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  IconTable& table = IconTable::Instance();
  if (flags & LR_SHARED)
    if (HICON icon = table.FindShared(id, cx, cy)) return icon;
  // The file is read without holding the table's lock, so two threads may load the same icon at
  // once; AddShared then keeps the first.
  auto image = LoadPicture(IconImage::ResourceFile(id), cx, cy);
  if (!image) {
    SetLastError(kResourceNotFound);
    return nullptr;
  }
  return (flags & LR_SHARED) ? table.AddShared(id, cx, cy, std::move(image)) : table.Add(std::move(image), false);
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// Null and unknown handles fail alike, with the error set.
BOOL DestroyIcon(HICON icon) {
  if (icon && IconTable::Instance().Destroy(icon)) return TRUE;
  SetLastError(kInvalidIconHandle);
  return FALSE;
}
