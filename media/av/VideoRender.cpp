#include "media/av/VideoRender.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "app/ImageHelpers.h"
#include "app/Log.h"
#include "media/av/I420ToBgr.h"
#include "media/av/IVideoRenderHost.h"
#include "platform/win32/CairoDC.h"
#include "platform/win32/windows.h"

namespace {

// Requests carried to the window's own thread.
constexpr UINT kRepaintMessage = WM_APP + 0x2A0;
constexpr UINT kPlaceMessage = WM_APP + 0x2A1;
constexpr int kPlaceSmall = 1;
constexpr int kPlaceLarge = 2;

// w x h x 3 in 64 bits; 0 when a side is outside 1..kMaxSide.
std::uint64_t PackedLength(int width, int height) {
  if (width < 1 || height < 1 || width > VideoRender::kMaxSide || height > VideoRender::kMaxSide) return 0;
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3u;
}

}  // namespace

VideoRender::VideoRender() = default;

VideoRender::~VideoRender() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
  }
  if (m_surface) cairo_surface_destroy(m_surface);
}

void VideoRender::RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &VideoRender::WindowProc;
    wc.hbrBackground = nullptr;  // the paint covers every pixel
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

bool VideoRender::Create(HWND parent, const RECT& rect, DWORD style, UINT id) {
  RegisterWindowClass();
  m_hWnd = CreateWindowExW(0, kClassName, L"MFC", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                           nullptr, this);
  return m_hWnd != nullptr;
}

LRESULT VideoRender::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<VideoRender*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    if (self) self->m_hWnd = hwnd;
  }
  auto* self = reinterpret_cast<VideoRender*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT VideoRender::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
      RecordMouse(lParam);
      if (m_host) m_host->OnRenderButtonDown(*this);
      return 0;
    case WM_LBUTTONUP:
      RecordMouse(lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (m_host) m_host->OnRenderDoubleClick(*this);
      return 0;
    case WM_MOUSEMOVE:
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(wParam, lParam);
    case WM_HOTKEY:
      if (m_host) m_host->OnRenderHotKey(*this, wParam);
      return 0;
    case kRepaintMessage:
      m_repaintPending = false;
      InvalidateRect(m_hWnd, nullptr, TRUE);
      return 0;
    case kPlaceMessage: {
      const int placement = m_placementPending.exchange(0);
      if (placement == kPlaceSmall) PlaceSmall();
      else if (placement == kPlaceLarge) PlaceLarge();
      return 0;
    }
    default:
      return DefWindowProcW(m_hWnd, message, wParam, lParam);
  }
}

bool VideoRender::OnOwnerThread() const {
  return m_hWnd && GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId();
}

// ---- Frames ------------------------------------------------------------------------------------

void VideoRender::Init(int width, int height, int colorFormat) {
  {
    std::lock_guard lock(m_frameLock);
    m_frameWidth = width;
    m_frameHeight = height;
    m_colorFormat = colorFormat;
  }
  Clear();
}

void VideoRender::ResetBuffersLocked() {
  const std::uint64_t length = PackedLength(m_frameWidth, m_frameHeight);
  m_frameLength = static_cast<std::size_t>(length);
  m_frameBuffer.assign(m_frameLength, 0);
  m_shownBuffer.assign(m_frameLength, kGrey);
}

void VideoRender::Clear() {
  {
    std::lock_guard lock(m_frameLock);
    m_identifier.clear();
    ResetBuffersLocked();
  }
  RequestRepaint();
}

bool VideoRender::AcceptLocked(const av::VideoFrame& frame, std::size_t& length) {
  const int w = frame.desc.width, h = frame.desc.height;
  const std::uint64_t packed = PackedLength(w, h);
  const char* refusal = nullptr;
  if (packed == 0) {
    refusal = "size outside 1..8192";
  } else if (frame.desc.color_format == av::COLOR_FORMAT_RGB24) {
    if (frame.data_size != packed) refusal = "data size is not width x height x 3";
  } else if (frame.desc.color_format == av::COLOR_FORMAT_I420) {
    if ((w % 2) != 0 || (h % 2) != 0) refusal = "odd I420 size";
    else if (frame.data_size != packed / 2) refusal = "data size is not width x height x 3 / 2";
  } else {
    refusal = "colour format not shown";
  }
  if (refusal) {
    if (!m_badStreamLogged) {
      m_badStreamLogged = true;
      CString line;
      line.Format(L"VideoRender: frame refused (%d x %d, format %d, %u bytes): %hs", w, h, frame.desc.color_format,
                  frame.data_size, refusal);
      WriteLog(line, 1);
    }
    return false;
  }
  m_badStreamLogged = false;
  length = static_cast<std::size_t>(packed);
  return true;
}

