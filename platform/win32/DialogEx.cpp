/*
 * Binds a window to its CDialogEx object: the object's address sits in GWLP_USERDATA, and the
 * static Proc passes messages on to the virtual WindowProc. Create copies a registered template,
 * makes the window, binds it and runs OnInitDialog before the window is shown. Messages are passed
 * on only while the stored address and m_hWnd agree; DestroyWindow clears both before the window
 * goes. The templates are shared by all dialogs and guarded by a mutex.
 */
#include "platform/win32/DialogEx.h"

#include <map>
#include <mutex>

namespace {

constexpr const wchar_t* kDialogClass = L"#32770";

struct Templates {
  std::mutex lock;
  std::map<UINT, DialogTemplate> byId;
};

Templates& TheTemplates() {
  static Templates templates;
  return templates;
}

bool FindTemplate(UINT id, DialogTemplate& out) {
  Templates& t = TheTemplates();
  std::lock_guard guard(t.lock);
  auto it = t.byId.find(id);
  if (it == t.byId.end()) return false;
  out = it->second;
  return true;
}

// MS Shell Dlg of 9 points: a dialog unit is a quarter of the average character width across and
// an eighth of its height down.
int UnitsToPixelsX(int units) { return units * 7 / 4; }
// Integer division drops the fraction: 50 units down give 750 / 8 = 93 pixels.
int UnitsToPixelsY(int units) { return units * 15 / 8; }

const wchar_t* DialogClass() {
  static const wchar_t* name = [] {
    WNDCLASSEXW wc;
    wc.style = CS_DBLCLKS;
    // Create replaces this procedure once the object is bound, so messages sent during creation
    // never reach WindowProc.
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kDialogClass;
    RegisterClassExW(&wc);
    return kDialogClass;
  }();
  return name;
}

}  // namespace

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate) {
  Templates& t = TheTemplates();
  std::lock_guard guard(t.lock);
  t.byId[id] = dialogTemplate;
}

CDialogEx::~CDialogEx() { DestroyWindow(); }

BOOL CDialogEx::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  const HWND hwnd = m_hWnd;
  // This also keeps the WM_DESTROY of the call below from WindowProc, so a derived class cannot
  // clean up there.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);  // no message reaches the object being destroyed
  m_hWnd = nullptr;
  return ::DestroyWindow(hwnd);
}

BOOL CDialogEx::Create(UINT templateId, HWND parent) {
  DialogTemplate tpl;
  // An object holds one window at a time; a second Create fails until DestroyWindow has run.
  if (m_hWnd || !FindTemplate(templateId, tpl)) return FALSE;
  const HWND hwnd = CreateWindowExW(tpl.exStyle, DialogClass(), L"", tpl.style & ~WS_VISIBLE, 0, 0,
                                    UnitsToPixelsX(tpl.width), UnitsToPixelsY(tpl.height), parent, nullptr, nullptr,
                                    nullptr);
  if (!hwnd) return FALSE;
  // Handle and user data are set before the procedure is switched, since Proc needs both to find
  // the object.
  m_hWnd = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CDialogEx::Proc));
  if (!OnInitDialog()) {
    DestroyWindow();
    return FALSE;
  }
  // OnInitDialog may have destroyed the window or shown it already.
  if ((tpl.style & WS_VISIBLE) && m_hWnd && !IsWindowVisible(m_hWnd)) ShowWindow(m_hWnd, SW_SHOW);
  return TRUE;
}

void CDialogEx::EndDialog(int result) {
  m_result = result;
  if (m_hWnd) ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT CDialogEx::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CDialogEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The dialog manager turns a close into the cancel command, delivered later.
      PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return 0;
    case WM_COMMAND:
      // Only the low word, the command's id, is compared; the notification code in the high word
      // plays no part.
      if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return 0;
      }
      if (LOWORD(wParam) == IDOK) {
        OnOK();
        return 0;
      }
      break;
    default: break;
  }
  return Default(message, wParam, lParam);
}

LRESULT CALLBACK CDialogEx::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CDialogEx*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || self->m_hWnd != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->WindowProc(message, wParam, lParam);
}
