/*
 * Runs a modal dialog as a message loop of its own over a window built from a registered resource.
 * DialogBoxParamW copies the resource, makes the window and its controls, sends WM_INITDIALOG to
 * the dialog procedure and pumps messages until EndDialog marks the window as ended. Procedure,
 * result, end mark and font live in the window's extra bytes, so a dialog opened from another one
 * keeps its own state. IsDialogMessageW sees each message of the loop before it is translated and
 * dispatched.
 */
#include "platform/win32/DialogBox.h"

#include <map>
#include <mutex>

#include "platform/win32/Bitmap.h"
#include "platform/win32/Controls.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/errhandlingapi.h"

namespace {

constexpr wchar_t kClass[] = L"VekoDialog";
// Extra bytes: the dialog procedure, the result, "ended", the font.
constexpr int kProcSlot = 0;
constexpr int kResultSlot = sizeof(LONG_PTR);
constexpr int kEndedSlot = 2 * sizeof(LONG_PTR);
constexpr int kFontSlot = 3 * sizeof(LONG_PTR);

std::mutex g_lock;
std::map<WORD, DialogResources::Dialog>& Resources() {
  // Allocated once and never freed, so the map outlives every static object that might still use
  // it. Callers hold g_lock.
  static auto* resources = new std::map<WORD, DialogResources::Dialog>();
  return *resources;
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, kProcSlot));
  // The procedure slot is still zero while the window and its controls are made, so creation
  // messages get the default handling. Afterwards a nonzero answer means the procedure has dealt
  // with the message.
  if (proc && message != WM_NCCREATE && proc(hwnd, message, wParam, lParam)) return 0;
  if (message == WM_CLOSE) {
    // A dialog that does not take its close is ended as cancelled.
    EndDialog(hwnd, IDCANCEL);
    return 0;
  }
  if (message == WM_DESTROY)
    if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrW(hwnd, kFontSlot))) DeleteObject(font);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool IsOwnedBy(HWND hwnd, HWND dialog) { return hwnd == dialog || IsChild(dialog, hwnd); }

bool IsButton(HWND hwnd) {
  wchar_t name[16];
  return GetClassNameW(hwnd, name, 16) && std::wstring(name) == L"BUTTON";
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
  // Looks at direct children only; when two share an id, the first in z-order is returned.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrW(child, GWLP_ID) == id) return child;
  return nullptr;
}

// Only records the end; DialogBoxParamW destroys the window once its loop has seen the mark.
// Called during WM_INITDIALOG, it makes the loop stop before it fetches a message.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsWindow(dialog)) return FALSE;
  SetWindowLongPtrW(dialog, kResultSlot, result);
  SetWindowLongPtrW(dialog, kEndedSlot, 1);
  PostMessageW(dialog, WM_NULL, 0, 0);  // wakes the dialog's loop
  return TRUE;
}

INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
  DialogResources::Dialog resource;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // Resources are known by number only, so a template given by a string name counts as not
    // found.
    auto it = IS_INTRESOURCE(templateName)
                  ? Resources().find(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(templateName)))
                  : Resources().end();
    if (it == Resources().end()) {
      SetLastError(ERROR_NOT_FOUND);
      return -1;
    }
    // Copied so that the lock is free while messages run: a dialog procedure may open another
    // dialog, which takes the same non-recursive mutex.
    resource = it->second;
  }
  // Runs at the first dialog only. A failed registration is remembered too, and later calls then
  // return -1.
  static const bool registered = [] {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = DialogWindowProc;
    wc.cbWndExtra = 4 * sizeof(LONG_PTR);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return -1;
  RECT owner{};
  if (parent) GetWindowRect(parent, &owner);
  // Centres the dialog over its parent. A parent from 100 to 900 and a dialog 300 wide give 100 +
  // (800 - 300) / 2 = 350; a dialog wider than the parent starts at the parent's left edge.
  // Without a parent the rectangle is all zero, which gives 0.
  const int x = owner.left + std::max(0, static_cast<int>(owner.right - owner.left - resource.width) / 2);
  const int y = owner.top + std::max(0, static_cast<int>(owner.bottom - owner.top - resource.height) / 2);
  HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, kClass, resource.title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                x, y, resource.width, resource.height, parent, nullptr, nullptr, nullptr);
  if (!dialog) return -1;
  // One font serves all the controls; it is kept in the font slot so that WM_DESTROY can find it.
  // The negative height asks for a character height of 13 pixels.
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Sans");
  SetWindowLongPtrW(dialog, kFontSlot, reinterpret_cast<LONG_PTR>(font));
  for (const DialogResources::Control& c : resource.controls) {
    HWND control = CreateWindowExW(0, c.className.c_str(), c.text.c_str(), WS_CHILD | WS_VISIBLE | c.style, c.rect.left,
                                   c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  // Set only now, so that the first message the procedure gets is WM_INITDIALOG, with all the
  // controls in place.
  SetWindowLongPtrW(dialog, kProcSlot, reinterpret_cast<LONG_PTR>(dialogProc));
  const bool focusDefault = !dialogProc || dialogProc(dialog, WM_INITDIALOG, 0, initParam);
  // Remembered so that a parent which was disabled before, for instance by an outer dialog, is not
  // enabled when this one ends.
  const bool ownerWasEnabled = parent && IsWindowEnabled(parent);
  if (ownerWasEnabled) EnableWindow(parent, FALSE);
  ShowWindow(dialog, SW_SHOW);
  if (focusDefault)
    if (HWND first = GetWindow(dialog, GW_CHILD)) SetFocus(first);
  MSG msg;
  bool quit = false;
  while (IsWindow(dialog) && !GetWindowLongPtrW(dialog, kEndedSlot)) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    if (IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Read before the window is destroyed, as the slot goes with it. A window that was destroyed
  // without EndDialog counts as cancelled.
  const INT_PTR result = IsWindow(dialog) ? GetWindowLongPtrW(dialog, kResultSlot) : IDCANCEL;
  // Enabled before the dialog goes, so that the activation can return to the parent; a disabled
  // window cannot take it.
  if (ownerWasEnabled) EnableWindow(parent, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));  // the loop outside ends too
  return result;
}

// Keys of the dialog's controls: Tab to the next control, Enter the default button, Escape cancels.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !IsWindow(dialog) || !IsOwnedBy(msg->hwnd, dialog)) return FALSE;
  if (msg->message != WM_KEYDOWN) return FALSE;
  switch (msg->wParam) {
    case VK_TAB: {
      std::vector<HWND> stops;
      for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && IsWindowEnabled(child) && (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP))
          stops.push_back(child);
      // Tab is used up even when no control can take the focus.
      if (stops.empty()) return TRUE;
      size_t at = 0;
      for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == GetFocus()) at = i;
      const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      // Going back adds size - 1 instead of subtracting 1, which keeps the unsigned index from
      // wrapping below zero. With three stops, Shift+Tab at 0 gives (0 + 2) % 3 = 2, and Tab at 2
      // gives 0.
      SetFocus(stops[(at + (back ? stops.size() - 1 : 1)) % stops.size()]);
      return TRUE;
    }
    case VK_RETURN:
      if (IsButton(msg->hwnd)) SendMessageW(msg->hwnd, BM_CLICK, 0, 0);
      else PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case VK_ESCAPE:
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

namespace DialogResources {

bool Add(WORD id, Dialog dialog) {
  std::lock_guard<std::mutex> guard(g_lock);
  return Resources().emplace(id, std::move(dialog)).second;
}

}  // namespace DialogResources
