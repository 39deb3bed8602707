// VekoImageView PICTURE: the chat's picture viewer, started by the client from its own folder with
// the picture's path as its one argument.
#include <gtk/gtk.h>

#include <cstdio>

#include "app/imageview/ImageViewWindow.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: VekoImageView PICTURE\n");
    return 2;
  }
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "VekoImageView: no display\n");
    return 1;
  }
  ImageViewWindow window(argv[1]);
  window.Show();
  gtk_main();
  return window.Loaded() ? 0 : 1;
}
