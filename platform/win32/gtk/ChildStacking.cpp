/*
 * Draws a container's children in two passes: the windowless ones as they are listed, then the
 * windowed ones in the order of their GDK windows. Windowed children the stack did not yield are
 * drawn last, so each child in the list is drawn once.
 */
#include "platform/win32/gtk/ChildStacking.h"

#include <gtk/gtk.h>

#include <vector>

namespace ChildStacking {

void DrawChildren(GtkWidget* surface, cairo_t* cr) {
  GtkContainer* container = GTK_CONTAINER(surface);
  GList* children = gtk_container_get_children(container);
  std::vector<GtkWidget*> windowed;
  for (GList* l = children; l; l = l->next) {
    auto* child = static_cast<GtkWidget*>(l->data);
    if (gtk_widget_get_has_window(child) && gtk_widget_get_realized(child)) windowed.push_back(child);
    else gtk_container_propagate_draw(container, child, cr);
  }
  g_list_free(children);
  GdkWindow* own = gtk_widget_get_window(surface);
  if (!own || windowed.empty()) return;
  // GDK keeps a window's children topmost first.
  GList* stack = gdk_window_peek_children(own);
  std::vector<GtkWidget*> drawn;
  // Starting at the tail means the topmost window is painted last, over the others.
  for (GList* l = g_list_last(stack); l; l = l->prev) {
    gpointer data = nullptr;
    gdk_window_get_user_data(static_cast<GdkWindow*>(l->data), &data);
    auto* widget = static_cast<GtkWidget*>(data);
    // A GDK window's user data is the widget it belongs to; windows of other parents' widgets are
    // passed over.
    if (!widget || gtk_widget_get_parent(widget) != surface) continue;
    bool known = false;
    for (GtkWidget* w : windowed) known |= w == widget;
    // One widget may own several windows here; it is drawn at the lowest of them only.
    for (GtkWidget* w : drawn) known &= w != widget;
    if (!known) continue;
    drawn.push_back(widget);
    gtk_container_propagate_draw(container, widget, cr);
  }
  // A windowed child whose window sits elsewhere in the tree still gets drawn.
  for (GtkWidget* w : windowed) {
    bool done = false;
    for (GtkWidget* d : drawn) done |= d == w;
    if (!done) gtk_container_propagate_draw(container, w, cr);
  }
}

}  // namespace ChildStacking
