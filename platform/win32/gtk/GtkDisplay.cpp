/*
 * Mirrors the window model on screen: the model calls a hook for each change, and the hook
 * forwards it to the GtkHostWindow kept for that HWND in hosts_. HostOf returns null off the GTK
 * thread, so most hooks do nothing for windows without a host. Construction also installs the text
 * input, desktop, region and GL backends, and the destructor detaches the window, text, region and
 * desktop ones before the hosts go. Work from other threads reads copies made under a lock or is
 * queued to the GTK thread, as hot keys are.
 */
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/GlxSurface.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/win32/CairoDC.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/DesktopBackend.h"
#include "platform/win32/gtk/GtkDesktop.h"
#include "platform/win32/gtk/GtkHostWindow.h"
#include "platform/win32/gtk/GtkTextInput.h"
#include "platform/win32/gtk/X11HotKeys.h"

namespace {

GtkDisplay* g_display = nullptr;

// An event the hot keys consume is removed here, so GDK never turns it into an ordinary key event.
GdkFilterReturn FilterX(GdkXEvent* xevent, GdkEvent*, gpointer data) {
  auto* hotKeys = static_cast<X11HotKeys*>(data);
  return hotKeys->HandleEvent(*static_cast<XEvent*>(xevent)) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

GdkDevice* Pointer() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  return seat ? gdk_seat_get_pointer(seat) : nullptr;
}

// Right and bottom are exclusive: x 1920 with width 1280 gives right 3200. Contains uses the same
// rule, so column 3200 belongs to the next monitor or window and no point lies in two adjoining
// rectangles.
RECT ToRect(const GdkRectangle& r) { return RECT{r.x, r.y, r.x + r.width, r.y + r.height}; }

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

GtkDisplay* GtkDisplay::Install() {
  if (g_display) return g_display;
  // gtk_init_check reports a missing display where gtk_init would end the process. Nothing is
  // installed until both checks have passed, so a failed call may be repeated.
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) return nullptr;
  // Built on the first successful call and destroyed at process exit. Get() still returns null
  // while the constructor runs, because g_display is set afterwards.
  static GtkDisplay display;
  g_display = &display;
  SetWindowBackend(g_display);
  return g_display;
}

GtkDisplay* GtkDisplay::Get() { return g_display; }

// The constructing thread becomes the GTK thread. thread_ is the first member, so IsGtkThread
// already answers correctly while the text input and the desktop are being built with a reference
// to this unfinished object.
GtkDisplay::GtkDisplay()
    : thread_(std::this_thread::get_id()),
      gtkThreadId_(ThreadQueue::CurrentThreadId()),
      hotKeys_(std::make_unique<X11HotKeys>()),
      textInput_(std::make_unique<GtkTextInput>(*this)),
      desktop_(std::make_unique<GtkDesktop>(*this)) {
  // With a null window the filter sees the X events of all windows. It holds a raw pointer to the
  // hot keys, so the destructor removes it before they are freed.
  gdk_window_add_filter(nullptr, FilterX, hotKeys_.get());
  SetTextInputBackend(textInput_.get());
  SetDesktopBackend(desktop_.get());
  SetWindowRegionBackend(this);
  SetGlSurfaceFactory(CreateGlxSurface);
  RefreshMonitors();
}

GtkDisplay::~GtkDisplay() {
  // Detached only if it is still ours, so a backend set later by someone else stays.
  if (GetWindowBackend() == this) SetWindowBackend(nullptr);
  if (&GetTextInputBackend() == textInput_.get()) SetTextInputBackend(nullptr);
  SetWindowRegionBackend(nullptr);
  if (GetDesktopBackend() == desktop_.get()) SetDesktopBackend(nullptr);
  gdk_window_remove_filter(nullptr, FilterX, hotKeys_.get());
  std::unordered_map<HWND, std::unique_ptr<GtkHostWindow>> hosts;
  {
    std::lock_guard lock(hostsLock_);
    // The hosts are taken out of the map under the lock and destroyed after it is released. A host
    // that calls back meanwhile finds an empty map and a free mutex.
    hosts.swap(hosts_);
  }
  hosts.clear();
  for (cairo_t* cr : scratch_) cairo_destroy(cr);
  g_display = nullptr;
}

GtkHostWindow* GtkDisplay::HostOf(HWND hwnd) const {
  if (!OnGtkThread()) return nullptr;
  auto it = hosts_.find(hwnd);  // only this thread writes the map
  return it == hosts_.end() ? nullptr : it->second.get();
}

