/*
 * Loads a picture file with gdk-pixbuf, reports its properties, paints it through cairo and saves
 * it in another format. LoadFile fills m_still, plus m_animation and m_iter when the picture
 * moves; sizing, drawing and saving work from that state. Draw takes the pixbuf from CurrentFrame,
 * which also sets the host's timer for the next frame, so an animation goes on only while the
 * object keeps being drawn. Close drops the host, services and site but keeps the picture, which
 * Unload releases.
 */
#include "platform/ole/ChatImageObject.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win32/CairoDC.h"
#include "platform/win32/ImageFormatSniff.h"

namespace {

// Each object takes the next id, 0x6000, 0x6001 and so on, so objects that share a host do not
// reset or kill each other's timers.
std::atomic<UINT> g_nextTimer{0x6000};

std::string ToUtf8(const std::wstring& text) {
  // The cast relies on wchar_t holding 32 bits, as on Linux. A failed conversion gives null, which
  // becomes an empty string.
  gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(text.c_str()), static_cast<glong>(text.size()), nullptr,
                               nullptr, nullptr);
  std::string out = utf8 ? utf8 : "";
  g_free(utf8);
  return out;
}

std::wstring LowerExtension(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  const size_t dot = path.rfind(L'.');
  // A dot before the last separator belongs to a folder name: /a.b/pic has no extension, while
  // /a.b/pic.PNG gives png.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
  std::wstring ext = path.substr(dot + 1);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  return ext;
}

