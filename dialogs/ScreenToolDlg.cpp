/*
 * Runs a full-screen overlay for picking a rectangle out of a frozen picture of the screen. The
 * constructor measures and captures the screen before the tool's window exists, so the picture
 * cannot contain the tool. Mouse messages go to the selection model or to the toolbar buttons, and
 * changes ask for a repaint that rebuilds the whole view from the frozen picture. Painting also
 * stores the button rectangles that presses and hovering are tested against. Closing gives the
 * grabbed input back before the base class handles the cancel.
 */
#include "dialogs/ScreenToolDlg.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Log.h"
#include "platform/dui/CRenderEngine.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/CairoDC.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/DesktopBackend.h"
#include "platform/win32/libloaderapi.h"

namespace {

constexpr DWORD kFrameColour = 0xFFFF0000;
constexpr DWORD kLabelColour = 0xFFFFFFFF;
constexpr int kLabelFont = 0;

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The macros extract signed values, so a pointer left of or above the window stays negative; a
// plain low word would turn -1 into 65535.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The static initialiser runs on the first call only, so further tools reuse the template already
// registered.
void RegisterToolTemplate() {
  // No controls and no caption: a visible pop-up without border that shows a taskbar button.
  static const bool done = [] {
    RegisterDialogTemplate(ScreenToolDlg::kTemplate, DialogTemplate{WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, 319, 200});
    return true;
  }();
  (void)done;
}

// data carries the address of the caller's vector, and returning TRUE asks for the next display.
BOOL CountDisplay(HMONITOR, HDC, LPRECT rect, LPARAM data) {
  auto* sizes = reinterpret_cast<std::vector<SIZE>*>(data);
  sizes->push_back(SIZE{rect->right - rect->left, rect->bottom - rect->top});
  return TRUE;
}

void LogSize(int width, int height) {
  wchar_t line[64];
  std::swprintf(line, 64, L"width:%d,height:%d", width, height);
  WriteLog(line, 1);
}

}  // namespace

ScreenToolDlg::ScreenToolDlg(int toolbarPicture, std::vector<ToolButtonSpec> buttons, bool logDisplays)
    : m_toolbarPicture(toolbarPicture), m_buttonSpecs(std::move(buttons)) {
  RegisterToolTemplate();
  // A picture that does not load is simply not drawn.
  const HMODULE self = GetModuleHandleW(nullptr);
  m_shade.LoadPng(self, MAKEINTRESOURCEW(kShadePicture));
  m_handle.LoadPng(self, MAKEINTRESOURCEW(kHandlePicture));
  m_toolbar.LoadPng(self, MAKEINTRESOURCEW(m_toolbarPicture));
  // Has to come before the next two steps: the selection's bounds and the captured area are both
  // taken from m_screen, which is 0 x 0 until now.
  MeasureScreen(logDisplays);
  m_selection = ScreenSelection(m_screen);
  m_background = CaptureRegion(RECT{0, 0, m_screen.cx, m_screen.cy}, false);
  m_fonts.AddFont(kLabelFont, L"宋体", 14, false, false, false, true);
}

ScreenToolDlg::~ScreenToolDlg() {
  // The window goes before its bitmaps, so that no paint can reach a deleted one.
  DestroyWindow();
  if (m_canvas) DeleteObject(m_canvas);
  if (m_background) DeleteObject(m_background);
}

