// The window of the picture viewer: one picture (animated GIFs play), scaled down to fit most of
// the monitor, on a dark background; the file's name as title; Esc or closing ends the program.
// A picture that cannot be read shows why in the window.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

class ImageViewWindow {
 public:
  explicit ImageViewWindow(const std::string& path);
  ~ImageViewWindow();
  ImageViewWindow(const ImageViewWindow&) = delete;
  ImageViewWindow& operator=(const ImageViewWindow&) = delete;

  void Show();
  bool Loaded() const { return loaded_; }

  // The size a width x height picture is shown at within maxWidth x maxHeight: its own, or smaller
  // with its proportions kept; never below 1 x 1.
  static void FitSize(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight);

 private:
  GtkWidget* window_ = nullptr;
  bool loaded_ = false;
};
