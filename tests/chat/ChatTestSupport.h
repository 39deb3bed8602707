// Helpers of the chat tests: the chat image component registered, pictures drawn on disk, a chat
// rich edit without a window, a window that records WM_NOTIFY.
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dui/UIlib.h"
#include "platform/win32/combaseapi.h"
#include "platform/win32/Utf8.h"

namespace chattest {

inline void RegisterImageComponent() {
  static const bool done = [] {
    const std::wstring path = Utf8::ToWide(VEKO_TEST_PROGRAM_DIR) + L"ImageOleCtrl.so";
    return SUCCEEDED(CoRegisterInprocServer(path.c_str()));
  }();
  (void)done;
}

// A scratch folder removed with the object.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char name[] = "/tmp/chattestXXXXXX";
    path = mkdtemp(name);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::wstring File(const std::string& name) const { return Utf8::ToWide((path / name).string()); }
};

// A PNG of width x height filled with one opaque colour (0xRRGGBB).
inline std::wstring DrawPng(const TempFolder& folder, const std::string& name, int width, int height,
                            unsigned rgb = 0x3366CC) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  const std::string file = (folder.path / name).string();
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
  return Utf8::ToWide(file);
}

struct ChatEdit {
  CPaintManagerUI pm;
  CRichEditUI* edit = nullptr;
  explicit ChatEdit(int width = 300, int height = 400) {
    RegisterImageComponent();
    pm.Init(nullptr);
    CDialogBuilder builder;
    pm.AttachDialog(builder.Create(L"<VerticalLayout><RichEdit name='rich' vscrollbar='true'/></VerticalLayout>",
                                   nullptr, nullptr, &pm));
    pm.SetClientSize(width, height);
    pm.UpdateLayout();
    edit = static_cast<CRichEditUI*>(pm.FindControl(L"rich"));
  }
  ITextServices* Services() const { return edit->GetTextServices(); }
  ITextHost* Host() const { return edit->GetTextHost(); }
  void Paint() {
    const SIZE size = pm.GetClientSize();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    cairo_t* cr = cairo_create(s);
    pm.PaintTo(cr, RECT{0, 0, size.cx, size.cy});
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

}  // namespace chattest