void ScreenToolDlg::MeasureScreen(bool logDisplays) {
  std::vector<SIZE> displays;
  EnumDisplayMonitors(nullptr, nullptr, CountDisplay, reinterpret_cast<LPARAM>(&displays));
  // The tool covers the X root: the one rectangle that holds every display, however they are
  // arranged (a sum of widths would miss displays placed above or below each other).
  m_screen = SIZE{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  if (!logDisplays) return;
  for (const SIZE& d : displays) LogSize(d.cx, d.cy);
  LogSize(m_screen.cx, m_screen.cy);
}

BOOL ScreenToolDlg::Create(UINT templateId, HWND parent) {
  if (!m_background) {
    WriteLog(L"ScreenToolDlg::Create: the screen could not be captured, the tool stays closed", 1);
    return FALSE;
  }
  return CDialogEx::Create(templateId, parent);
}

HBITMAP ScreenToolDlg::CaptureRegion(const RECT& rect, bool toClipboard) {
  if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return nullptr;
  const RECT area{std::max<LONG>(0, rect.left), std::max<LONG>(0, rect.top), std::min<LONG>(m_screen.cx, rect.right),
                  std::min<LONG>(m_screen.cy, rect.bottom)};
  // Clamping inverts a rectangle that lies wholly off the screen: on a screen 1920 wide, 2000 to
  // 2100 becomes 2000 to 1920.
  if (area.right <= area.left || area.bottom <= area.top) return nullptr;
  // The screen's own pixels: the tool's shade, frame and buttons are never part of a copy.
  HBITMAP bitmap = toClipboard ? CopyBitmapArea(m_background, area) : CopyScreenArea(area);
  if (!bitmap || !toClipboard) return bitmap;
  if (!OpenClipboard(m_hWnd)) {
    WriteLog(L"ScreenToolDlg::CaptureRegion: the clipboard is busy, nothing copied", 1);
    DeleteObject(bitmap);
    return nullptr;
  }
  EmptyClipboard();
  // Deleted here only when the call fails. After a success the handle belongs to the clipboard,
  // and deleting it would destroy the copy.
  if (!SetClipboardData(CF_BITMAP, bitmap)) DeleteObject(bitmap);
  CloseClipboard();
  return nullptr;
}

BOOL ScreenToolDlg::OnInitDialog() {
  if (DesktopBackend* desktop = GetDesktopBackend()) desktop->MakeOverlay(m_hWnd);
  // Indexed by hit area: entry 0 is unused, opposite handles share an arrow, and entry 9 is the
  // move cursor.
  const LPCWSTR shapes[10] = {nullptr,     IDC_SIZENWSE, IDC_SIZENS,  IDC_SIZENESW, IDC_SIZEWE,
                              IDC_SIZEWE,  IDC_SIZENESW, IDC_SIZENS,  IDC_SIZENWSE, IDC_SIZEALL};
  for (int kind = 1; kind <= 9; ++kind) m_handleCursors[static_cast<size_t>(kind)] = LoadCursorW(nullptr, shapes[kind]);
  m_cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kCursor));
  m_canvas = CreateBitmap32(m_screen.cx, m_screen.cy);
  SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, m_screen.cx, m_screen.cy, SWP_SHOWWINDOW);
  SetActiveWindow(m_hWnd);
  SetFocus(m_hWnd);
  // Taken after the window is shown and has the focus; X refuses a pointer grab for a window that
  // is not viewable.
  if (DesktopBackend* desktop = GetDesktopBackend()) desktop->GrabInput(m_hWnd);
  return TRUE;
}

void ScreenToolDlg::CloseTool() {
  // The send returns once WM_CLOSE is handled, but the cancel command is posted, so callers carry
  // on before OnCancel has run.
  if (m_hWnd) SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void ScreenToolDlg::OnCancel() {
  // The grab must end before the window hides, or the pointer and keyboard would stay tied to a
  // window nobody can see.
  if (DesktopBackend* desktop = GetDesktopBackend()) desktop->ReleaseInput(m_hWnd);
  CDialogEx::OnCancel();
}

// ---- Painting -----------------------------------------------------------------------------------

void ScreenToolDlg::Redraw() {
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ScreenToolDlg::Shade(HDC dc, const RECT& a) {
  // Empty strips are normal, such as the one above a selection whose top is 0.
  if (a.right > a.left && a.bottom > a.top)
    m_shade.DrawPart(dc, a.left, a.top, a.right - a.left, a.bottom - a.top, 0, 0, 8, 8);
}

int ScreenToolDlg::MonitorBottomOf(const RECT& selection) const {
  // The buttons stay on the monitor that shows the selection, not only the primary one.
  MONITORINFO info;
  if (GetMonitorInfoW(MonitorFromRect(&selection, MONITOR_DEFAULTTONEAREST), &info)) return info.rcMonitor.bottom;
  return GetSystemMetrics(SM_CYSCREEN);
}

void ScreenToolDlg::DrawLabel(HDC dc, const RECT& s) {
  RECT band = ScreenToolLayout::LabelBand(s);
  Shade(dc, band);
  const std::wstring text = ScreenToolLayout::SizeLabel(s);
  CRenderEngine::DrawText(CairoOfDC(dc), &m_fonts, band, text.c_str(), kLabelColour, kLabelFont,
                          DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void ScreenToolDlg::DrawButtons(HDC dc, const RECT& s) {
  // Stored as well as drawn, because HoverAt and OnLeftDown test against these places. They
  // therefore match the selection as last painted.
  m_buttons = ScreenToolLayout::Buttons(s, m_buttonSpecs, MonitorBottomOf(s));
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const ToolButtonSpec& spec = m_buttonSpecs[i];
    const RECT& r = m_buttons[i].draw;
    const int row = m_hover == spec.hover ? spec.hoverRow : 0;
    m_toolbar.DrawPart(dc, r.left, r.top, spec.width, spec.height, spec.sourceX, row, spec.width, spec.height);
  }
}

void ScreenToolDlg::Compose(HDC dc) {
  HDC frozen = CreateBitmapDC(m_background);
  BitBlt(dc, 0, 0, m_screen.cx, m_screen.cy, frozen, 0, 0, SRCCOPY);
  DeleteDC(frozen);
  if (m_selection.Empty()) {
    // The old places go together with the buttons; otherwise hovering could still find a button
    // that is no longer drawn.
    m_buttons.clear();
    Shade(dc, RECT{0, 0, m_screen.cx, m_screen.cy});
    return;
  }
  const RECT s = m_selection.Normalised();
  // Four strips surround the selection without overlapping, so no pixel is shaded twice. For 100
  // to 300 across and 50 to 200 down on 1920 x 1080, they are rows 0 to 50 and 200 to 1080 at full
  // width, then columns 0 to 100 and 300 to 1920 between them.
  Shade(dc, RECT{0, 0, m_screen.cx, s.top});
  Shade(dc, RECT{0, s.bottom, m_screen.cx, m_screen.cy});
  Shade(dc, RECT{0, s.top, s.left, s.bottom});
  Shade(dc, RECT{s.right, s.top, m_screen.cx, s.bottom});
  CRenderEngine::DrawRect(CairoOfDC(dc), s, 1, kFrameColour);
  DrawLabel(dc, s);
  DrawButtons(dc, s);
  // Drawn last, so that the handles lie on top of the frame.
  for (const RECT& h : m_selection.Handles()) m_handle.DrawAt(dc, h.left, h.top);
}

void ScreenToolDlg::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc && m_canvas) {
    HDC canvas = CreateBitmapDC(m_canvas);
    Compose(canvas);
    BitBlt(dc, 0, 0, m_screen.cx, m_screen.cy, canvas, 0, 0, SRCCOPY);
    DeleteDC(canvas);
  }
  // Runs even when nothing was drawn, since BeginPaint has to be paired with it.
  EndPaint(m_hWnd, &ps);
}

// ---- Mouse and keys -----------------------------------------------------------------------------

int ScreenToolDlg::HoverAt(POINT pt) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (Inside(m_buttons[i].hit, pt)) return m_buttonSpecs[i].hover;
  return 0;
}

