// The "BUTTON" class: push buttons, check boxes and radio buttons.
#include <cairo.h>

#include "platform/win32/CairoDC.h"
#include "platform/win32/ControlText.h"
#include "platform/win32/Controls.h"

namespace {

// Created at WM_NCCREATE and deleted at WM_NCDESTROY. The pointer sits at offset 0 of the window's
// extra bytes, so the class must be registered with room for a LONG_PTR.
struct ButtonState {
  // Belongs to whoever sent WM_SETFONT; the button never deletes it.
  HFONT font = nullptr;
  bool pressed = false;  // the mouse went down on it and is still over it
  // Set from button down to button up, even while the mouse is outside; pressed follows the mouse
  // in the meantime.
  bool tracking = false;
  WPARAM check = BST_UNCHECKED;
};

// Null before WM_NCCREATE and after WM_NCDESTROY, which is why the handlers check it.
ButtonState* StateOf(HWND hwnd) { return reinterpret_cast<ButtonState*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD TypeOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
bool IsCheckBox(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Takes at most 511 characters, as the buffer also holds the terminator.
std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[512];
  GetWindowTextW(hwnd, buffer, 512);
  return buffer;
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT r;
  GetClientRect(hwnd, &r);
  // With the mouse captured, positions left of or above the window are negative. The cast to short
  // restores the sign: 0xFFFB is -5, not 65531.
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// An automatic radio button checks itself and clears the others of its group (the siblings up to
// the next WS_GROUP).
void CheckRadio(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  for (HWND sibling = GetWindow(hwnd, GW_HWNDFIRST); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == hwnd || GetParent(sibling) != parent) continue;
    wchar_t name[16];
    // The class is checked before the type, because the same style bits mean something else in
    // other window classes.
    if (!GetClassNameW(sibling, name, 16) || std::wstring(name) != L"BUTTON") continue;
    if (TypeOf(sibling) == BS_AUTORADIOBUTTON) SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  // Comes after the others are cleared, so two buttons are not checked at once in between.
  SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// The check changes before the parent is told, so its WM_COMMAND handler reads the new value.
// Buttons without an automatic style only notify. That handler may destroy the button, so nothing
// touches the state after the message.
void Click(HWND hwnd) {
  const DWORD type = TypeOf(hwnd);
  if (type == BS_AUTOCHECKBOX)
    SendMessageW(hwnd, BM_SETCHECK, SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  if (type == BS_AUTORADIOBUTTON) CheckRadio(hwnd);
  const HWND parent = GetParent(hwnd);
  const WORD id = static_cast<WORD>(GetWindowLongPtrW(hwnd, GWLP_ID));
  if (parent) SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd, ButtonState& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  cairo_t* cr = CairoOfDC(dc);
  // BeginPaint and EndPaint run even without a drawing context, since the pair also marks the
  // window as painted.
  if (cr) {
    RECT r;
    GetClientRect(hwnd, &r);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const control_text::Colour text = enabled ? control_text::Colour{0, 0, 0} : control_text::Colour{0.55, 0.55, 0.55};
    const DWORD type = TypeOf(hwnd);
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    if (IsCheckBox(type) || IsRadio(type)) {
      // The 13-pixel box is centred vertically: a height of 21 gives top = 4. The half-pixel
      // offsets below put the one-pixel outline on pixel centres, which keeps it sharp.
      const double box = 13, top = (r.bottom - box) / 2.0;
      cairo_set_line_width(cr, 1);
      if (IsRadio(type)) cairo_arc(cr, 1 + box / 2, top + box / 2, box / 2 - 0.5, 0, 6.2832);
      else cairo_rectangle(cr, 1.5, top + 0.5, box - 1, box - 1);
      cairo_set_source_rgb(cr, 1, 1, 1);
      // Keeps the path so that the outline can be stroked along it.
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, text.r, text.g, text.b);
      cairo_stroke(cr);
      if (state.check == BST_CHECKED) {
        if (IsRadio(type)) {
          cairo_arc(cr, 1 + box / 2, top + box / 2, 3, 0, 6.2832);
          cairo_fill(cr);
        } else {
          cairo_set_line_width(cr, 2);
          cairo_move_to(cr, 4, top + 7);
          cairo_line_to(cr, 6.5, top + 10);
          cairo_line_to(cr, 11, top + 3.5);
          cairo_stroke(cr);
        }
      }
      // The label starts at 13 + 6 = 19 pixels, clear of the box.
      RECT label{static_cast<LONG>(box + 6), r.top, r.right, r.bottom};
      control_text::Draw(cr, TextOf(hwnd), state.font, label, 0, text);
    } else {
      const double shade = state.pressed ? 0.80 : 0.90;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, 1, 1, r.right - 2, r.bottom - 2);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1);
      cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
      cairo_rectangle(cr, 0.5, 0.5, r.right - 1, r.bottom - 1);
      cairo_stroke(cr);
      control_text::Draw(cr, TextOf(hwnd), state.font, r, 1, text);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* state = StateOf(hwnd);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ButtonState));
      break;
    case WM_NCDESTROY:
      delete state;
      // Cleared so that a later message finds null and not the deleted state.
      SetWindowLongPtrW(hwnd, 0, 0);
      break;
    case WM_PAINT:
      if (state) Paint(hwnd, *state);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done, because Paint fills the whole background itself.
      return 1;
    case WM_SETFONT:
      if (state) state->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    case BM_GETCHECK:
      return state ? static_cast<LRESULT>(state->check) : 0;
    case BM_SETCHECK:
      // Repaints only on a real change, so clearing a radio button that is already clear costs
      // nothing.
      if (state && state->check != wParam) {
        state->check = wParam;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      if (!state || !IsWindowEnabled(hwnd)) return 0;
      // Capture keeps the mouse messages coming when the pointer leaves the button, so the release
      // is seen wherever it happens.
      SetCapture(hwnd);
      state->tracking = state->pressed = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_MOUSEMOVE:
      // Acts only when the pointer crosses the edge, which avoids a repaint for each movement.
      if (state && state->tracking && state->pressed != Inside(hwnd, lParam)) {
        state->pressed = !state->pressed;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!state || !state->tracking) return 0;
      const bool clicked = Inside(hwnd, lParam);
      // The flags and the capture are released before Click, because the parent's handler may run
      // for long or destroy this window. A release outside the button cancels the click.
      state->tracking = state->pressed = false;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      if (clicked && IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
      // The default procedure stores the new text or enabled state first; the repaint then shows
      // it.
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC ButtonClassProc() { return ButtonProc; }
