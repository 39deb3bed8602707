// The seam for what the desktop offers beyond windows: the screen's pixels, pointer shapes and
// grabs, overlays above every other window, the clipboard's formats and the save dialog. The GTK
// display installs one; without it the clipboard lives in the process, there is no screen to copy,
// and no dialog is shown. All calls come on the thread that owns the windows involved (the main
// thread), except the clipboard, which any thread may reach through the clipboard functions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win32/wintypes.h"

struct _cairo_surface;

// One clipboard content: the text, named private formats (bytes) and a picture.
struct ClipboardContent {
  bool hasText = false;
  std::wstring text;
  std::map<std::wstring, std::string> named;
  bool hasImage = false;             // a picture is there (read or not)
  _cairo_surface* image = nullptr;  // ARGB32; whoever fills it passes one reference with it
};

struct SaveDialogRequest {
  HWND owner = nullptr;
  std::wstring title;
  std::wstring fileName;  // initial name, or a path whose folder is shown first
  std::wstring defaultExtension;  // without the dot
  // Pairs of description and patterns ("*.jpg;*.jpeg"), in order; the first is chosen at start.
  std::vector<std::pair<std::wstring, std::wstring>> filters;
  bool overwritePrompt = true;
};

class DesktopBackend {
 public:
  virtual ~DesktopBackend() = default;

  // A copy of area (screen pixels) as a new ARGB32 surface the caller owns; null when the screen
  // cannot be read.
  virtual _cairo_surface* CaptureScreen(const RECT& area) = 0;
  // The pointer's shape over our windows (a cursor from LoadCursorW); false when unknown.
  virtual bool SetPointerShape(HCURSOR cursor) = 0;
  // A top-level window as an overlay: no frame, above every window, placed and sized by the
  // program alone (override-redirect). Call before the window is first shown.
  virtual bool MakeOverlay(HWND window) = 0;
  // Pointer and keyboard go to window until released (the window must be shown).
  virtual bool GrabInput(HWND window) = 0;
  virtual void ReleaseInput(HWND window) = 0;

  // Files dragged from the desktop onto window are handed to DeliverFileDrop (DragDrop.h).
  virtual bool AcceptFileDrops(HWND window, bool accept) = 0;

  virtual bool PublishClipboard(const ClipboardContent& content) = 0;
  // The current content as far as the formats asked for go (text, the named formats, the picture).
  virtual bool ReadClipboard(ClipboardContent& content, bool wantImage) = 0;

  // 1 chosen (path set), 0 cancelled, -1 no dialog could be shown.
  virtual int RunSaveDialog(const SaveDialogRequest& request, std::wstring& path) = 0;
};

// The backend is owned by the caller (null restores the in-process clipboard and no screen).
void SetDesktopBackend(DesktopBackend* backend);
DesktopBackend* GetDesktopBackend();