// Sets, replaces or, with a null host, removes the entry. The map is already updated when the old
// host dies, so a lookup from its destructor finds the new host or none.
void GtkDisplay::SetHost(HWND hwnd, std::unique_ptr<GtkHostWindow> host) {
  std::unique_ptr<GtkHostWindow> old;  // destroyed outside the lock: it may call back into us
  {
    std::lock_guard lock(hostsLock_);
    auto it = hosts_.find(hwnd);
    if (it != hosts_.end()) {
      old = std::move(it->second);
      if (host) it->second = std::move(host);
      else hosts_.erase(it);
    } else if (host) {
      hosts_.emplace(hwnd, std::move(host));
    }
  }
}

std::set<HWND> GtkDisplay::HostedTopLevels() const {
  std::lock_guard lock(hostsLock_);
  // A copy, so that callers can query the model without holding the lock.
  std::set<HWND> out;
  for (auto& [hwnd, host] : hosts_)
    if (host->IsTopLevel()) out.insert(hwnd);
  return out;
}

GtkWidget* GtkDisplay::ClientWidget(HWND hwnd) const {
  GtkHostWindow* host = HostOf(hwnd);
  return host ? host->Surface() : nullptr;
}

GtkWidget* GtkDisplay::TopLevelWidget(HWND hwnd) const {
  // Goes to the root first, so a child window yields the widget of the top level it sits in.
  GtkHostWindow* host = HostOf(GetAncestor(hwnd, GA_ROOT));
  return host ? host->TopLevelWidget() : nullptr;
}

void GtkDisplay::Detach(HWND hwnd) {
  if (OnGtkThread()) SetHost(hwnd, nullptr);
}

bool GtkDisplay::HasWindowManager() const {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen || !GDK_IS_X11_SCREEN(screen)) return false;
  const char* name = gdk_x11_screen_get_window_manager_name(screen);
  // GDK gives the name "unknown" when it finds no window manager, so that counts as none.
  return name && g_strcmp0(name, "unknown") != 0;
}

// Raises the visible windows owned by owner, each followed at once by its own owned windows. With
// A above B in the model, B goes up first and then A, so A ends on top.
void GtkDisplay::RaiseOwned(HWND owner) {
  std::vector<HWND> owned;
  for (auto& [hwnd, host] : hosts_)
    if (host->IsTopLevel() && GetWindow(hwnd, GW_OWNER) == owner && IsWindowVisible(hwnd)) owned.push_back(hwnd);
  // Bottom of the model's order first, so the model's topmost owned window ends on top.
  for (HWND h = GetWindow(owner, GW_HWNDLAST); h; h = GetWindow(h, GW_HWNDPREV)) {
    if (std::find(owned.begin(), owned.end(), h) == owned.end()) continue;
    HostOf(h)->Raise();
    RaiseOwned(h);
  }
}

HWND GtkDisplay::AnyTopLevel() const {
  const std::set<HWND> tops = HostedTopLevels();
  // Which one does not matter: GetWindow needs some window to start from, and this one gives
  // access to the sibling list.
  return tops.empty() ? nullptr : *tops.begin();
}

void GtkDisplay::RestackTopmost() {
  // Nothing keeps topmost windows above the others without a window manager: raise them again,
  // bottom first, after any other window went up.
  HWND any = AnyTopLevel();
  for (HWND h = any ? GetWindow(any, GW_HWNDLAST) : nullptr; h; h = GetWindow(h, GW_HWNDPREV)) {
    GtkHostWindow* host = HostOf(h);
    if (host && IsWindowVisible(h) && (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST)) host->Raise();
  }
}

void GtkDisplay::ActivateEnabledPopupOf(HWND owner) {
  for (auto& [hwnd, host] : hosts_) {
    if (!host->IsTopLevel() || GetWindow(hwnd, GW_OWNER) != owner) continue;
    if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
      // Activation can run code that changes hosts_, which would invalidate the iterator and the
      // reference hwnd. The handle is therefore copied, the host looked up again, and the loop
      // left at once.
      const HWND popup = hwnd;
      SetActiveWindow(popup);
      if (GtkHostWindow* h = HostOf(popup)) h->Present();
      return;
    }
  }
}

void GtkDisplay::SetPendingFocus(HWND hwnd) {
  pendingFocus_ = hwnd;
  pendingSince_ = g_get_monotonic_time();
}

HWND GtkDisplay::PendingFocus() const {
  // Monotonic time counts in microseconds and ignores clock changes. A focus set at 5,000,000 is
  // valid through 5,999,999 and reads as null from 6,000,000 on.
  return g_get_monotonic_time() - pendingSince_ < G_USEC_PER_SEC ? pendingFocus_ : nullptr;
}

// ---- Backend hooks ------------------------------------------------------------------------------

