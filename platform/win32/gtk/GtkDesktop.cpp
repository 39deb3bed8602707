/*
 * Each call first checks that it runs on the GTK thread and fails or does nothing elsewhere.
 * Windows are then resolved to their GtkHostWindow through the display, while clipboard, drops and
 * the save dialog are passed on to their own helpers. Input grabs carry state between calls: a
 * grab is either held in grabbed_ or waits in grabPending_ for the window's "map" signal, and
 * ReleaseInput ends both.
 */
#include "platform/win32/gtk/GtkDesktop.h"

#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/win32/synchapi.h"
#include "platform/win32/gtk/GtkClipboardBridge.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/GtkFileDrops.h"
#include "platform/win32/gtk/GtkHostWindow.h"
#include "platform/win32/gtk/GtkSaveDialog.h"

namespace {

GdkSeat* DefaultSeat() {
  GdkDisplay* display = gdk_display_get_default();
  return display ? gdk_display_get_default_seat(display) : nullptr;
}

}  // namespace

GtkDesktop::GtkDesktop(GtkDisplay& display)
    : display_(display), clipboard_(std::make_unique<GtkClipboardBridge>()), drops_(std::make_unique<GtkFileDrops>(display)) {}

GtkDesktop::~GtkDesktop() {
  // The handler carries a raw pointer to this object, so it must not stay connected after the
  // object is gone.
  if (grabMapWidget_ && grabMapHandler_) g_signal_handler_disconnect(grabMapWidget_, grabMapHandler_);
  if (grabbed_) ReleaseInput(grabbed_);
}

bool GtkDesktop::OnGtkThread() const { return display_.IsGtkThread(); }

_cairo_surface* GtkDesktop::CaptureScreen(const RECT& area) {
  if (!OnGtkThread()) return nullptr;
  GdkWindow* root = gdk_get_default_root_window();
  if (!root) return nullptr;
  // Only what lies on the X root can be read: the area is cut to it.
  const int left = std::max<int>(0, area.left), top = std::max<int>(0, area.top);
  // With a root 1920 wide, an area from -10 to 100 becomes 0 to 100: the surface is then 100 wide,
  // not 110, and its first column is root column 0. An area wholly outside gives null.
  const int right = std::min<int>(gdk_window_get_width(root), area.right);
  const int bottom = std::min<int>(gdk_window_get_height(root), area.bottom);
  if (right <= left || bottom <= top) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, left, top, right - left, bottom - top);
  if (!pixbuf) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
  cairo_t* cr = cairo_create(surface);
  gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
  // SOURCE replaces the surface's pixels instead of blending with them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  g_object_unref(pixbuf);
  // Cairo does not return null when an allocation fails; it returns a surface in an error state,
  // so the status has to be asked.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

bool GtkDesktop::SetPointerShape(HCURSOR cursor) {
  if (!OnGtkThread()) return false;
  // The window holding the grab or the capture gets the shape even when the pointer is over
  // another one.
  HWND over = grabbed_ ? grabbed_ : GetCapture();
  if (!over) {
    POINT pt{};
    if (::GetCursorPos(&pt)) over = WindowFromPoint(pt);
  }
  GtkHostWindow* host = over ? display_.HostOf(over) : nullptr;
  if (!host) return false;
  host->ShowCursor(cursor);
  return true;
}

bool GtkDesktop::MakeOverlay(HWND window) {
  if (!OnGtkThread()) return false;
  GtkHostWindow* host = display_.HostOf(window);
  GtkWidget* top = host ? host->TopLevelWidget() : nullptr;
  // X looks at override-redirect when a window is mapped, so a window already on screen is
  // refused. Realizing creates the GdkWindow without showing it, which is the moment to set the
  // flag.
  if (!top || gtk_widget_get_mapped(top)) return false;
  gtk_widget_realize(top);
  GdkWindow* w = gtk_widget_get_window(top);
  if (!w) return false;
  gdk_window_set_override_redirect(w, TRUE);
  return true;
}

