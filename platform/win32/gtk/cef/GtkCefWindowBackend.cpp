/*
 * Chooses for each parent between the display's client widget and the standalone container.
 * CreateBrowserWindow repeats ContainerFor's test, so a window is detached when its parent has a
 * client widget to hold the view; ViewShown then lifts the parent's other children above that
 * view.
 */
#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"

#include "platform/cef/CefStandaloneWindowBackend.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/GtkFileDialog.h"

#include <gtk/gtk.h>

#include "platform/win32/winuser.h"

void GtkCefWindowBackend::Install() {
  static GtkCefWindowBackend backend;
  // The function-local static outlives this call, so the pointer handed over stays valid after
  // Install returns.
  CefWindowBackend::Install(&backend);
}

GtkWidget* GtkCefWindowBackend::ContainerFor(HWND parent) {
  GtkDisplay* display = GtkDisplay::Get();
  GtkWidget* client = display && parent ? display->ClientWidget(parent) : nullptr;
  return client ? client : CefStandaloneWindowBackend::Instance().ContainerFor(parent);
}

HWND GtkCefWindowBackend::CreateBrowserWindow(HWND parent, const CefRect& bounds) {
  HWND window = CefWindowBackend::CreateBrowserWindow(parent, bounds);
  GtkDisplay* display = GtkDisplay::Get();
  if (window && parent && display && display->ClientWidget(parent)) display->Detach(window);
  return window;
}

void GtkCefWindowBackend::ViewShown(HWND parent, HWND browserWindow, GtkWidget*) {
  GtkDisplay* display = GtkDisplay::Get();
  if (!display || !parent) return;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == browserWindow) continue;
    GtkWidget* surface = display->ClientWidget(child);
    // A widget has no GdkWindow before it is realized, so such a child is skipped here.
    GdkWindow* window = surface && gtk_widget_get_realized(surface) ? gtk_widget_get_window(surface) : nullptr;
    if (!window) continue;
    gdk_window_ensure_native(window);
    gdk_window_raise(window);
  }
}

int GtkCefWindowBackend::RunFileDialog(const FileDialogRequest& request, FileDialogResult& result) {
  return RunGtkFileDialog(request, result);
}