void GtkDisplay::WindowCreated(HWND hwnd) {
  if (!OnGtkThread()) return;
  GtkWidget* parentSurface = nullptr;
  if (HWND parent = GetAncestor(hwnd, GA_PARENT)) {
    parentSurface = ClientWidget(parent);
    if (!parentSurface) return;  // the parent has no widget: neither has the child
  }
  // Without a parent the surface stays null, and the host becomes a top level.
  SetHost(hwnd, std::make_unique<GtkHostWindow>(*this, hwnd, parentSurface));
}

void GtkDisplay::WindowDestroyed(HWND hwnd) {
  if (!OnGtkThread()) {
    // A worker's window has no host, but its hot keys' grabs are the GTK thread's: released there.
    X11HotKeys* keys = hotKeys_.get();
    // Not waited for, so destroying a window on a worker does not block on the GTK thread. The
    // lambda takes the hot keys pointer and the handle by value, since it runs after this call has
    // returned.
    RunOnGtkThread([keys, hwnd] {
      keys->ForgetWindow(hwnd);
      return LRESULT{0};
    }, false);
    return;
  }
  if (pendingFocus_ == hwnd) pendingFocus_ = nullptr;
  hotKeys_->ForgetWindow(hwnd);
  SetHost(hwnd, nullptr);
}

void GtkDisplay::ShownChanged(HWND hwnd, bool visible, int cmdShow) {
  GtkHostWindow* host = HostOf(hwnd);
  if (!host) return;
  host->Show(visible, cmdShow);
  if (visible && !host->IsTopLevel()) KeepModelStacking(hwnd, *host);
}

// Mapping a child's GDK window raises it; Windows shows a child where it stands among its
// siblings. The child goes back below the nearest sibling above it.
void GtkDisplay::KeepModelStacking(HWND hwnd, GtkHostWindow& host) {
  // Siblings without a host are passed over. When none above has one, the child stays on top,
  // where mapping put it.
  for (HWND above = GetWindow(hwnd, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    if (GtkHostWindow* sibling = HostOf(above)) {
      host.PlaceBelow(*sibling);
      return;
    }
  }
}

void GtkDisplay::GeometryChanged(HWND hwnd, const RECT& rect) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->SetGeometry(rect);
}

void GtkDisplay::ZOrderChanged(HWND hwnd, HWND insertAfter) {
  GtkHostWindow* host = HostOf(hwnd);
  if (!host) return;
  if (insertAfter == HWND_BOTTOM) {
    host->Lower();
    return;
  }
  // Both values change the keep-above flag and then raise the window as well. An ordinary window
  // as insertAfter leaves the flag alone and places this one just below it.
  if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) host->SetKeepAbove(insertAfter == HWND_TOPMOST);
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    host->Raise();
  } else if (GtkHostWindow* sibling = HostOf(insertAfter)) {
    host->PlaceBelow(*sibling);
  }
  // Moving an owner may have covered its owned windows, so they are raised again. Topmost windows
  // come last, since raising the owned ones may have covered them in turn.
  if (host->IsTopLevel()) {
    RaiseOwned(hwnd);
    RestackTopmost();
  }
}

void GtkDisplay::EnabledChanged(HWND, bool) {}  // input is checked against the model on each event

void GtkDisplay::TextChanged(HWND hwnd, const std::wstring& text) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->SetTitle(text);
}

void GtkDisplay::IconChanged(HWND hwnd, HICON big, HICON small) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->SetIcons(big, small);
}

void GtkDisplay::StyleChanged(HWND hwnd, DWORD style, DWORD exStyle) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->ApplyStyle(style, exStyle);
}

void GtkDisplay::ParentChanged(HWND hwnd, HWND parent) {
  GtkHostWindow* host = HostOf(hwnd);
  GtkWidget* surface = parent ? ClientWidget(parent) : nullptr;
  // A child that stays a child keeps its host, and only its widget moves.
  if (host && surface && !host->IsTopLevel()) {
    host->Reparent(surface);
    return;
  }
  // Between top level and child the widget changes kind: make it anew, and move the children's
  // widgets into it before the old one goes (they would go with it, their hosts left behind).
  std::unique_ptr<GtkHostWindow> fresh;
  // No host is made when the new parent has no widget. The descendants then lose theirs too, in
  // the loop below.
  if (OnGtkThread() && (!parent || surface)) fresh = std::make_unique<GtkHostWindow>(*this, hwnd, surface);
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (fresh) {
      if (GtkHostWindow* c = HostOf(child)) c->Reparent(fresh->Surface());
    } else {
      DropHostsOf(child);
    }
  }
  // Destroys the old host, which is why the children had to be moved or dropped first.
  SetHost(hwnd, std::move(fresh));
}