void VideoRender::SetFrame(const av::VideoFrame* frame) {
  if (!frame || frame->data_size == 0 || !frame->data) return;
  {
    std::lock_guard lock(m_frameLock);
    std::size_t length = 0;
    if (!AcceptLocked(*frame, length)) return;
    const bool sameStream = frame->desc.width == m_frameWidth && frame->desc.height == m_frameHeight &&
                            length == m_frameLength && m_frameBuffer.size() == length;
    if (sameStream) {
      if (frame->desc.color_format == av::COLOR_FORMAT_I420)
        I420ToBgr(frame->data, frame->desc.width, frame->desc.height, m_frameBuffer.data());
      else
        std::memcpy(m_frameBuffer.data(), frame->data, length);
      m_colorFormat = frame->desc.color_format;
    } else {
      // A new size: fresh buffers; this frame's pixels are not taken.
      m_colorFormat = frame->desc.color_format;
      m_frameWidth = frame->desc.width;
      m_frameHeight = frame->desc.height;
      ResetBuffersLocked();
    }
  }
  RequestRepaint();
}

std::string VideoRender::GetIdentifier() const {
  std::lock_guard lock(m_frameLock);
  return m_identifier;
}

void VideoRender::SetIdentifier(const std::string& identifier) {
  std::lock_guard lock(m_frameLock);
  m_identifier = identifier;
}

VideoRender::State VideoRender::GetState() const {
  State s;
  {
    std::lock_guard lock(m_frameLock);
    s.colorFormat = m_colorFormat;
    s.frameWidth = m_frameWidth;
    s.frameHeight = m_frameHeight;
    s.frameLength = m_frameLength;
  }
  s.canvasWidth = m_canvasWidth;
  s.canvasHeight = m_canvasHeight;
  s.placedWidth = m_placedWidth;
  s.placedHeight = m_placedHeight;
  return s;
}

// On the window's thread the repaint is asked at once and done at once; from another thread it is
// posted, so the caller never waits for the UI thread.
void VideoRender::RequestRepaint() {
  if (!m_hWnd) return;
  if (OnOwnerThread()) {
    InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow(m_hWnd);
    return;
  }
  if (!m_repaintPending.exchange(true) && !PostMessageW(m_hWnd, kRepaintMessage, 0, 0)) m_repaintPending = false;
}

// ---- Painting -----------------------------------------------------------------------------------

void VideoRender::OnPaint() {
  ++m_paintCount;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  PaintTo(CairoOfDC(dc), client.right - client.left, client.bottom - client.top);
  EndPaint(m_hWnd, &ps);
}

void VideoRender::PaintTo(cairo_t* cr, int width, int height) {
  if (width <= 0 || height <= 0) return;
  {
    std::lock_guard lock(m_frameLock);
    // A portrait frame sits centred on a 4:3 canvas with black margins.
    std::uint64_t cw = static_cast<std::uint64_t>(std::max(m_frameWidth, 0));
    const std::uint64_t ch = static_cast<std::uint64_t>(std::max(m_frameHeight, 0));
    if (m_frameWidth < m_frameHeight) cw = (ch + 2) / 3 * 4;
    const std::uint64_t canvasLength = cw * ch * 3;
    if (cw > 0 && ch > 0 && cw <= 4u * kMaxSide && ch <= kMaxSide) {
      if (canvasLength != m_canvas.size()) m_canvas.assign(static_cast<std::size_t>(canvasLength), 0);
      m_canvasWidth = static_cast<int>(cw);
      m_canvasHeight = static_cast<int>(ch);
      CopyImageCentered(m_canvas.data(), m_shownBuffer.data(), m_canvas.size(), m_shownBuffer.size(),
                        SIZE{m_canvasWidth, m_canvasHeight}, SIZE{m_frameWidth, m_frameHeight}, 3);
    }
    if (!m_frameBuffer.empty() && m_frameBuffer.size() == m_shownBuffer.size())
      std::memcpy(m_shownBuffer.data(), m_frameBuffer.data(), m_frameBuffer.size());
  }
  if (!cr || m_canvas.empty()) return;
  UpdateSurface();
  if (!m_surface) return;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_scale(cr, static_cast<double>(width) / m_canvasWidth, static_cast<double>(height) / m_canvasHeight);
  cairo_set_source_surface(cr, m_surface, 0, 0);
  cairo_pattern_t* source = cairo_get_source(cr);
  cairo_pattern_set_filter(source, CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);  // no dark seam at the edges
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The canvas as a cairo RGB24 image (32-bit 0x00RRGGBB pixels, rows at cairo's stride).
void VideoRender::UpdateSurface() {
  if (m_surface && (cairo_image_surface_get_width(m_surface) != m_canvasWidth ||
                    cairo_image_surface_get_height(m_surface) != m_canvasHeight)) {
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
  }
  if (!m_surface) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_canvasWidth, m_canvasHeight);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(m_surface);
      m_surface = nullptr;
      return;
    }
  }
  cairo_surface_flush(m_surface);
  unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, m_canvasWidth);
  const std::size_t row = static_cast<std::size_t>(m_canvasWidth) * 3;
  for (int y = 0; y < m_canvasHeight; ++y) {
    const std::uint8_t* in = m_canvas.data() + static_cast<std::size_t>(y) * row;
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < m_canvasWidth; ++x, in += 3)
      out[x] = (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[1]) << 8) | in[0];
  }
  cairo_surface_mark_dirty(m_surface);
}

