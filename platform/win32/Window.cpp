// Window life cycle, window data and the window tree.
#include "platform/win32/Window.h"

#include "platform/win32/ThreadQueue.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/WindowClass.h"
#include "platform/win32/WindowState.h"
#include "platform/win32/WindowTable.h"
#include "platform/win32/errhandlingapi.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<WindowBackend*> g_backend{nullptr};

WindowTable& Table() { return WindowTable::Instance(); }

// size counts the terminator: "hello" into a buffer of 4 gives "hel" and returns 3. With a null
// buffer or a size of 0 or less nothing is written.
int CopyText(const std::wstring& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, n);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}

// First pass of destruction: WM_DESTROY goes to the parent before its children, while the handles
// are still in the table. The child list is copied under the lock because the procedures that run
// next may change it.
void SendDestroy(HWND hwnd) {
  std::vector<HWND> children;
  if (auto w = Table().Find(hwnd)) {
    std::lock_guard lock(Table().Mutex());
    w->destroying = true;
    children = w->children;
  }
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : children) SendDestroy(child);
}

// Second pass, children first: WM_NCDESTROY is the last message a window gets before its handle
// leaves the table. The children are read afresh because WM_DESTROY handlers may have added or
// destroyed some. The shared pointer w keeps the object readable after the procedure has run.
void FinishDestroy(HWND hwnd) {
  auto w = Table().Find(hwnd);
  if (!w) return;
  std::vector<HWND> children;
  {
    std::lock_guard lock(Table().Mutex());
    children = w->children;
  }
  for (HWND child : children) FinishDestroy(child);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  if (!w->messageOnly)
    if (WindowBackend* b = GetWindowBackend()) b->WindowDestroyed(hwnd);
  // The window holds its queue weakly, so there may be no queue left to tell.
  if (auto q = w->queue.lock()) q->ForgetWindow(hwnd);
  Table().Remove(hwnd);
}

}  // namespace

// ---- Backend seam -------------------------------------------------------------------------

void SetWindowBackend(WindowBackend* backend) { g_backend.store(backend); }
// Callers load the pointer once and test that copy, so a backend removed in between can't turn the
// tested pointer into null.
WindowBackend* GetWindowBackend() { return g_backend.load(); }

void SetWindowBackendData(HWND hwnd, void* data) {
  std::lock_guard lock(Table().Mutex());
  if (Window* w = Table().FindLocked(hwnd)) w->backendData = data;
}

// Null means either that the window is gone or that no data was set.
void* GetWindowBackendData(HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  return w ? w->backendData : nullptr;
}

bool IsMessageOnlyWindow(HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  return w && w->messageOnly;
}

// ---- Calls into window procedures -------------------------------------------------------

bool IsOwnWindow(HWND hwnd) {
  // A dead handle gives false just as another thread's window does, so callers that must tell them
  // apart also ask IsWindow.
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  return w && w->threadId == ThreadQueue::CurrentThreadId();
}

