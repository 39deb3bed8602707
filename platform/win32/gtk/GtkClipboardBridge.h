// The system clipboard (X CLIPBOARD selection) for the clipboard functions: what this process
// publishes is offered as UTF-8 text, as pictures (PNG and the other gdk-pixbuf formats) and under
// the names of its private formats, and handed to a clipboard manager when one runs, so that it
// outlives the process. Reading another program's content waits for it (a nested main loop);
// reading our own content needs no round trip. GTK thread only.
#pragma once

#include <memory>

#include "platform/win32/DesktopBackend.h"

class GtkClipboardBridge {
 public:
  GtkClipboardBridge();
  ~GtkClipboardBridge();

  bool Publish(const ClipboardContent& content);
  bool Read(ClipboardContent& content, bool wantImage);

  struct Offer;  // what we published, while we own the selection

 private:
  Offer* offer_ = nullptr;  // owned by GTK's clear callback
  unsigned storeSource_ = 0;
};