// Paints pixbuf scaled into bounds; cairo wants premultiplied pixels, gdk-pixbuf has straight ones.
void PaintPixbuf(cairo_t* cr, GdkPixbuf* pixbuf, const RECT& bounds) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  if (w <= 0 || h <= 0) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  cairo_surface_flush(surface);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int dstStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are found by stride, not by width, because either side may pad its rows.
    const guchar* s = src + y * srcStride;
    auto* d = reinterpret_cast<uint32_t*>(dst + y * dstStride);
    for (int x = 0; x < w; ++x, s += channels) {
      const unsigned a = alpha ? s[3] : 255;
      // The division truncates: red 200 at alpha 128 becomes 200 * 128 / 255 = 100.
      const unsigned r = s[0] * a / 255, g = s[1] * a / 255, b = s[2] * a / 255;
      d[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Cairo has to be told that the pixels were written directly before it uses the surface as a
  // source.
  cairo_surface_mark_dirty(surface);
  cairo_save(cr);
  cairo_rectangle(cr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  cairo_clip(cr);
  // Translating before scaling keeps the offset in target units. A picture 100 wide in bounds 50
  // wide then gets a horizontal factor of 0.5.
  cairo_translate(cr, bounds.left, bounds.top);
  cairo_scale(cr, static_cast<double>(bounds.right - bounds.left) / w, static_cast<double>(bounds.bottom - bounds.top) / h);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

ChatImageObject::ChatImageObject() : m_timerId(g_nextTimer.fetch_add(1)) {}

ChatImageObject::~ChatImageObject() {
  // Close comes first because it kills a pending timer through the host.
  Close(0);
  Unload();
}

// The pointers are nulled after their references are dropped, so a second call does nothing.
// m_path keeps its value.
void ChatImageObject::Unload() {
  if (m_iter) g_object_unref(m_iter);
  if (m_animation) g_object_unref(m_animation);
  if (m_still) g_object_unref(m_still);
  m_iter = nullptr;
  m_animation = nullptr;
  m_still = nullptr;
  m_format = GUID{};
}

HRESULT ChatImageObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // Each base interface has its own address inside the object, so the cast must match the
  // requested id. IUnknown goes through IChatImageObject every time, which gives callers one
  // stable identity pointer.
  if (iid == IID_IUnknown || iid == IID_IChatImageObject) *object = static_cast<IChatImageObject*>(this);
  else if (iid == IID_IOleObject) *object = static_cast<IOleObject*>(this);
  else if (iid == IID_IViewObject) *object = static_cast<IViewObject*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ChatImageObject::AddRef() { return ++m_count; }

ULONG ChatImageObject::Release() {
  const ULONG left = --m_count;
  if (left == 0) delete this;
  return left;
}

HRESULT ChatImageObject::GetVersion(DWORD* version) {
  if (!version) return E_POINTER;
  *version = 1;
  return S_OK;
}

HRESULT ChatImageObject::GetOleObject(IOleObject** object) { return QueryInterface(IID_IOleObject, reinterpret_cast<void**>(object)); }

HRESULT ChatImageObject::GetTextServices(ITextServices** services) {
  if (!services) return E_POINTER;
  *services = m_services;
  if (m_services) m_services->AddRef();
  // S_FALSE still passes SUCCEEDED, so callers must test the pointer itself. A pointer that is not
  // null carries a reference the caller has to release.
  return m_services ? S_OK : S_FALSE;
}

HRESULT ChatImageObject::SetTextServices(ITextServices* services) {
  m_services = services;
  return S_OK;
}

HRESULT ChatImageObject::GetTextHost(ITextHost** host) {
  if (!host) return E_POINTER;
  *host = m_host;
  if (m_host) m_host->AddRef();
  return m_host ? S_OK : S_FALSE;
}

HRESULT ChatImageObject::SetTextHost(ITextHost* host) {
  m_host = host;
  return S_OK;
}

HRESULT ChatImageObject::GetImageIndex(int* index) {
  if (!index) return E_POINTER;
  *index = m_imageIndex;
  return S_OK;
}

HRESULT ChatImageObject::SetImageIndex(int index) {
  m_imageIndex = index;
  return S_OK;
}

HRESULT ChatImageObject::GetFaceIndex(int* index) {
  if (!index) return E_POINTER;
  *index = m_faceIndex;
  return S_OK;
}

HRESULT ChatImageObject::SetFaceIndex(int index) {
  m_faceIndex = index;
  return S_OK;
}

HRESULT ChatImageObject::IsAnimated(BOOL* animated) {
  if (!animated) return E_POINTER;
  *animated = m_animation ? TRUE : FALSE;
  return S_OK;
}

HRESULT ChatImageObject::GetFilePath(BSTR* path) {
  if (!path) return E_POINTER;
  *path = SysAllocString(m_path.c_str());
  return *path ? S_OK : E_OUTOFMEMORY;
}

HRESULT ChatImageObject::GetRect(RECT* rect) {
  if (!rect) return E_POINTER;
  *rect = m_rect;
  return S_OK;
}

HRESULT ChatImageObject::GetImageFormat(GUID* format) {
  if (!format) return E_POINTER;
  *format = m_format;
  // Without a picture the caller gets E_FAIL along with the zeroed GUID.
  return m_still ? S_OK : E_FAIL;
}

HRESULT ChatImageObject::SetColor(COLORREF color) {
  m_color = color;
  return S_OK;
}

HRESULT ChatImageObject::SetSizeBand(int mode, int band) {
  m_sizeMode = mode;
  m_band = band;
  return S_OK;
}

HRESULT ChatImageObject::GetImageSize(SIZE* size) {
  if (!size) return E_POINTER;
  *size = m_still ? SIZE{gdk_pixbuf_get_width(m_still), gdk_pixbuf_get_height(m_still)} : SIZE{};
  return m_still ? S_OK : E_FAIL;
}

HRESULT ChatImageObject::LoadFile(BSTR path) {
  if (!path || !*path) return E_INVALIDARG;
  const std::wstring wide(path, SysStringLen(path));
  const std::string file = ToUtf8(wide);
  // Local files only: nothing here reaches the network.
  if (file.empty() || file.find("://") != std::string::npos) return E_INVALIDARG;
  // Zeroed, so a file shorter than 16 bytes is followed by zeros when its format is determined.
  unsigned char head[16] = {};
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) return E_FAIL;
    in.read(reinterpret_cast<char*>(head), sizeof head);
  }
  GError* error = nullptr;
  GdkPixbufAnimation* animation = gdk_pixbuf_animation_new_from_file(file.c_str(), &error);
  if (error) g_error_free(error);
  if (!animation) return E_FAIL;
  GdkPixbuf* still = gdk_pixbuf_animation_get_static_image(animation);
  if (!still) {
    g_object_unref(animation);
    return E_FAIL;
  }
  // The old picture goes only once the new one has decoded, so a failed load leaves the object as
  // it was.
  Unload();
  // The still image belongs to the animation, so it needs its own reference to outlive the unref
  // below.
  m_still = GDK_PIXBUF(g_object_ref(still));
  if (gdk_pixbuf_animation_is_static_image(animation)) {
    g_object_unref(animation);
  } else {
    m_animation = animation;
    m_iter = gdk_pixbuf_animation_get_iter(m_animation, nullptr);
  }
  m_format = ImageFormatOfBytes(head, sizeof head);
  m_path = wide;
  return S_OK;
}

HRESULT ChatImageObject::SaveAs(BSTR path) {
  if (!path || !*path || !m_still) return E_INVALIDARG;
  const std::wstring target(path, SysStringLen(path));
  const std::wstring ext = LowerExtension(target);
  // The target's extension alone picks the encoder: photo.JPG is written as jpeg, while gif or no
  // extension gives null and is refused.
  const char* type = ext == L"png" ? "png" : (ext == L"jpg" || ext == L"jpeg") ? "jpeg" : ext == L"bmp" ? "bmp" : nullptr;
  if (!type) return E_INVALIDARG;
  // Takes an extra reference so that pixels can be released below without affecting m_still. For
  // an animation this saves the still picture, not the frame on display.
  GdkPixbuf* pixels = GDK_PIXBUF(g_object_ref(m_still));
  if (std::string(type) != "png" && gdk_pixbuf_get_has_alpha(pixels)) {
    // JPEG and BMP keep no transparency: the picture goes onto the backdrop colour.
    const guint32 backdrop = (static_cast<guint32>(GetRValue(m_color)) << 16) |
                             (static_cast<guint32>(GetGValue(m_color)) << 8) | GetBValue(m_color);
    // Both check colours are equal, so the pattern becomes a plain backdrop. COLORREF keeps red in
    // its low byte and gdk-pixbuf wants it high: 0x0000FF turns into 0xFF0000.
    GdkPixbuf* flat = gdk_pixbuf_composite_color_simple(pixels, gdk_pixbuf_get_width(pixels),
                                                        gdk_pixbuf_get_height(pixels), GDK_INTERP_NEAREST, 255, 8,
                                                        backdrop, backdrop);
    g_object_unref(pixels);
    if (!flat) return E_FAIL;
    GdkPixbuf* rgb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, gdk_pixbuf_get_width(flat), gdk_pixbuf_get_height(flat));
    gdk_pixbuf_copy_area(flat, 0, 0, gdk_pixbuf_get_width(flat), gdk_pixbuf_get_height(flat), rgb, 0, 0);
    g_object_unref(flat);
    pixels = rgb;
  }
  // Written beside the target and renamed over it, so a failure leaves no partial file.
  const std::string file = ToUtf8(target);
  // The process id keeps two processes that save to one target apart: pic.png is first written as
  // pic.png.part1234 by process 1234.
  const std::string temporary = file + ".part" + std::to_string(getpid());
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(pixels, temporary.c_str(), type, &error, nullptr);
  g_object_unref(pixels);
  if (error) g_error_free(error);
  if (!saved || std::rename(temporary.c_str(), file.c_str()) != 0) {
    g_unlink(temporary.c_str());
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ChatImageObject::SetClientSite(IOleClientSite* site) {
  // The ComPtr takes its own reference, and the assignment releases the previous site; null just
  // clears it.
  m_site = ComPtr<IOleClientSite>(site);
  return S_OK;
}

// Copying m_site adds a reference and Detach hands it to the caller. Without a site the result is
// null, still with S_OK.
HRESULT ChatImageObject::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = ComPtr<IOleClientSite>(m_site).Detach();
  return S_OK;
}

HRESULT ChatImageObject::GetUserClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_ChatImageObject;
  return S_OK;
}

