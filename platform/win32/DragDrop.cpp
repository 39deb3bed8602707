/*
 * Keeps at most one drop target per window in a table guarded by a mutex, and holds a reference to
 * each. Registering and revoking also switch file drops on or off at the backend, if one is
 * installed. Drop, Release and the backend are called outside the lock, so they may come back into
 * these functions without a deadlock.
 */
#include "platform/win32/DragDrop.h"

#include <map>
#include <mutex>

#include "platform/win32/DesktopBackend.h"
#include "platform/win32/winuser.h"

namespace {

struct Targets {
  std::mutex lock;
  std::map<HWND, IDropTarget*> byWindow;
};

Targets& TheTargets() {
  static Targets targets;
  return targets;
}

}  // namespace

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  if (!IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  {
    Targets& t = TheTargets();
    std::lock_guard guard(t.lock);
    if (t.byWindow.count(window)) return DRAGDROP_E_ALREADYREGISTERED;
    // The table's own reference, taken after the checks so that a refused registration leaves the
    // count alone.
    target->AddRef();
    t.byWindow[window] = target;
  }
  if (DesktopBackend* desktop = GetDesktopBackend()) desktop->AcceptFileDrops(window, true);
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
  IDropTarget* target = nullptr;
  {
    Targets& t = TheTargets();
    std::lock_guard guard(t.lock);
    auto it = t.byWindow.find(window);
    if (it == t.byWindow.end()) return DRAGDROP_E_NOTREGISTERED;
    target = it->second;
    t.byWindow.erase(it);
  }
  // The window may be gone by now; its entry and reference are given up all the same.
  if (DesktopBackend* desktop = GetDesktopBackend(); desktop && IsWindow(window)) desktop->AcceptFileDrops(window, false);
  target->Release();
  return S_OK;
}

bool DeliverFileDrop(HWND window, const std::vector<std::wstring>& files, POINT screenPoint) {
  IDropTarget* target = nullptr;
  {
    Targets& t = TheTargets();
    std::lock_guard guard(t.lock);
    auto it = t.byWindow.find(window);
    if (it == t.byWindow.end()) return false;
    target = it->second;
    target->AddRef();  // kept across the call: the target may revoke itself
  }
  // A target that succeeds without setting the effect thus counts as having refused.
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT hr = target->Drop(files, screenPoint, &effect);
  target->Release();
  return SUCCEEDED(hr) && effect != DROPEFFECT_NONE;
}
