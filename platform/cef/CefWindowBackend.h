// Seam to the display backend: where a browser view goes for a parent window.
// The browser's own window is a real child window of the Win32-like layer, so the shell moves it
// with SetWindowPos and the view follows on WasResized. Only the container of the view differs:
// the display backend gives the parent's own GtkFixed (override ContainerFor); until it exists,
// the standalone backend makes one top-level GtkWindow per parent.
#pragma once

#include "platform/cef/CefTypes.h"
#include "platform/win32/FileDialog.h"
#include "platform/win32/wintypes.h"

typedef struct _GtkWidget GtkWidget;

class CefWindowBackend {
 public:
  virtual ~CefWindowBackend() = default;

  // A GtkFixed whose origin is the parent's client origin; null when the parent cannot show one.
  virtual GtkWidget* ContainerFor(HWND parent) = 0;
  // The child window that stands for the browser (a pop-up window when there is no parent).
  virtual HWND CreateBrowserWindow(HWND parent, const CefRect& bounds);
  virtual void DestroyBrowserWindow(HWND window);
  // The view is on screen in its parent: the parent's other child windows must stay above it.
  virtual void ViewShown(HWND parent, HWND browserWindow, GtkWidget* view) { (void)parent, (void)browserWindow, (void)view; }
  // The browser window's rectangle in its parent's client coordinates, and its visibility.
  virtual bool BrowserWindowBounds(HWND window, CefRect& bounds, bool& visible);

  // The display's file dialog: 1 chosen, 0 cancelled, -1 none can be shown (no display here).
  virtual int RunFileDialog(const FileDialogRequest& request, FileDialogResult& result) {
    (void)request, (void)result;
    return -1;
  }

  // The installed backend is not owned; null restores the standalone one.
  static void Install(CefWindowBackend* backend);
  static CefWindowBackend* Get();
};