void GtkDisplay::DropHostsOf(HWND hwnd) {
  // Children go before their parent, whose widget contains theirs.
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) DropHostsOf(child);
  SetHost(hwnd, nullptr);
}

void GtkDisplay::LayeredChanged(HWND hwnd, COLORREF, BYTE alpha, DWORD flags) {
  // GTK takes opacity from 0 to 1: alpha 255 gives 1.0, 128 about 0.5. Without LWA_ALPHA the alpha
  // value means nothing and the opacity is left as it is.
  if (GtkHostWindow* host = HostOf(hwnd); host && (flags & LWA_ALPHA)) host->SetOpacity(alpha / 255.0);
}

void GtkDisplay::FocusChanged(HWND focus) {
  if (GtkHostWindow* host = HostOf(focus)) host->FocusChanged();
}

void GtkDisplay::Activated(HWND hwnd) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->Present();
}

bool GtkDisplay::Invalidate(HWND hwnd, const RECT* rect) {
  GtkHostWindow* host = HostOf(hwnd);
  if (!host) return false;
  host->Invalidate(rect);
  return true;
}

HDC GtkDisplay::GetDC(HWND hwnd) {
  if (!OnGtkThread()) return nullptr;  // drawing on screen happens on the GTK thread only
  GtkHostWindow* host = HostOf(hwnd);
  // While the window paints, callers share the host's context, so their drawing reaches the
  // screen.
  if (host && host->PaintContext()) return DCOfCairo(host->PaintContext());
  // Outside painting: a context for measuring; what is drawn on it is not shown.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  // The context keeps its own reference to the surface, so this one can go; destroying the context
  // later frees both.
  cairo_surface_destroy(surface);
  scratch_.insert(cr);
  return DCOfCairo(cr);
}

void GtkDisplay::ReleaseDC(HWND, HDC dc) {
  if (!OnGtkThread()) return;
  cairo_t* cr = CairoOfDC(dc);
  // Only contexts made by GetDC are in the set. A paint context belongs to its host and must
  // survive this call.
  if (scratch_.erase(cr)) cairo_destroy(cr);
}

std::vector<MONITORINFO> GtkDisplay::Monitors() {
  // On another thread this returns the list from the last refresh, which may lag behind a change
  // of monitors.
  if (OnGtkThread()) RefreshMonitors();
  std::lock_guard lock(monitorLock_);
  return monitors_;
}

void GtkDisplay::RefreshMonitors() {
  std::vector<MONITORINFO> list;
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* primary = display ? gdk_display_get_primary_monitor(display) : nullptr;
  const int n = display ? gdk_display_get_n_monitors(display) : 0;
  if (!primary && n > 0) primary = gdk_display_get_monitor(display, 0);
  // Round -1 puts the primary monitor first, and it is skipped when its own index comes up. With
  // two monitors and the second one primary, the list is 1, 0. If GDK names no primary, monitor 0
  // takes its place.
  for (int i = -1; i < n; ++i) {
    GdkMonitor* m = i < 0 ? primary : gdk_display_get_monitor(display, i);
    if (!m || (i >= 0 && m == primary)) continue;
    GdkRectangle geometry, work;
    gdk_monitor_get_geometry(m, &geometry);
    gdk_monitor_get_workarea(m, &work);
    MONITORINFO info;
    info.rcMonitor = ToRect(geometry);
    info.rcWork = ToRect(work);
    info.dwFlags = m == primary ? MONITORINFOF_PRIMARY : 0;
    list.push_back(info);
  }
  // Worker threads read the copy made here on the GTK thread.
  std::lock_guard lock(monitorLock_);
  monitors_ = std::move(list);
}

bool GtkDisplay::GetCursorPos(POINT* point) {
  GdkDevice* pointer = OnGtkThread() ? Pointer() : nullptr;
  if (!pointer) return false;
  gint x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  *point = POINT{x, y};
  return true;
}

bool GtkDisplay::SetCursorPos(int x, int y) {
  GdkDevice* pointer = OnGtkThread() ? Pointer() : nullptr;
  if (!pointer) return false;
  gdk_device_warp(pointer, gdk_screen_get_default(), x, y);
  return true;
}

HWND GtkDisplay::ChildFromPoint(HWND parent, POINT screen) const {
  // Siblings are tried from the top down, so the uppermost visible one under the point wins, and
  // the search goes on inside it. The point stays in screen coordinates at each level, as
  // GetWindowRect does. With no match the parent itself is the answer.
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT r;
    if (IsWindowVisible(h) && GetWindowRect(h, &r) && Contains(r, screen)) return ChildFromPoint(h, screen);
  }
  return parent;
}

