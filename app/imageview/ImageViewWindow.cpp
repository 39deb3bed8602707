/*
 * Shows one picture in a GTK window of its own. The constructor loads the file and picks one of
 * three contents: a playing animation, a scaled still or an error text; Show then makes the window
 * visible. GTK must be initialised before construction. Destroying the window, by Esc or by
 * closing it, quits the GTK main loop.
 */
#include "app/imageview/ImageViewWindow.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

constexpr double kScreenShare = 0.85;  // of the monitor's work area at most

gboolean OnKey(GtkWidget* window, GdkEventKey* event, gpointer) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  gtk_widget_destroy(window);
  // TRUE ends the handling of this key; FALSE above lets other keys reach GTK's own handlers.
  return TRUE;
}

void WorkArea(int& width, int& height) {
  // These values stay in force when there is no display or monitor.
  width = 1024;
  height = 768;
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  // A display may have no primary monitor set, in which case the first one is used.
  if (!monitor && display && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  // A work area of 1920 x 1040 gives 1632 x 884.
  width = std::max(1, static_cast<int>(area.width * kScreenShare));
  height = std::max(1, static_cast<int>(area.height * kScreenShare));
}

}  // namespace

void ImageViewWindow::FitSize(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight) {
  outWidth = std::max(1, width);
  outHeight = std::max(1, height);
  if (outWidth <= maxWidth && outHeight <= maxHeight) return;
  // The smaller ratio satisfies both limits: 4000 x 1000 within 1600 x 800 has ratios 0.4 and 0.8,
  // and becomes 1600 x 400.
  const double scale = std::min(static_cast<double>(maxWidth) / outWidth, static_cast<double>(maxHeight) / outHeight);
  outWidth = std::max(1, static_cast<int>(outWidth * scale));
  // Truncation could reach 0 for a very flat picture: 5000 x 2 within 1000 x 1000 would have
  // height 0 without this minimum.
  outHeight = std::max(1, static_cast<int>(outHeight * scale));
}

ImageViewWindow::ImageViewWindow(const std::string& path) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gchar* name = g_path_get_basename(path.c_str());
  // File names need not be UTF-8, but GTK titles must be; this makes a displayable form.
  gchar* shownName = g_filename_display_name(name);
  gtk_window_set_title(GTK_WINDOW(window_), shownName);
  g_free(shownName);
  g_free(name);
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window { background-color: #202020; } label { color: #f0f0f0; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), nullptr);

  int maxWidth = 0, maxHeight = 0;
  WorkArea(maxWidth, maxHeight);
  GError* error = nullptr;
  // The animation loader reads still pictures too, so one load serves both cases.
  GdkPixbufAnimation* animation = gdk_pixbuf_animation_new_from_file(path.c_str(), &error);
  GtkWidget* content = nullptr;
  if (animation && !gdk_pixbuf_animation_is_static_image(animation)) {
    content = gtk_image_new_from_animation(animation);  // played at its own size
    gtk_window_set_default_size(GTK_WINDOW(window_), std::min(maxWidth, gdk_pixbuf_animation_get_width(animation)),
                                std::min(maxHeight, gdk_pixbuf_animation_get_height(animation)));
    loaded_ = true;
  } else if (animation) {
    // The still belongs to the animation, which must therefore live until the scaled copy is made.
    GdkPixbuf* still = gdk_pixbuf_animation_get_static_image(animation);
    int w = 0, h = 0;
    FitSize(gdk_pixbuf_get_width(still), gdk_pixbuf_get_height(still), maxWidth, maxHeight, w, h);
    GdkPixbuf* shown = gdk_pixbuf_scale_simple(still, w, h, GDK_INTERP_BILINEAR);
    content = gtk_image_new_from_pixbuf(shown);
    g_object_unref(shown);
    loaded_ = true;
  } else {
    const std::string why = std::string("无法打开图片: ") + (error ? error->message : path.c_str());
    content = gtk_label_new(why.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(content), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(window_), 420, 160);
  }
  // The image widget holds its own reference, so this gives up only the constructor's.
  if (animation) g_object_unref(animation);
  if (error) g_error_free(error);
  gtk_container_add(GTK_CONTAINER(window_), content);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
}

ImageViewWindow::~ImageViewWindow() = default;

void ImageViewWindow::Show() { gtk_widget_show_all(window_); }
