/*
 * Makes a window's client widget a drop target for URI lists and passes the local files on as a
 * file drop. Accept registers the widget and connects OnDataReceived, which filters the URIs
 * through LocalFiles and converts the drop point to screen coordinates. The targets_ map remembers
 * each registration so that it can be undone later.
 */
#include "platform/win32/gtk/GtkFileDrops.h"

#include <gtk/gtk.h>

#include "platform/win32/DragDrop.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

namespace {

void OnDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint,
                    guint time, gpointer window) {
  const HWND hwnd = static_cast<HWND>(window);
  gchar** uris = gtk_selection_data_get_uris(data);
  const std::vector<std::wstring> files = GtkFileDrops::LocalFiles(uris);
  g_strfreev(uris);
  gint originX = 0, originY = 0;
  if (GdkWindow* w = gtk_widget_get_window(widget)) gdk_window_get_origin(w, &originX, &originY);
  bool taken = false;
  if (files.empty()) OutputDebugStringW(L"[desktop] a drop without local files was refused\n");
  else taken = IsWindow(hwnd) && DeliverFileDrop(hwnd, files, POINT{originX + x, originY + y});
  gtk_drag_finish(context, taken, FALSE, time);
}

}  // namespace

std::vector<std::wstring> GtkFileDrops::LocalFiles(const char* const* uris) {
  std::vector<std::wstring> files;
  for (const char* const* uri = uris; uri && *uri; ++uri) {
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(*uri, &host, nullptr);
    const bool local = path && (!host || !*host || g_strcmp0(host, "localhost") == 0 || g_strcmp0(host, g_get_host_name()) == 0);
    if (local) files.push_back(Utf8::ToWide(path));
    g_free(path);
    g_free(host);
  }
  return files;
}

GtkFileDrops::~GtkFileDrops() {
  for (auto& [hwnd, target] : targets_) {
    // A null widget was destroyed earlier and took its handler with it.
    if (!target.widget) continue;
    g_signal_handler_disconnect(target.widget, target.handler);
    // The weak pointer refers into this map, so it must go before the map's memory does.
    g_object_remove_weak_pointer(G_OBJECT(target.widget), reinterpret_cast<gpointer*>(&target.widget));
  }
}

bool GtkFileDrops::Accept(HWND window, bool accept) {
  // An earlier registration is undone first, so accepting twice does not connect the handler
  // twice. Refusing an unknown window succeeds.
  if (auto it = targets_.find(window); it != targets_.end()) {
    if (Target& old = it->second; old.widget) {
      g_signal_handler_disconnect(old.widget, old.handler);
      gtk_drag_dest_unset(old.widget);
      g_object_remove_weak_pointer(G_OBJECT(old.widget), reinterpret_cast<gpointer*>(&old.widget));
    }
    targets_.erase(it);
  }
  if (!accept) return true;
  GtkWidget* widget = display_.ClientWidget(window);
  if (!widget) return false;
  gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(widget);
  // Map entries keep their address when others are added or erased, which the weak pointer to
  // target.widget relies on.
  Target& target = targets_[window];
  target.widget = widget;
  // The widget goes with its window's host; the weak pointer tells us.
  g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&target.widget));
  target.handler = g_signal_connect(widget, "drag-data-received", G_CALLBACK(OnDataReceived), window);
  return true;
}
