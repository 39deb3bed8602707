// The view of a windowless browser: it lives in a GtkOffscreenWindow sized to the render
// handler's view rectangle. When WebKit draws into it ("damage-event"), at most once per frame
// interval, a snapshot of the visible region (a cairo ARGB32 surface: premultiplied BGRA) goes to
// the render handler's OnPaint as one full dirty rectangle, the row length being the stride.
// Input comes as the engine's events and goes to the view as GdkEvents, from the default seat's
// devices, with key codes from the keymap. WebKit's select popups and cursor changes have no
// counterpart here: no OnPopupShow, no OnCursorChange. UI thread.
#pragma once

#include <cstdint>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/cef/CefBrowserHost.h"

class CefBrowserImpl;

class CefOffscreenView {
 public:
  static constexpr int kDefaultFrameRate = 30;
  static constexpr int kMaxFrameRate = 60;

  CefOffscreenView(CefBrowserImpl* browser, WebKitWebView* view, int frameRate, bool transparent);
  ~CefOffscreenView();
  CefOffscreenView(const CefOffscreenView&) = delete;
  CefOffscreenView& operator=(const CefOffscreenView&) = delete;

  // The GtkFixed the view is put in.
  GtkWidget* Container() const { return fixed_; }
  // Takes the view rectangle from the render handler.
  void Resize();
  void SetHidden(bool hidden);
  int FrameRate() const { return frameRate_; }
  void SetFrameRate(int frameRate);
  // A paint as soon as the frame interval allows.
  void Invalidate();
  // Frames painted so far (benchmarks count them).
  std::uint64_t PaintCount() const { return paints_; }

  void SendKey(const CefKeyEvent& event);
  void SendMouseClick(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp, int clickCount);
  void SendMouseMove(const CefMouseEvent& event, bool mouseLeave);
  void SendMouseWheel(const CefMouseEvent& event, int deltaX, int deltaY);
  void SendFocus(bool focus);
  void SendCaptureLost();

  // The frame interval in milliseconds for a rate (clamped to 1 ... 60; 0 gives the default).
  static int IntervalFor(int frameRate);
  // A GDK key value for an engine key event: from the X key code in native_key_code (as Windows'
  // lParam carries it) when there is one, else from the Windows key code; for characters, the
  // character's key value.
  static guint KeyvalFor(const CefKeyEvent& event);

 private:
  static gboolean OnDamage(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnFrameDue(gpointer self);
  static void OnSnapshot(GObject* view, GAsyncResult* result, gpointer self);
  void ScheduleFrame();
  GdkEvent* NewPointerEvent(GdkEventType type, const CefMouseEvent& event);
  void Deliver(GdkEvent* event);

  CefBrowserImpl* browser_;
  WebKitWebView* view_;
  GtkWidget* window_ = nullptr;
  GtkWidget* fixed_ = nullptr;
  int frameRate_ = kDefaultFrameRate;
  bool transparent_ = false;
  bool hidden_ = false;
  guint frameTimer_ = 0;
  bool snapshotPending_ = false;
  bool dirtyAgain_ = false;
  gint64 lastFrameUs_ = 0;
  std::uint64_t paints_ = 0;
  // Cancels the snapshot under way when the view goes.
  GCancellable* cancellable_ = nullptr;
  guint buttonsDown_ = 0;
};
