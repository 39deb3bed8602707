// The browser layer's window seam over the display backend: a browser view goes into the client
// area of its parent window's own widget, and the browser's child window keeps only its place in
// the model (the view takes the input). Without the display backend, or for a browser without
// parent, the layer's standalone windows serve.
#pragma once

#include "platform/cef/CefWindowBackend.h"

class GtkCefWindowBackend : public CefWindowBackend {
 public:
  // Installs it into the browser layer; call after GtkDisplay::Install.
  static void Install();

  GtkWidget* ContainerFor(HWND parent) override;
  HWND CreateBrowserWindow(HWND parent, const CefRect& bounds) override;
  // The page view draws in a native X window, above every client-side sibling; the parent's other
  // child windows become native too and are raised over it.
  void ViewShown(HWND parent, HWND browserWindow, GtkWidget* view) override;
  int RunFileDialog(const FileDialogRequest& request, FileDialogResult& result) override;
};
