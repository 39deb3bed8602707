// The GTK side of one window handle: a top-level GtkWindow, or a child widget placed in its
// parent's client area. The client area is a GtkFixed with a GDK window of its own, so it draws
// (WM_PAINT over cairo), takes the pointer and holds the widgets of child windows and browser views.
// GTK input becomes window messages: input is posted, as Windows queues it, so that message
// filters of the message loop see it; WM_NCHITTEST, WM_SETCURSOR and WM_PAINT are sent.
#pragma once

#include <glib.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/win32/gtk/ChildDrag.h"
#include "platform/win32/winuser.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkIMContext GtkIMContext;
typedef struct _cairo cairo_t;
typedef union _GdkEvent GdkEvent;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventMotion GdkEventMotion;
typedef struct _GdkEventCrossing GdkEventCrossing;
typedef struct _GdkEventScroll GdkEventScroll;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkEventConfigure GdkEventConfigure;
typedef struct _GdkEventFocus GdkEventFocus;

class GtkDisplay;

class GtkHostWindow {
 public:
  GtkHostWindow(GtkDisplay& display, HWND hwnd, GtkWidget* parentSurface);
  ~GtkHostWindow();
  GtkHostWindow(const GtkHostWindow&) = delete;
  GtkHostWindow& operator=(const GtkHostWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  bool IsTopLevel() const { return window_ != nullptr; }
  GtkWidget* Surface() const { return surface_; }
  GtkWidget* TopLevelWidget() const { return window_; }
  cairo_t* PaintContext() const { return paintCr_; }

  void Show(bool visible, int cmdShow);
  void SetGeometry(const RECT& rect);
  void Raise();
  void Lower();
  void PlaceBelow(GtkHostWindow& sibling);
  void SetKeepAbove(bool above);
  void SetTitle(const std::wstring& text);
  // Null icons are left out; none at all leaves the window manager's default.
  void SetIcons(HICON big, HICON small);
  void ApplyStyle(DWORD style, DWORD exStyle);
  void SetOpacity(double opacity);
  void Present();
  void Invalidate(const RECT* rect);
  void Reparent(GtkWidget* parentSurface);
  void FocusChanged();
  // The text caret in this top-level window's client coordinates, for the input method.
  void SetCaret(const RECT& caret);
  // The window's shape on screen; empty: its whole rectangle.
  void SetShape(const std::vector<RECT>& rectangles);
  // The menu bar above the client area (null removes it); GtkMenuBar.cpp.
  void SetMenuBar(HMENU menu);
  // The menu bar's height; 0 without one. The window's rectangle in the model is its client area.
  int MenuBarHeight() const;
  // The pointer's shape over the client area now (SetCursor outside WM_SETCURSOR); the next
  // WM_SETCURSOR decides again.
  void ShowCursor(HCURSOR cursor);

 private:
  static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
  static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
  static gboolean OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self);
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean OnFocus(GtkWidget*, GdkEventFocus* event, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnMap(GtkWidget*, GdkEvent*, gpointer self);
  static void OnSurfaceRealize(GtkWidget*, gpointer self);
  static void OnCommit(GtkIMContext*, const char* text, gpointer self);
  static gboolean OnHoverTimeout(gpointer self);

  static bool Alive(GtkDisplay& display, HWND hwnd, const GtkHostWindow* host);
  // The window that takes a pointer event of this surface: the capture window when it lies in the
  // same top-level window, else this one; pt gets its client coordinates.
  GtkHostWindow& PointerTarget(double rootX, double rootY, POINT& pt);
  POINT ClientPoint(double rootX, double rootY) const;
  HWND RootHandle() const;
  GtkHostWindow* RootHost() const;
  // Input goes nowhere while the window or one of its parents is disabled.
  bool TakesInput() const;
  void ActivateOnClick();
  void UpdateCursor(LRESULT hit, POINT client);
  void ApplyCursor(LRESULT hit, int id);
  void HandleKey(GdkEventKey* event, bool press);
  // Caption drag of a child window inside its parent (ChildDrag).
  void BeginChildDrag(double rootX, double rootY);
  // True when the motion belonged to a drag under way.
  bool ContinueChildDrag(double rootX, double rootY, WPARAM keys);
  // True when a drag was under way.
  bool EndChildDrag();
  void PostChars(const std::wstring& text);
  HWND KeyTarget() const;

  GtkDisplay& display_;
  HWND hwnd_;
  GtkWidget* window_ = nullptr;  // top-level windows only
  GtkWidget* surface_ = nullptr;
  GtkWidget* box_ = nullptr;      // top-level windows only: the menu bar above the surface
  GtkWidget* menuBar_ = nullptr;
  GtkIMContext* im_ = nullptr;  // top-level windows only
  cairo_t* paintCr_ = nullptr;

  std::deque<RECT> requested_;  // geometry we asked GTK for, not yet confirmed by a configure event
  bool syncing_ = false;        // the model is being updated from GTK: do not mirror it back
  int cursorId_ = -1;

  guint32 lastPressTime_ = 0;
  guint lastPressButton_ = 0;
  double lastPressX_ = 0, lastPressY_ = 0;
  guint hoverTimer_ = 0;
  bool movePending_ = false;  // a caption press that becomes a move when the pointer moves
  POINT moveFrom_{};
  ChildDrag childDrag_;
  POINT lastClient_{};

  bool inKeyFilter_ = false;
  std::wstring committed_;
};
