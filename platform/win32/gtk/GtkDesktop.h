// The desktop backend over GTK and X11: the X root's pixels, pointer shapes, override-redirect
// overlays with the pointer and keyboard grabbed, files dropped from other programs, the system
// clipboard and the save dialog. Installed by GtkDisplay; everything but the clipboard works on the
// GTK thread only (elsewhere a call fails), the clipboard reaches X from the GTK thread only.
#pragma once

#include <map>
#include <memory>

#include "platform/win32/DesktopBackend.h"

class GtkDisplay;
class GtkClipboardBridge;
class GtkFileDrops;
typedef struct _GtkWidget GtkWidget;

class GtkDesktop : public DesktopBackend {
 public:
  explicit GtkDesktop(GtkDisplay& display);
  ~GtkDesktop() override;

  _cairo_surface* CaptureScreen(const RECT& area) override;
  bool SetPointerShape(HCURSOR cursor) override;
  bool MakeOverlay(HWND window) override;
  bool GrabInput(HWND window) override;
  void ReleaseInput(HWND window) override;
  bool AcceptFileDrops(HWND window, bool accept) override;
  bool PublishClipboard(const ClipboardContent& content) override;
  bool ReadClipboard(ClipboardContent& content, bool wantImage) override;
  int RunSaveDialog(const SaveDialogRequest& request, std::wstring& path) override;

  // The window holding the grab, or null.
  HWND GrabWindow() const { return grabbed_; }

 private:
  bool OnGtkThread() const;
  bool GrabNow(HWND window);
  static void OnGrabWindowMapped(GtkWidget*, void* self);

  GtkDisplay& display_;
  std::unique_ptr<GtkClipboardBridge> clipboard_;
  std::unique_ptr<GtkFileDrops> drops_;
  HWND grabbed_ = nullptr;
  HWND grabPending_ = nullptr;  // shown but not yet mapped: grabbed when it is
  unsigned long grabMapHandler_ = 0;
  GtkWidget* grabMapWidget_ = nullptr;
};