void ScreenToolDlg::OnLeftDown(POINT pt) {
  if (!m_selection.Done()) {
    m_selection.Press(pt);
    Redraw();
    return;
  }
  // Buttons are tested before the selection because they may lie inside its top edge, where the
  // press would otherwise start a move.
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (Inside(m_buttons[i].hit, pt)) {
      OnToolButton(i);
      return;
    }
  }
  const int kind = m_selection.Press(pt);
  if (kind > 0) SetCursor(m_handleCursors[static_cast<size_t>(kind)]);
}

void ScreenToolDlg::OnMouseMove(POINT pt) {
  if (m_selection.DragState() == ScreenSelection::Drag::Handle) SetCursor(m_handleCursors[static_cast<size_t>(m_selection.DragKind())]);
  // While a drag runs the hover look is left alone; it is worked out again on the first move after
  // the release.
  if (m_selection.DragState() != ScreenSelection::Drag::None) {
    if (m_selection.Move(pt)) Redraw();
    return;
  }
  if (!m_selection.Done()) return;
  if (const int area = m_selection.HitArea(pt)) SetCursor(m_handleCursors[static_cast<size_t>(area)]);
  const int hover = HoverAt(pt);
  // Repainting composes the whole screen, so it is asked for only when the hover state differs.
  if (hover != m_hover) {
    m_hover = hover;
    Redraw();
  }
}

void ScreenToolDlg::OnLeftUp(POINT pt) {
  if (!m_selection.Release(pt)) {
    Redraw();
    return;
  }
  Redraw();
  if (Inside(m_selection.Normalised(), pt)) SetCursor(m_handleCursors[ScreenSelection::kMove]);
}

void ScreenToolDlg::OnDoubleClick(POINT pt) {
  if (m_selection.Empty() || !Inside(m_selection.Normalised(), pt)) return;
  // The result needs no deleting: with toClipboard the function returns null on every path.
  CaptureRegion(m_selection.Normalised(), true);
  CloseTool();
}

LRESULT ScreenToolDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Claims the background as erased. Paint covers the whole window, and erasing first would only
    // add flicker.
    case WM_ERASEBKGND: return 1;
    // Sets the tool's own cursor; the mouse move that follows replaces it over a handle or the
    // selection.
    case WM_SETCURSOR: SetCursor(m_cursor); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(PointOf(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLeftDown(PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnLeftUp(PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(PointOf(lParam)); return 0;
    case WM_RBUTTONDOWN: CloseTool(); return 0;
    case WM_KEYDOWN:
      // Enter and Space end the tool just as Escape does, with nothing copied.
      if (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_SPACE) CloseTool();
      return 0;
    default: return CDialogEx::WindowProc(message, wParam, lParam);
  }
}
