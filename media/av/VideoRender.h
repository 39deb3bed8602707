// One live video stream on screen: a child window of the video view that keeps the newest frame
// and paints it scaled to its size. A camera render is a 176 x 132 picture that the user can drag
// inside the video view; the screen render fills the video view.
//
// Threads: frames, Clear and the placements may come from any thread (the SDK's); they touch the
// buffers only under the frame lock and reach the window only by posting (a repaint request, a
// placement), so a frame thread never waits for the UI thread. Everything else, painting included,
// runs on the window's own thread.
//
// Painting keeps a one-paint lag: a paint draws the shown buffer and then takes the newest frame
// into it, so after Init, Clear or a new frame size the first paint shows grey and the next black
// until frames have passed through both buffers.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "media/av/IVideoRender.h"
#include "platform/win32/wintypes.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class IVideoRenderHost;

class VideoRender : public IVideoRender {
 public:
  static constexpr int kCameraWidth = 176;
  static constexpr int kCameraHeight = 132;
  // The distance of a camera view from the right and bottom edges of the video view.
  static constexpr int kCameraMargin = 10;
  static constexpr int kMaxSide = 8192;
  static constexpr std::uint8_t kGrey = 0x60;
  static constexpr const wchar_t* kClassName = L"VideoRender";

  VideoRender();
  ~VideoRender() override;
  VideoRender(const VideoRender&) = delete;
  VideoRender& operator=(const VideoRender&) = delete;

  // The child window: window text "MFC", class kClassName (double clicks, no background brush).
  bool Create(HWND parent, const RECT& rect, DWORD style, UINT id);
  HWND GetSafeHwnd() const { return m_hWnd.load(); }
  void SetHost(IVideoRenderHost* host) { m_host = host; }

  // Size and format of the empty picture; both buffers are made anew (then Clear).
  void Init(int width, int height, int colorFormat);
  void SetViewKind(int kind) { m_viewKind = kind; }

  // ---- IVideoRender ----
  // RGB24 (format 8: packed B, G, R rows, w x h x 3 bytes) and I420 (format 0, even sides,
  // w x h x 3 / 2 bytes, taken as BGR). Sides outside 1..8192 and sizes the data does not fill are
  // refused with one log line per bad stream.
  void SetFrame(const av::VideoFrame* frame) override;
  void Clear() override;
  void PlaceAsCamera() override;
  void PlaceAsScreen() override;
  std::string GetIdentifier() const override;
  void SetIdentifier(const std::string& identifier) override;
  int GetViewKind() const override { return m_viewKind; }

  // WM_PAINT's work at width x height: the shown buffer centred on the canvas, scaled onto cr, then
  // the newest frame into the shown buffer. A null cr only moves the buffers (no display).
  void PaintTo(cairo_t* cr, int width, int height);

  // Dragging: the render's window rectangle pulled inside the view's (both in screen
  // coordinates). False when it lies inside already; otherwise topLeft gets the new corner.
  static bool PullInside(const RECT& render, const RECT& view, POINT& topLeft);

  // For tests: the frame the render holds and the canvas the last paint drew.
  struct State {
    int colorFormat = 0;
    int frameWidth = 0, frameHeight = 0;
    std::size_t frameLength = 0;
    int canvasWidth = 0, canvasHeight = 0;
    int placedWidth = 0, placedHeight = 0;
  };
  State GetState() const;
  // The canvas of the last paint: packed B, G, R rows.
  const std::vector<std::uint8_t>& Canvas() const { return m_canvas; }
  // WM_PAINT messages handled so far.
  int PaintCount() const { return m_paintCount; }

 private:
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void RegisterWindowClass();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  void RecordMouse(LPARAM lParam);
  // Under m_frameLock: frame and shown buffers of the current size, frame zeroed, shown grey.
  void ResetBuffersLocked();
  // True when the frame fits this stream; logs the first refusal of a bad stream.
  bool AcceptLocked(const av::VideoFrame& frame, std::size_t& length);
  void RequestRepaint();
  void RequestPlacement(int placement);
  void PlaceSmall();
  void PlaceLarge();
  bool OnOwnerThread() const;
  void UpdateSurface();

  std::atomic<HWND> m_hWnd{nullptr};  // frame threads read it to post to the window
  IVideoRenderHost* m_host = nullptr;
  std::atomic<int> m_viewKind{0};
  POINT m_lastMouse{-1, -1};  // screen coordinates of the last press or release

  // Frame intake and the paint's buffer moves hold it.
  mutable std::mutex m_frameLock;
  std::string m_identifier;
  int m_colorFormat = 8;
  int m_frameWidth = 0, m_frameHeight = 0;
  std::size_t m_frameLength = 0;
  std::vector<std::uint8_t> m_frameBuffer;
  std::vector<std::uint8_t> m_shownBuffer;
  bool m_badStreamLogged = false;

  // Painting only (the window's thread).
  std::vector<std::uint8_t> m_canvas;
  int m_canvasWidth = 0, m_canvasHeight = 0;
  cairo_surface_t* m_surface = nullptr;
  int m_placedWidth = 0, m_placedHeight = 0;
  int m_paintCount = 0;

  // Set while a repaint or placement request is on its way to the window, so a fast stream does not
  // flood the window's queue.
  std::atomic<bool> m_repaintPending{false};
  std::atomic<int> m_placementPending{0};
};