HWND GtkDisplay::WindowFromPoint(POINT point) {
  // Any thread: the hosted windows are copied under the lock, the rest is the model's.
  const std::set<HWND> tops = HostedTopLevels();
  HWND first = tops.empty() ? nullptr : GetWindow(*tops.begin(), GW_HWNDFIRST);
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT r;
    // The sibling list can also hold top levels without a host, such as those of other threads.
    // They are not on screen, so they must not catch the point.
    if (tops.count(h) && IsWindowVisible(h) && !IsIconic(h) && GetWindowRect(h, &r) && Contains(r, point))
      return ChildFromPoint(h, point);
  }
  return nullptr;
}

int GtkDisplay::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  if (!OnGtkThread()) return 0;
  GtkWidget* parent = owner ? TopLevelWidget(owner) : nullptr;
  GtkMessageType kind = GTK_MESSAGE_INFO;
  // The type packs the icon into bits 4 to 7 and the buttons into bits 0 to 3: 0x14 is an error
  // icon with Yes and No. Button sets other than Yes/No and OK/Cancel get a single OK.
  if ((type & 0xF0) == MB_ICONERROR) kind = GTK_MESSAGE_ERROR;
  else if ((type & 0xF0) == MB_ICONWARNING) kind = GTK_MESSAGE_WARNING;
  const UINT buttons = type & 0xF;
  // The text goes in through "%s", so a percent sign in it is shown and not read as a format.
  GtkWidget* box = gtk_message_dialog_new(parent ? GTK_WINDOW(parent) : nullptr, GTK_DIALOG_MODAL, kind,
                                          buttons == MB_YESNO     ? GTK_BUTTONS_YES_NO
                                          : buttons == MB_OKCANCEL ? GTK_BUTTONS_OK_CANCEL
                                                                   : GTK_BUTTONS_OK,
                                          "%s", Utf8::FromWide(text).c_str());
  gtk_window_set_title(GTK_WINDOW(box), Utf8::FromWide(caption).c_str());
  const gint response = gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  switch (response) {
    case GTK_RESPONSE_YES: return IDYES;
    case GTK_RESPONSE_NO: return IDNO;
    case GTK_RESPONSE_OK: return IDOK;
    // The box was closed without a button: that counts as No, Cancel or OK, depending on the
    // buttons offered.
    default: return buttons == MB_YESNO ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
  }
}

bool GtkDisplay::RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  if (OnGtkThread()) return hotKeys_->Register(hwnd, id, modifiers, vk);
  // The grab can fail (another client holds the key): marshalled, and its result waited for. A
  // window destroyed before the call runs gets no grab.
  X11HotKeys* keys = hotKeys_.get();
  // Success is passed back as 1, because RunOnGtkThread itself returns 0 when the thread's queue
  // is gone. Both failures thus read as false.
  return RunOnGtkThread([=] { return IsWindow(hwnd) && keys->Register(hwnd, id, modifiers, vk) ? 1 : 0; }) != 0;
}

LRESULT GtkDisplay::RunOnGtkThread(std::function<LRESULT()> call, bool wait) {
  std::shared_ptr<ThreadQueue> target = ThreadQueue::ForThread(gtkThreadId_);
  if (!target) return 0;
  auto message = std::make_shared<SentMessage>();
  message->call = std::move(call);
  // Without waiting, the result tells only whether the message was queued, not what the call
  // returned.
  if (!wait) return target->Enqueue(message) ? 1 : 0;
  return ThreadQueue::Current(true)->SendTo(*target, message, 0);
}

void GtkDisplay::UnregisterHotKey(HWND hwnd, int id) {
  if (OnGtkThread()) {
    hotKeys_->Unregister(hwnd, id);
    return;
  }
  struct Call {
    X11HotKeys* keys;
    HWND hwnd;
    int id;
  };
  // The caller does not wait, so the arguments travel in a heap copy that the callback owns and
  // frees. G_SOURCE_REMOVE makes it run once.
  g_main_context_invoke(nullptr, [](gpointer data) -> gboolean {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    call->keys->Unregister(call->hwnd, call->id);
    return G_SOURCE_REMOVE;
  }, new Call{hotKeys_.get(), hwnd, id});
}

void GtkDisplay::RegionChanged(HWND hwnd, const std::vector<RECT>& rectangles) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->SetShape(rectangles);
}

void GtkDisplay::MenuChanged(HWND hwnd, HMENU menu) {
  if (GtkHostWindow* host = HostOf(hwnd)) host->SetMenuBar(menu);
}
