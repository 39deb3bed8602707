// The "EDIT" class: one line of text with a caret and a selection, scrolled to keep the caret in
// view. Typing comes as WM_CHAR (the display backend's input method commits text that way too).
#include <cairo.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/CairoDC.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/ControlText.h"
#include "platform/win32/Controls.h"
#include "platform/win32/GlobalMemory.h"

namespace {

// Pixels kept free left and right of the text. Painting, scrolling and mouse positions all use it
// and must agree.
constexpr int kPadding = 3;
constexpr size_t kDefaultLimit = 30000;

// Holds only the view of the text; the text itself is the window text. caret and anchor are
// character indexes from 0 to the length, and equal values mean no selection.
struct EditState {
  HFONT font = nullptr;
  size_t caret = 0;
  size_t anchor = 0;  // the selection runs from anchor to caret
  int scroll = 0;     // pixels of text left of the field
  bool focused = false;
  bool selecting = false;
  // Applies to what goes through ReplaceSelection; WM_SETTEXT is not cut to it.
  size_t limit = kDefaultLimit;
};

EditState* StateOf(HWND hwnd) { return reinterpret_cast<EditState*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

std::wstring TextOf(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  // One character more than the length, for the terminator that GetWindowTextW writes; the resize
  // below removes it.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// SendMessageW returns only after the parent has handled the code, so the parent may change this
// control before Notify comes back.
void Notify(HWND hwnd, WORD code) {
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongPtrW(hwnd, GWLP_ID)), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Scrolls just far enough to bring the caret into the field. In a 106-pixel field 100 are visible:
// a caret at 130 gives scroll 30, and moving it back to 20 gives scroll 20.
void KeepCaretVisible(HWND hwnd, EditState& state) {
  RECT r;
  GetClientRect(hwnd, &r);
  const int visible = std::max(1, static_cast<int>(r.right) - 2 * kPadding);
  const int x = control_text::Width(TextOf(hwnd), state.caret, state.font);
  if (x - state.scroll > visible) state.scroll = x - visible;
  if (x < state.scroll) state.scroll = x;
  if (state.scroll < 0) state.scroll = 0;
}

void Changed(HWND hwnd, EditState& state) {
  KeepCaretVisible(hwnd, state);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Typing, pasting, deleting and EM_REPLACESEL all change the text through here, so the limit, the
// caret and EN_CHANGE are handled in one place. An empty insert deletes the selection.
void ReplaceSelection(HWND hwnd, EditState& state, const std::wstring& insert) {
  std::wstring text = TextOf(hwnd);
  const size_t from = std::min(std::min(state.anchor, state.caret), text.size());
  const size_t to = std::min(std::max(state.anchor, state.caret), text.size());
  std::wstring piece = insert;
  // Room is the limit less what remains once the selection is gone. With limit 10, 9 characters
  // and 2 selected, 7 remain and 3 fit. The comparison comes first because the unsigned
  // subtraction would wrap when the text is already over the limit.
  const size_t room = state.limit > text.size() - (to - from) ? state.limit - (text.size() - (to - from)) : 0;
  if (piece.size() > room) piece.resize(room);
  // Nothing to insert and nothing to delete: the parent gets no EN_CHANGE.
  if (piece.empty() && from == to) return;
  text.replace(from, to - from, piece);
  // Goes straight to the default procedure, because this class's own WM_SETTEXT would reset the
  // caret and the scroll position.
  DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  state.caret = state.anchor = from + piece.size();
  Changed(hwnd, state);
  // Sent last, so a handler that queries the control finds text, caret and scroll in agreement.
  Notify(hwnd, EN_CHANGE);
}

std::wstring Selected(HWND hwnd, const EditState& state) {
  const std::wstring text = TextOf(hwnd);
  const size_t from = std::min(std::min(state.anchor, state.caret), text.size());
  const size_t to = std::min(std::max(state.anchor, state.caret), text.size());
  return text.substr(from, to - from);
}

void CopySelection(HWND hwnd, const EditState& state) {
  const std::wstring text = Selected(hwnd, state);
  // Without a selection the clipboard keeps its content.
  if (text.empty() || !OpenClipboard(hwnd)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (auto* out = static_cast<wchar_t*>(GlobalLock(memory))) {
    // The added 1 copies the terminating zero as well.
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

void Paste(HWND hwnd, EditState& state) {
  if (!OpenClipboard(hwnd)) return;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* in = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied now, because CloseClipboard frees the handle. The text goes in after the session
      // has ended, so the parent's EN_CHANGE handler does not run inside it.
      text = in;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // One line: a line break ends what is pasted.
  text = text.substr(0, text.find_first_of(L"\r\n"));
  ReplaceSelection(hwnd, state, text);
}

// With extend the anchor stays and the selection grows or shrinks; otherwise it collapses onto the
// caret. Positions past the end are cut to the length, so callers may pass caret + 1.
void MoveCaret(HWND hwnd, EditState& state, size_t to, bool extend) {
  state.caret = std::min(to, TextOf(hwnd).size());
  if (!extend) state.anchor = state.caret;
  Changed(hwnd, state);
}

// Paints from back to front: face, selection, text, caret, border. The selection must come before
// the text, or it would cover it.
void Paint(HWND hwnd, const EditState& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  cairo_t* cr = CairoOfDC(dc);
  if (cr) {
    RECT r;
    GetClientRect(hwnd, &r);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const double face = enabled && !(StyleOf(hwnd) & ES_READONLY) ? 1.0 : 0.94;
    cairo_set_source_rgb(cr, face, face, face);
    cairo_paint(cr);
    const std::wstring text = TextOf(hwnd);
    RECT inner{kPadding, 0, r.right - kPadding, r.bottom};
    if (state.focused && state.anchor != state.caret) {
      // The left edge is the width of the text before the selection less the scrolled part, so a
      // selection that begins left of the field gives a negative value.
      const int a = control_text::Width(text, std::min(state.anchor, state.caret), state.font) - state.scroll;
      const int b = control_text::Width(text, std::max(state.anchor, state.caret), state.font) - state.scroll;
      cairo_set_source_rgb(cr, 0.70, 0.82, 1.0);
      cairo_rectangle(cr, kPadding + a, 2, b - a, r.bottom - 4);
      cairo_fill(cr);
    }
    const control_text::Colour colour = enabled ? control_text::Colour{0, 0, 0} : control_text::Colour{0.5, 0.5, 0.5};
    control_text::Draw(cr, text, state.font, inner, 0, colour, -state.scroll);
    // The caret is a one-pixel bar at the width of the text before it, drawn only with the focus
    // and while enabled.
    if (state.focused && enabled) {
      const int x = kPadding + control_text::Width(text, state.caret, state.font) - state.scroll;
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_rectangle(cr, x, 3, 1, r.bottom - 6);
      cairo_fill(cr);
    }
    if (StyleOf(hwnd) & WS_BORDER) {
      cairo_set_line_width(cr, 1);
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      cairo_rectangle(cr, 0.5, 0.5, r.right - 1, r.bottom - 1);
      cairo_stroke(cr);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT OnKeyDown(HWND hwnd, EditState& state, WPARAM key) {
  // The high bit of GetKeyState tells that the key is down.
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const size_t length = TextOf(hwnd).size();
  switch (key) {
    // At 0 the unsigned index must not be decremented: it would wrap and be cut to the end of the
    // text.
    case VK_LEFT: MoveCaret(hwnd, state, state.caret > 0 ? state.caret - 1 : 0, shift); break;
    case VK_RIGHT: MoveCaret(hwnd, state, state.caret + 1, shift); break;
    case VK_HOME: MoveCaret(hwnd, state, 0, shift); break;
    case VK_END: MoveCaret(hwnd, state, length, shift); break;
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) break;
      // Without a selection the next character is selected and then removed: in "abcd" with the
      // caret at 2, the anchor becomes 3 and "c" goes. At the end nothing is selected and
      // ReplaceSelection returns early.
      if (state.anchor == state.caret && state.caret < length) state.anchor = state.caret + 1;
      ReplaceSelection(hwnd, state, L"");
      break;
    default: break;
  }
  return 0;
}

LRESULT OnChar(HWND hwnd, EditState& state, wchar_t c) {
  const bool readOnly = (StyleOf(hwnd) & ES_READONLY) != 0;
  switch (c) {
    case 0x01:  // Ctrl+A
      state.anchor = 0;
      // Extending from anchor 0 to the end selects the whole text.
      MoveCaret(hwnd, state, TextOf(hwnd).size(), true);
      return 0;
    case 0x03: CopySelection(hwnd, state); return 0;  // Ctrl+C
    case 0x16:                                           // Ctrl+V
      if (!readOnly) Paste(hwnd, state);
      return 0;
    case 0x18:  // Ctrl+X
      CopySelection(hwnd, state);
      // In a read-only field Ctrl+X therefore only copies.
      if (!readOnly) ReplaceSelection(hwnd, state, L"");
      return 0;
    case 0x08:  // Backspace
      if (readOnly) return 0;
      // Selects the character before the caret: in "abc" with the caret at 2, the anchor becomes
      // 1, "b" goes and the caret ends at 1.
      if (state.anchor == state.caret && state.caret > 0) state.anchor = state.caret - 1;
      ReplaceSelection(hwnd, state, L"");
      return 0;
    default:
      // Drops the remaining control characters, Tab and Enter among them, so they do not end up in
      // the line.
      if (c < 0x20 || c == 0x7F || readOnly) return 0;
      ReplaceSelection(hwnd, state, std::wstring(1, c));
      return 0;
  }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* state = StateOf(hwnd);
  // Messages can arrive before WM_NCCREATE or after the state is gone. They take the default path
  // here, so the cases below can use state without a check.
  if (!state && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new EditState));
      break;
    case WM_NCDESTROY:
      delete state;
      SetWindowLongPtrW(hwnd, 0, 0);
      break;
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      Changed(hwnd, *state);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      // The old indexes may lie beyond the new text, so caret, selection and scroll start over.
      // The parent gets no EN_CHANGE for this.
      state->caret = state->anchor = 0;
      state->scroll = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_LBUTTONDOWN: {
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      // Turns the window position into a position in the text: a click at 23 with scroll 40 gives
      // 23 - 3 + 40 = 60. The cast to short keeps positions left of the window negative.
      const int x = static_cast<short>(LOWORD(lParam)) - kPadding + state->scroll;
      MoveCaret(hwnd, *state, control_text::IndexAt(TextOf(hwnd), x, state->font), (wParam & MK_SHIFT) != 0);
      state->selecting = true;
      // Keeps the movements coming when the mouse is dragged out of the field, so the selection
      // can go on and its end is seen.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      // The button state is checked too, so a selection does not go on growing if the button is no
      // longer down.
      if (state->selecting && (wParam & MK_LBUTTON)) {
        const int x = static_cast<short>(LOWORD(lParam)) - kPadding + state->scroll;
        MoveCaret(hwnd, *state, control_text::IndexAt(TextOf(hwnd), x, state->font), true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state->selecting) {
        state->selecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN: return OnKeyDown(hwnd, *state, wParam);
    case WM_CHAR: return OnChar(hwnd, *state, static_cast<wchar_t>(wParam));
    case EM_GETSEL: {
      const DWORD from = static_cast<DWORD>(std::min(state->anchor, state->caret));
      const DWORD to = static_cast<DWORD>(std::max(state->anchor, state->caret));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = from;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = to;
      // The result has 16 bits for each end; the full values go through the two pointers, either
      // of which may be null.
      return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(from), static_cast<WORD>(to)));
    }
    case EM_SETSEL: {
      const size_t length = TextOf(hwnd).size();
      // Read as signed, because a negative value stands for the end of the text: 0 and -1 on
      // "abcd" give anchor 0 and caret 4, the whole text.
      const auto from = static_cast<intptr_t>(wParam), to = static_cast<intptr_t>(lParam);
      state->anchor = from < 0 ? length : std::min(static_cast<size_t>(from), length);
      state->caret = to < 0 ? length : std::min(static_cast<size_t>(to), length);
      Changed(hwnd, *state);
      return 0;
    }
    case EM_REPLACESEL:
      // A null text counts as empty and deletes the selection. ES_READONLY is not consulted, as it
      // bars only the user's input.
      ReplaceSelection(hwnd, *state, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      return 0;
    case EM_LINELENGTH: return static_cast<LRESULT>(TextOf(hwnd).size());
    // As on Windows: the first WORD of the buffer holds its size in characters; the line is
    // copied without a terminating zero and its length returned.
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      if (!buffer || wParam != 0) return 0;
      // Must be read before the copy, which overwrites it with the first character.
      const size_t room = *reinterpret_cast<const WORD*>(buffer);
      const std::wstring text = TextOf(hwnd);
      const size_t n = std::min(room, text.size());
      std::wmemcpy(buffer, text.c_str(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_LIMITTEXT:
      // 0 restores the default. Text already longer than the new limit stays as it is.
      state->limit = wParam ? static_cast<size_t>(wParam) : kDefaultLimit;
      return 0;
    case EM_SETREADONLY: {
      const DWORD style = StyleOf(hwnd);
      // The style bit is the only place where the read-only state is kept; painting and input read
      // it from there.
      SetWindowLongPtrW(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case WM_GETDLGCODE: return 0x0001 | 0x0002 | 0x0004 | 0x0080;  // arrows, tabs, all keys, chars
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC EditClassProc() { return EditProc; }
