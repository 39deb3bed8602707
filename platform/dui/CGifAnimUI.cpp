#include "platform/dui/CGifAnimUI.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

namespace {
// Frames of a decoded animation as encoded PNG-free surfaces.
TImageInfo* SurfaceFromPixbuf(GdkPixbuf* pixbuf) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(surface);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int dstStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const guchar* s = src + y * stride;
    auto* d = reinterpret_cast<uint32_t*>(dst + y * dstStride);
    for (int x = 0; x < w; ++x, s += channels) {
      const uint32_t a = channels == 4 ? s[3] : 255;
      d[x] = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
    }
  }
  cairo_surface_mark_dirty(surface);
  auto* info = new TImageInfo;
  info->surface = surface;
  info->width = w;
  info->height = h;
  info->alpha = true;
  return info;
}
}  // namespace

CGifAnimUI::~CGifAnimUI() {
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimerId);
  FreeFrames();
}

void* CGifAnimUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"GifAnim") == 0) return this;
  return CControlUI::GetInterface(pstrName);
}

void CGifAnimUI::DoInit() {
  LoadFrames();
  if (m_bAutoPlay && IsVisible()) PlayGif();
}

void CGifAnimUI::SetVisible(bool bVisible) {
  CControlUI::SetVisible(bVisible);
  if (!bVisible) StopGif();
  else if (m_bAutoPlay) PlayGif();
}

void CGifAnimUI::SetBkImage(LPCTSTR pStrImage) {
  if (m_sBkImage == pStrImage) return;
  StopGif();
  FreeFrames();
  m_sBkImage = pStrImage;
  if (m_pManager) {
    LoadFrames();
    if (m_bAutoPlay && IsVisible()) PlayGif();
  }
}

void CGifAnimUI::FreeFrames() {
  for (auto& frame : m_frames) CRenderEngine::FreeImage(frame.image);
  m_frames.clear();
  m_nFrame = 0;
  m_bLoaded = false;
}

void CGifAnimUI::LoadFrames() {
  if (m_bLoaded || m_sBkImage.IsEmpty()) return;
  m_bLoaded = true;
  std::vector<unsigned char> bytes;
  if (!CPaintManagerUI::LoadResourceData(m_sBkImage, bytes) || bytes.empty()) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  if (!gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr) || !gdk_pixbuf_loader_close(loader, nullptr)) {
    g_object_unref(loader);
    return;
  }
  GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
  if (!animation) {
    g_object_unref(loader);
    return;
  }
  // Walk the animation with a clock of our own so that every frame is read once, in order.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GTimeVal clock{0, 0};
  GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &clock);
  // The iterator reuses one pixbuf for every frame: each frame is copied out as it comes.
  for (int i = 0; i < 500; ++i) {
    GdkPixbuf* pixbuf = gdk_pixbuf_animation_iter_get_pixbuf(iter);
    if (!pixbuf) break;
    const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
    m_frames.push_back(Frame{SurfaceFromPixbuf(pixbuf), static_cast<UINT>(delay > 0 ? delay : 100)});
    if (delay < 0 || gdk_pixbuf_animation_iter_on_currently_loading_frame(iter)) break;  // still picture or last frame
    g_time_val_add(&clock, static_cast<glong>(delay) * 1000);
    gdk_pixbuf_animation_iter_advance(iter, &clock);
  }
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_object_unref(iter);
  g_object_unref(loader);
  if (m_bAutoSize && !m_frames.empty()) {
    SetFixedWidth(m_frames[0].image->width);
    SetFixedHeight(m_frames[0].image->height);
  }
}

void CGifAnimUI::ScheduleNext() {
  if (!m_pManager || m_frames.size() < 2) return;
  m_pManager->SetTimer(this, kFrameTimerId, m_frames[static_cast<size_t>(m_nFrame)].delayMs);
}

void CGifAnimUI::PlayGif() {
  if (m_bPlaying || m_frames.size() < 2) return;
  m_bPlaying = true;
  ScheduleNext();
}

void CGifAnimUI::PauseGif() {
  if (!m_bPlaying) return;
  m_bPlaying = false;
  if (m_pManager) m_pManager->KillTimer(this, kFrameTimerId);
}

void CGifAnimUI::StopGif() {
  PauseGif();
  m_nFrame = 0;
  Invalidate();
}

void CGifAnimUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == kFrameTimerId) {
    if (!m_bPlaying || m_frames.empty()) return;
    m_nFrame = (m_nFrame + 1) % static_cast<int>(m_frames.size());
    Invalidate();
    ScheduleNext();
    return;
  }
  CControlUI::DoEvent(event);
}

void CGifAnimUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  bool b = false;
  if (name == L"bkimage") SetBkImage(pstrValue);
  else if (name == L"autoplay") {
    if (DuiParse::Bool(pstrValue, b)) m_bAutoPlay = b;
  } else if (name == L"autosize") {
    if (DuiParse::Bool(pstrValue, b)) m_bAutoSize = b;
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CGifAnimUI::PaintBkImage(cairo_t* cr) {
  if (m_frames.empty()) return;
  const TImageInfo& image = *m_frames[static_cast<size_t>(m_nFrame)].image;
  CRenderEngine::DrawImage(cr, image, m_rcItem, RECT{0, 0, image.width, image.height}, RECT{}, 255, false);
}
