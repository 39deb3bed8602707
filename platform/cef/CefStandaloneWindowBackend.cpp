#include "platform/cef/CefStandaloneWindowBackend.h"

#include <gtk/gtk.h>

#include "platform/win32/winuser.h"

CefStandaloneWindowBackend& CefStandaloneWindowBackend::Instance() {
  static CefStandaloneWindowBackend instance;
  return instance;
}

GtkWidget* CefStandaloneWindowBackend::ContainerFor(HWND parent) {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = parents_.find(parent);
  if (it != parents_.end()) return it->second.fixed;
  RECT client{0, 0, 1024, 768};
  if (parent && (!GetClientRect(parent, &client) || client.right <= 0 || client.bottom <= 0))
    client = RECT{0, 0, 1024, 768};
  TopLevel top;
  top.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_object_ref_sink(top.window);
  gtk_window_set_default_size(GTK_WINDOW(top.window), client.right, client.bottom);
  top.fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(top.window), top.fixed);
  gtk_widget_show_all(top.window);
  parents_[parent] = top;
  return top.fixed;
}

GtkWidget* CefStandaloneWindowBackend::TopLevelFor(HWND parent) {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = parents_.find(parent);
  return it == parents_.end() ? nullptr : it->second.window;
}

void CefStandaloneWindowBackend::Reset() {
  std::map<HWND, TopLevel> parents;
  {
    std::lock_guard<std::mutex> guard(lock_);
    parents.swap(parents_);
  }
  for (auto& [key, top] : parents) {
    gtk_widget_destroy(top.window);
    g_object_unref(top.window);
  }
}
