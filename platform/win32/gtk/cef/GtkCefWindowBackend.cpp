#include "platform/win32/gtk/cef/GtkCefWindowBackend.h"

#include "platform/cef/CefStandaloneWindowBackend.h"
#include "platform/win32/gtk/GtkDisplay.h"

void GtkCefWindowBackend::Install() {
  static GtkCefWindowBackend backend;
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