LRESULT DeliverToOwnWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Window> keep;  // the object outlives a procedure that destroys its window
  WNDPROC proc = nullptr;
  {
    std::lock_guard lock(Table().Mutex());
    keep = Table().FindSharedLocked(hwnd);
    if (!keep || keep->threadId != ThreadQueue::CurrentThreadId()) return 0;
    // The procedure is copied under the lock but called after it is released: it may call
    // functions here that take the same mutex, and other threads shouldn't wait while it runs.
    proc = keep->proc;
  }
  return CallWindowProcW(proc, hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// ---- Creation and destruction -------------------------------------------------------------

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  // A copy of the class, so unregistering it later doesn't disturb the creation in progress.
  auto cls = WindowClassTable::Instance().Find(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  bool messageOnly = parent == HWND_MESSAGE;
  HWND realParent = nullptr;
  HWND owner = nullptr;
  if (!messageOnly && parent) {
    if (!IsWindow(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A child hangs below the given window itself, whereas any other window is owned by the
    // top-level window above it. A popup created with a button's handle as parent is thus owned by
    // the window that contains the button.
    if (style & WS_CHILD) {
      realParent = parent;
      messageOnly = IsMessageOnlyWindow(GetAncestor(parent, GA_ROOT));  // no display under it either
    } else {
      owner = GetAncestor(parent, GA_ROOT);
    }
  } else if (!messageOnly && (style & WS_CHILD)) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  const bool topLevel = !realParent;
  // CW_USEDEFAULT in x or width decides for the pair: the y or height passed with it is ignored.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = topLevel && !messageOnly ? 800 : 0;
    height = topLevel && !messageOnly ? 600 : 0;
  }

  auto queue = ThreadQueue::Current(true);
  auto w = std::make_shared<Window>();
  w->threadId = queue->ThreadId();
  w->queue = queue;
  // The window takes its own copy of the procedure, so replacing it through GWLP_WNDPROC affects
  // this window and not others of the class.
  w->proc = cls->info.lpfnWndProc;
  w->instance = instance;
  w->classAtom = cls->atom;
  // The registered spelling, even when the caller passed an atom or other upper and lower case.
  w->className = cls->name;
  w->classStyle = cls->info.style;
  w->bigIcon = cls->info.hIcon;
  w->smallIcon = cls->info.hIconSm;
  w->messageOnly = messageOnly;
  w->parent = realParent;
  w->owner = owner;
  w->style = style & ~WS_VISIBLE;  // shown after WM_CREATE
  w->exStyle = exStyle;
  // For a child window the menu argument carries the control id instead of a menu handle.
  w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
  w->rect = RECT{x, y, x + width, y + height};
  w->restoreRect = w->rect;
  if (windowName) w->text = windowName;
  // Zero-filled, so extra bytes read as 0 until they are set; a negative count gives none.
  w->extra.assign(static_cast<size_t>(std::max(0, cls->info.cbWndExtra)), 0);
  // From here on the handle can be looked up, which the messages below depend on, so each early
  // return must take it out of the table again.
  const HWND hwnd = Table().Add(w);

  // What the procedure sees in WM_NCCREATE and WM_CREATE: the caller's arguments with default
  // positions and sizes filled in. cs.style still has WS_VISIBLE although w->style doesn't yet,
  // and hwndParent is the handle as passed, not the owner derived from it.
  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // This message comes before WM_NCCREATE, so a procedure that attaches its state there must cope
  // with having none yet.
  if (topLevel && !messageOnly) {
    MINMAXINFO mmi{};
    const RECT screen = WindowState::PrimaryWorkArea();
    mmi.ptMaxSize = POINT{screen.right - screen.left, screen.bottom - screen.top};
    mmi.ptMaxPosition = POINT{screen.left, screen.top};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    DeliverToOwnWindow(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  // A zero result refuses the window. The cleanup is done by hand rather than through
  // DestroyWindow, because the backend hasn't heard of the window yet and no WM_DESTROY is due
  // before WM_CREATE.
  if (!DeliverToOwnWindow(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DeliverToOwnWindow(hwnd, WM_NCDESTROY, 0, 0);
    queue->ForgetWindow(hwnd);
    Table().Remove(hwnd);
    return nullptr;
  }
  // Before WM_CREATE, so that text, style or child changes made in that handler concern a window
  // the backend already knows.
  if (!messageOnly)
    if (WindowBackend* b = GetWindowBackend()) b->WindowCreated(hwnd);
  // By now the backend knows the window, so a refusal takes the full DestroyWindow path with both
  // destroy messages.
  if (DeliverToOwnWindow(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;  // destroyed itself while being created
  RECT r{};
  GetClientRect(hwnd, &r);
  // The WORD casts keep the low 16 bits: an x of -5 travels as 0xFFFB, which reads as -5 again
  // when taken as a signed 16-bit value.
  DeliverToOwnWindow(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(r.right), static_cast<WORD>(r.bottom)));
  DeliverToOwnWindow(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  if (style & WS_VISIBLE)
    ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
  // The handlers for size, move and show may have destroyed the window too.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Takes down the owned windows first, then the window with its children. For a window A with a
// child B the messages are WM_DESTROY to A and B, then WM_NCDESTROY to B and A.
BOOL DestroyWindow(HWND hwnd) {
  auto w = Table().Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->threadId != ThreadQueue::CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);  // as on Windows: only the owner thread destroys
    return FALSE;
  }
  std::vector<HWND> owned;
  {
    std::lock_guard lock(Table().Mutex());
    // A WM_DESTROY handler that calls DestroyWindow again ends here instead of starting a second
    // teardown.
    if (w->destroying) return TRUE;
    for (HWND h : Table().AllHandlesLocked())
      if (Window* o = Table().FindLocked(h); o && o->owner == hwnd && !o->destroying) owned.push_back(h);
  }
  // Done after the lock is released, since each call runs window procedures. Windows owned by
  // these are reached through the same recursion.
  for (HWND o : owned) DestroyWindow(o);
  WindowState::Forget(hwnd);
  SendDestroy(hwnd);
  FinishDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Table().Find(hwnd) ? TRUE : FALSE; }

// ---- Window data ------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) {
    // A stored value may be 0 as well, so the last error is what marks a failure.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  // Negative indices name the fields above; the others are byte offsets into the extra bytes. With
  // 16 extra bytes and an 8-byte LONG_PTR, offset 8 is the last valid one, as 9 + 8 exceeds 16.
  // memcpy is used because the offset needn't be aligned.
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
    LONG_PTR v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  // Style changes reach the backend and so must run on the owner thread; there the nested call
  // finds its own window and goes on below. A dead handle isn't forwarded, so that the error is
  // set on the calling thread.
  if ((index == GWL_STYLE || index == GWL_EXSTYLE) && !IsOwnWindow(hwnd) && IsWindow(hwnd))
    return RunOnOwnerThread(hwnd, [=] { return SetWindowLongPtrW(hwnd, index, value); });
  LONG_PTR old = 0;
  DWORD style = 0, exStyle = 0;
  bool styleChanged = false, messageOnly = false;
  {
    std::lock_guard lock(Table().Mutex());
    Window* w = Table().FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    messageOnly = w->messageOnly;
    // The cases that return here don't concern the backend. The two style cases break out instead,
    // to notify it once the lock is gone.
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
      case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
      case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(w->owner);
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
      case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
      case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
      case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        w->style = static_cast<DWORD>(value);
        styleChanged = old != value;
        break;
      case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        styleChanged = old != value;
        break;
      default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
          std::memcpy(&old, w->extra.data() + index, sizeof old);
          std::memcpy(w->extra.data() + index, &value, sizeof value);
          return old;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Copied under the lock, because w must not be read after it is released.
    style = w->style;
    exStyle = w->exStyle;
  }
  if (styleChanged && !messageOnly)
    if (WindowBackend* b = GetWindowBackend()) b->StyleChanged(hwnd, style, exStyle);
  return old;
}

// ---- Window tree --------------------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // An owned window without WS_POPUP reports no parent here; GetWindow with GW_OWNER still gives
  // its owner.
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND parent) {
  if (!IsOwnWindow(child) && IsWindow(child))
    return reinterpret_cast<HWND>(
        RunOnOwnerThread(child, [=] { return reinterpret_cast<LRESULT>(SetParent(child, parent)); }));
  HWND old = nullptr;
  {
    std::lock_guard lock(Table().Mutex());
    Window* w = Table().FindLocked(child);
    // Besides dead handles, this refuses a parent that is the child itself or lies below it. Such
    // a link would close a ring, and the upward walk in GetAncestor would not end.
    if (!w || (parent && parent != HWND_MESSAGE && !Table().FindLocked(parent)) || parent == child ||
        (parent && Table().IsDescendantLocked(child, parent))) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    old = w->parent;
    // Must come before the fields change, while w still describes its old place in the tree.
    if (auto* siblings = Table().SiblingsLocked(*w)) std::erase(*siblings, child);
    w->messageOnly = parent == HWND_MESSAGE;
    w->parent = w->messageOnly ? nullptr : parent;
    // The style bits follow the new place, since GetParent decides by them. The window goes to the
    // front of its new list, which is the top of the z-order.
    if (w->parent) {
      w->style = (w->style | WS_CHILD) & ~WS_POPUP;
      Table().FindLocked(parent)->children.insert(Table().FindLocked(parent)->children.begin(), child);
    } else if (!w->messageOnly) {
      w->style &= ~WS_CHILD;
      Table().TopLevelLocked().insert(Table().TopLevelLocked().begin(), child);
    }
  }
  if (WindowBackend* b = GetWindowBackend()) b->ParentChanged(child, parent == HWND_MESSAGE ? nullptr : parent);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    // GA_ROOT climbs parent links alone, while GA_ROOTOWNER goes on through owners. For a button
    // in a dialog owned by a main window, the first gives the dialog and the second the main
    // window.
    case GA_ROOT:
      while (w->parent) {
        HWND up = w->parent;
        Window* p = Table().FindLocked(up);
        if (!p) break;
        hwnd = up;
        w = p;
      }
      return hwnd;
    case GA_ROOTOWNER:
      for (;;) {
        HWND up = w->parent ? w->parent : w->owner;
        Window* p = up ? Table().FindLocked(up) : nullptr;
        if (!p) return hwnd;
        hwnd = up;
        w = p;
      }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return nullptr;
  // Owner and first child come from the window itself; the other commands need the list it stands
  // in.
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  auto* siblings = Table().SiblingsLocked(*w);
  if (!siblings || siblings->empty()) return nullptr;
  auto it = std::find(siblings->begin(), siblings->end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    // The lists run from the topmost window down, so in A, B, C the next of B is C and the
    // previous is A. Past either end the result is null.
    case GW_HWNDNEXT: return (it == siblings->end() || it + 1 == siblings->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == siblings->end() || it == siblings->begin()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard lock(Table().Mutex());
  return Table().IsDescendantLocked(parent, hwnd) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // Depth first, a snapshot: the callback may create or destroy windows.
  std::vector<HWND> all;
  {
    std::lock_guard lock(Table().Mutex());
    std::vector<HWND> stack;
    if (parent) {
      Window* w = Table().FindLocked(parent);
      if (!w) return FALSE;
      // Children are pushed in reverse so that the topmost is popped first. If the parent has A
      // and B, and A has A1, the order is A, A1, B.
      stack.assign(w->children.rbegin(), w->children.rend());
    } else {
      stack.assign(Table().TopLevelLocked().rbegin(), Table().TopLevelLocked().rend());
    }
    while (!stack.empty()) {
      HWND h = stack.back();
      stack.pop_back();
      all.push_back(h);
      if (Window* c = Table().FindLocked(h)) stack.insert(stack.end(), c->children.rbegin(), c->children.rend());
    }
  }
  // A window in the snapshot may be gone by its turn, destroyed by an earlier callback. The lock
  // is no longer held, so the callback can use the window functions.
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  std::optional<WindowClass> cls;
  // The class is looked up before the window table is locked. WindowClassTable::Unregister goes
  // into the window table while holding the class lock, so taking the two in the opposite order
  // here could deadlock.
  if (className) {
    cls = WindowClassTable::Instance().Find(className);
    if (!cls) return nullptr;
  }
  std::lock_guard lock(Table().Mutex());
  // The first match wins. A null class name or title matches everything, and a title must match
  // exactly, including case.
  for (HWND h : Table().TopLevelLocked()) {
    Window* w = Table().FindLocked(h);
    if (!w || w->destroying) continue;
    if (cls && w->classAtom != cls->atom) continue;
    if (windowName && w->text != windowName) continue;
    return h;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  if (!w) return 0;
  // The table holds windows of this process alone, so the process id needs no lookup.
  if (processId) *processId = static_cast<DWORD>(getpid());
  return w->threadId;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  std::wstring name;
  {
    std::lock_guard lock(Table().Mutex());
    Window* w = Table().FindLocked(hwnd);
    if (!w) return 0;
    name = w->className;
  }
  return CopyText(name, buffer, size);
}

// ---- Text ------------------------------------------------------------------------------------

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Goes through the window procedure, which may handle or refuse the change; DefaultTextMessage
  // stores the text. Null is sent as an empty string, so that handlers get a readable pointer.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  // The procedure of an own window may supply its own text. A negative size is raised to 0 first,
  // as it would turn into a huge count in the unsigned WPARAM.
  if (IsOwnWindow(hwnd))
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::max(size, 0)),
                                         reinterpret_cast<LPARAM>(buffer)));
  // Another thread's window: read the text without waiting for its owner.
  std::wstring text;
  {
    std::lock_guard lock(Table().Mutex());
    Window* w = Table().FindLocked(hwnd);
    if (!w) return 0;
    text = w->text;
  }
  return CopyText(text, buffer, size);
}

int GetWindowTextLengthW(HWND hwnd) {
  // An own window answers through its procedure; for another thread's window the stored text is
  // measured without asking its owner.
  if (IsOwnWindow(hwnd)) return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  std::lock_guard lock(Table().Mutex());
  Window* w = Table().FindLocked(hwnd);
  return w ? static_cast<int>(w->text.size()) : 0;
}

// The default handling of the text messages, for DefWindowProcW.
LRESULT DefaultTextMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETTEXT) {
    // The new text is copied before the lock is taken, and the backend below gets this copy, so
    // w->text isn't read unlocked.
    std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    bool messageOnly = false;
    {
      std::lock_guard lock(Table().Mutex());
      Window* w = Table().FindLocked(hwnd);
      if (!w) return FALSE;
      w->text = text;
      messageOnly = w->messageOnly;
    }
    if (!messageOnly)
      if (WindowBackend* b = GetWindowBackend()) b->TextChanged(hwnd, text);
    return TRUE;
  }
  std::wstring text;
  {
    std::lock_guard lock(Table().Mutex());
    Window* w = Table().FindLocked(hwnd);
    if (!w) return 0;
    text = w->text;
  }
  // The length leaves out the terminator, so a caller needs a buffer one character larger. Any
  // message other than the two tested is treated as WM_GETTEXT, with the buffer size in wParam.
  if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
  return CopyText(text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
}