HRESULT ChatImageObject::GetExtent(DWORD, SIZEL* size) {
  if (!size) return E_POINTER;
  if (!m_still) {
    *size = SIZEL{};
    return E_FAIL;
  }
  const double w = gdk_pixbuf_get_width(m_still), h = gdk_pixbuf_get_height(m_still);
  double scale = 1.0;
  // Only mode 1 shrinks the picture; scale starts at 1 and can only fall, so nothing is enlarged.
  if (m_sizeMode == 1) {
    // The height is limited to three bands: with a band of 20, a picture 120 high gets 60 / 120 =
    // 0.5.
    if (m_band > 0) scale = std::min(scale, m_band * 3.0 / h);
    RECT client{};
    // Client widths of 40 or less are ignored. Otherwise 8 units stay free: a client 408 wide and
    // a picture 800 wide give 400 / 800 = 0.5. The smaller limit wins and applies to both sides,
    // which keeps the proportions.
    if (m_host && SUCCEEDED(m_host->TxGetClientRect(&client)) && client.right - client.left > 40)
      scale = std::min(scale, (client.right - client.left - 8) / w);
  }
  // Rounds to the nearest unit but not below 1: a 1000 by 1 picture at scale 0.25 gives 250 by 1.
  size->cx = std::max(1L, static_cast<long>(w * scale + 0.5));
  size->cy = std::max(1L, static_cast<long>(h * scale + 0.5));
  return S_OK;
}

HRESULT ChatImageObject::Close(DWORD) {
  // The timer must be killed while m_host is still set. A second call finds the fields cleared and
  // has no effect.
  if (m_host && m_timerSet) m_host->TxKillTimer(m_timerId);
  m_timerSet = false;
  m_host = nullptr;
  m_services = nullptr;
  m_site.Reset();
  return S_OK;
}

GdkPixbuf* ChatImageObject::CurrentFrame() {
  if (!m_iter) return m_still;
  // Null stands for the current time, so after a pause in drawing the iterator moves to the frame
  // due now.
  gdk_pixbuf_animation_iter_advance(m_iter, nullptr);
  const int delay = gdk_pixbuf_animation_iter_get_delay_time(m_iter);
  // The timer is set again on each draw. A delay of 10 ms is raised to 20, and -1, which marks a
  // frame that stays for good, sets none.
  if (delay > 0 && m_host) m_timerSet = m_host->TxSetTimer(m_timerId, static_cast<UINT>(std::max(delay, 20))) != FALSE;
  GdkPixbuf* frame = gdk_pixbuf_animation_iter_get_pixbuf(m_iter);
  // The frame is borrowed from the iterator or from m_still, so callers must not unref it.
  return frame ? frame : m_still;
}

HRESULT ChatImageObject::Draw(DWORD, HDC hdc, const RECT* bounds) {
  if (!hdc || !bounds) return E_INVALIDARG;
  // Stored before a frame is looked for, so GetRect reports the last requested bounds even when
  // nothing was painted.
  m_rect = *bounds;
  GdkPixbuf* frame = CurrentFrame();
  if (!frame) return E_FAIL;
  PaintPixbuf(CairoOfDC(hdc), frame, *bounds);
  return S_OK;
}