// ---- Placement ----------------------------------------------------------------------------------

void VideoRender::PlaceAsCamera() { RequestPlacement(kPlaceSmall); }

void VideoRender::PlaceAsScreen() { RequestPlacement(kPlaceLarge); }

// Moving a window from a frame thread would wait for the UI thread: the move is posted to it.
void VideoRender::RequestPlacement(int placement) {
  if (!m_hWnd) return;
  if (OnOwnerThread()) {
    placement == kPlaceSmall ? PlaceSmall() : PlaceLarge();
    return;
  }
  if (m_placementPending.exchange(placement) == 0 && !PostMessageW(m_hWnd, kPlaceMessage, 0, 0))
    m_placementPending = 0;
}

void VideoRender::PlaceLarge() {
  HWND view = GetParent(m_hWnd);
  RECT v{};
  if (!view || !GetClientRect(view, &v)) return;
  const int vw = v.right - v.left, vh = v.bottom - v.top;
  if (m_placedWidth == vw && m_placedHeight == vh) return;
  m_placedWidth = vw;
  m_placedHeight = vh;
  SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, vw, vh, 0);
}

void VideoRender::PlaceSmall() {
  HWND view = GetParent(m_hWnd);
  RECT v{};
  if (!view || !GetClientRect(view, &v)) return;
  const int vw = v.right - v.left, vh = v.bottom - v.top;
  if (vw == kCameraWidth && vh == kCameraHeight) {
    RECT own{};
    GetClientRect(m_hWnd, &own);
    const int ow = own.right - own.left, oh = own.bottom - own.top;
    if (ow == m_placedWidth && oh == m_placedHeight) return;
    m_placedWidth = ow;
    m_placedHeight = oh;
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, kCameraWidth, kCameraHeight, 0);
    return;
  }
  // A view the user dragged keeps its place: its placed size is already the camera size.
  if (m_placedWidth == kCameraWidth && m_placedHeight == kCameraHeight) return;
  m_placedWidth = kCameraWidth;
  m_placedHeight = kCameraHeight;
  SetWindowPos(m_hWnd, HWND_TOP, vw - kCameraWidth - kCameraMargin, vh - kCameraHeight - kCameraMargin, kCameraWidth,
               kCameraHeight, 0);
}

// ---- Input --------------------------------------------------------------------------------------

void VideoRender::RecordMouse(LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(m_hWnd, &pt);  // compared with the hit test's screen point
  m_lastMouse = pt;
}

bool VideoRender::PullInside(const RECT& render, const RECT& view, POINT& topLeft) {
  if (render.left >= view.left && render.top >= view.top && render.left + kCameraWidth <= view.right &&
      render.top + kCameraHeight <= view.bottom)
    return false;
  LONG left = render.left, top = render.top;
  if (left < view.left) left = view.left;
  if (top < view.top) top = view.top;
  if (left + kCameraWidth > view.right) left = view.right - kCameraWidth;
  if (top + kCameraHeight > view.bottom) top = view.bottom - kCameraHeight;
  topLeft = POINT{left, top};
  return true;
}

LRESULT VideoRender::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (client.right - client.left != kCameraWidth || client.bottom - client.top != kCameraHeight || m_viewKind != 1)
    return DefWindowProcW(m_hWnd, WM_NCHITTEST, wParam, lParam);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (p.x == m_lastMouse.x || p.y == m_lastMouse.y) return HTCAPTION;
  HWND view = GetParent(m_hWnd);
  RECT r{}, w{};
  if (!view || !GetWindowRect(m_hWnd, &r) || !GetWindowRect(view, &w)) return HTCAPTION;
  POINT place{};
  if (!PullInside(r, w, place)) return HTCAPTION;
  ScreenToClient(view, &place);
  SetWindowPos(m_hWnd, nullptr, place.x, place.y, kCameraWidth, kCameraHeight, SWP_NOZORDER);
  return DefWindowProcW(m_hWnd, WM_NCHITTEST, wParam, lParam);
}