bool GtkDesktop::GrabNow(HWND window) {
  GtkHostWindow* host = display_.HostOf(window);
  GtkWidget* top = host ? host->TopLevelWidget() : nullptr;
  GdkWindow* w = top ? gtk_widget_get_window(top) : nullptr;
  GdkSeat* seat = DefaultSeat();
  if (!w || !seat) return false;
  // Owner events are on (TRUE): events over this program's own windows still go to those windows,
  // the rest to the grabbing one.
  const GdkGrabStatus status =
      gdk_seat_grab(seat, w, GDK_SEAT_CAPABILITY_ALL, TRUE, nullptr, nullptr, nullptr, nullptr);
  if (status != GDK_GRAB_SUCCESS) {
    OutputDebugStringW(L"[desktop] the pointer and keyboard could not be grabbed\n");
    return false;
  }
  grabbed_ = window;
  return true;
}

void GtkDesktop::OnGrabWindowMapped(GtkWidget* widget, void* data) {
  auto* self = static_cast<GtkDesktop*>(data);
  g_signal_handler_disconnect(widget, self->grabMapHandler_);
  self->grabMapHandler_ = 0;
  self->grabMapWidget_ = nullptr;
  // The pending state is cleared before the grab is tried, so a failed attempt leaves nothing
  // behind. The window may have been destroyed or hidden since the request, hence the checks.
  const HWND window = self->grabPending_;
  self->grabPending_ = nullptr;
  if (window && IsWindow(window) && IsWindowVisible(window)) self->GrabNow(window);
}

bool GtkDesktop::GrabInput(HWND window) {
  if (!OnGtkThread()) return false;
  GtkHostWindow* host = display_.HostOf(window);
  GtkWidget* top = host ? host->TopLevelWidget() : nullptr;
  if (!top) return false;
  // For a mapped window the result tells whether the grab succeeded. On the path below, true means
  // only that it is waiting, and a later request replaces an earlier one.
  if (gtk_widget_get_mapped(top)) return GrabNow(window);
  // The X server refuses a grab on a window that is not viewable yet: taken once it is mapped.
  if (grabMapWidget_ && grabMapHandler_) g_signal_handler_disconnect(grabMapWidget_, grabMapHandler_);
  grabPending_ = window;
  grabMapWidget_ = top;
  // Connected after the default handler, which does the mapping, so the grab is tried once the
  // window has been mapped.
  grabMapHandler_ = g_signal_connect_after(top, "map", G_CALLBACK(OnGrabWindowMapped), this);
  return true;
}

void GtkDesktop::ReleaseInput(HWND window) {
  if (!OnGtkThread()) return;
  if (grabPending_ == window) {
    if (grabMapWidget_ && grabMapHandler_) g_signal_handler_disconnect(grabMapWidget_, grabMapHandler_);
    grabMapHandler_ = 0;
    grabMapWidget_ = nullptr;
    grabPending_ = nullptr;
  }
  // A window that does not hold the grab cannot end another's.
  if (grabbed_ != window) return;
  grabbed_ = nullptr;
  if (GdkSeat* seat = DefaultSeat()) gdk_seat_ungrab(seat);
}

bool GtkDesktop::AcceptFileDrops(HWND window, bool accept) {
  if (!OnGtkThread()) return false;
  return drops_->Accept(window, accept);
}

bool GtkDesktop::PublishClipboard(const ClipboardContent& content) {
  if (!OnGtkThread()) {
    OutputDebugStringW(L"[desktop] the clipboard is published from the GTK thread only\n");
    return false;
  }
  return clipboard_->Publish(content);
}

bool GtkDesktop::ReadClipboard(ClipboardContent& content, bool wantImage) {
  if (!OnGtkThread()) return false;
  return clipboard_->Read(content, wantImage);
}

int GtkDesktop::RunSaveDialog(const SaveDialogRequest& request, std::wstring& path) {
  if (!OnGtkThread()) return -1;
  return RunGtkSaveDialog(request.owner ? display_.TopLevelWidget(request.owner) : nullptr, request, path);
}
