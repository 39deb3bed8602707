// The "STATIC" class: a line of text on the dialog's face.
#include <cairo.h>

#include "platform/win32/CairoDC.h"
#include "platform/win32/ControlText.h"
#include "platform/win32/Controls.h"

namespace {

// The font handle sits at offset 0 of the window's extra bytes, which the class must therefore
// reserve; WM_SETFONT writes that slot, WM_GETFONT and the paint read it.
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      SetWindowLongPtrW(hwnd, 0, static_cast<LONG_PTR>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return GetWindowLongPtrW(hwnd, 0);
    // Claims the background as erased, since WM_PAINT fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (cairo_t* cr = CairoOfDC(dc)) {
        RECT r;
        GetClientRect(hwnd, &r);
        cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
        cairo_paint(cr);
        wchar_t text[512];
        GetWindowTextW(hwnd, text, 512);
        // The low two style bits choose the alignment: 1 centres, 2 goes right, and 0 or 3 end up
        // left.
        const DWORD align = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & 0x3;
        control_text::Draw(cr, text, reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, 0)), r,
                           align == SS_CENTER ? 1 : align == SS_RIGHT ? 2 : 0, control_text::Colour{0, 0, 0});
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      // The default handling runs first, so the repaint requested below reads the text after the
      // change.
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC StaticClassProc() { return StaticProc; }
