// Files dragged from other programs onto a window: its client widget takes text/uri-list drops and
// hands the local files (file:// URIs of this host) to DeliverFileDrop with the screen point.
// GTK thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win32/wintypes.h"

class GtkDisplay;
typedef struct _GtkWidget GtkWidget;

class GtkFileDrops {
 public:
  explicit GtkFileDrops(GtkDisplay& display) : display_(display) {}
  ~GtkFileDrops();
  bool Accept(HWND window, bool accept);

  // The local file paths of a text/uri-list (other URIs and remote hosts left out).
  static std::vector<std::wstring> LocalFiles(const char* const* uris);

 private:
  struct Target {
    GtkWidget* widget = nullptr;
    unsigned long handler = 0;
  };
  GtkDisplay& display_;
  std::map<HWND, Target> targets_;
};
