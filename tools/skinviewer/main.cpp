// skinviewer: opens one layout of the skin in a window, to look at it.
//   skinviewer <layout.xml> [--folder <skin folder>] [--screenshot <file.png> [--after <ms>]]
// Without --folder the layout comes from the skin archive of the program folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dui/UIlib.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "tools/skinviewer/SkinViewerWindow.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: skinviewer <layout.xml> [--folder <skin folder>] [--screenshot <file.png> [--after <ms>]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  CDuiString layout = CDuiString::FromUtf8(argv[1]);
  CDuiString folder;
  std::string screenshot;
  int afterMs = 500;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      std::string f = argv[++i];
      if (f.back() != '/') f += '/';
      folder = CDuiString::FromUtf8(f.c_str());
    } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (!std::strcmp(argv[i], "--after") && i + 1 < argc) {
      afterMs = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (!GtkDisplay::Install()) {
    std::fprintf(stderr, "skinviewer: no X display\n");
    return 1;
  }
  SkinViewerWindow window(layout, folder);
  const CDuiString title = L"skinviewer - " + layout;
  if (!window.Create(nullptr, title, WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                     0)) {
    std::fprintf(stderr, "skinviewer: %s could not be shown\n", argv[1]);
    return 1;
  }
  window.CenterWindow();
  window.ShowWindow(true, true);
  if (!screenshot.empty()) {
    // The window's own painting, saved once it has been on screen for a while; then the viewer ends.
    static std::string path = screenshot;
    static CPaintManagerUI* manager = &window.GetPaintManager();
    ::SetTimer(window.GetHWND(), 1, static_cast<UINT>(afterMs), [](HWND hwnd, UINT, UINT_PTR, DWORD) {
      ::KillTimer(hwnd, 1);
      if (!manager->SaveToPng(CDuiString::FromUtf8(path.c_str()))) std::fprintf(stderr, "skinviewer: %s not written\n", path.c_str());
      ::DestroyWindow(hwnd);
    });
  }
  CPaintManagerUI::MessageLoop();
  CPaintManagerUI::Term();
  return 0;
}
