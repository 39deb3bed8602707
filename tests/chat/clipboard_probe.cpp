// Another program on the X display, for the clipboard tests:
//   clipboard_probe image OUT.png   the clipboard's picture saved as PNG (exit 1: none)
//   clipboard_probe text OUT.txt    the clipboard's text as UTF-8 (exit 1: none)
//   clipboard_probe own TEXT READY  takes the clipboard with TEXT, writes READY, serves requests
//                                   until it loses the clipboard or 20 s passed
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

gboolean Quit(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || !gtk_init_check(&argc, &argv)) return 2;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  const std::string mode = argv[1];
  if (mode == "image") {
    GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(clipboard);
    if (!pixbuf) return 1;
    const gboolean saved = gdk_pixbuf_save(pixbuf, argv[2], "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved ? 0 : 1;
  }
  if (mode == "text") {
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    if (!text) return 1;
    std::ofstream(argv[2], std::ios::binary) << text;
    g_free(text);
    return 0;
  }
  if (mode == "own" && argc == 4) {
    gtk_clipboard_set_text(clipboard, argv[2], -1);
    // Ends once another program owns the clipboard (the first change is our own).
    static int changes = 0;
    g_signal_connect(clipboard, "owner-change", G_CALLBACK(+[](GtkClipboard*, GdkEvent*, gpointer) {
                       if (++changes >= 2) gtk_main_quit();
                     }),
                     nullptr);
    gdk_display_sync(gdk_display_get_default());  // the server knows the new owner
    std::ofstream(argv[3]) << "ready";
    g_timeout_add_seconds(20, Quit, nullptr);
    gtk_main();
    return 0;
  }
  return 2;
}
