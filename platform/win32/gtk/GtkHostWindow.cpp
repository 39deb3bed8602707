/*
 * Hosts one window handle in GTK, either as a top-level window or as a child surface inside its
 * parent's GtkFixed. Calls from the window model change the widgets, and GTK signals travel the
 * other way as messages, mostly posted, with painting, hit tests, cursor queries and closing sent
 * synchronously. A sent message can delete the host, so handlers copy the display and the handle
 * first and check Alive before touching members again. Top-level hosts also own the keyboard, the
 * input method and the geometry exchange with the window manager; requested_ and syncing_ keep
 * that exchange from echoing back and forth.
 */
#include "platform/win32/gtk/GtkHostWindow.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/win32/IconImage.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/gtk/ChildStacking.h"
#include "platform/win32/gtk/GtkCursors.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/VirtualKeyMap.h"

namespace {

// The pointer must rest this many milliseconds before WM_MOUSEHOVER; OnMotion restarts the wait.
constexpr guint kHoverMs = 400;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GDK reports the state from just before a button event, so OnButton itself adds the pressed
// button or removes the released one.
WPARAM MouseKeys(guint state) {
  WPARAM keys = 0;
  if (state & GDK_BUTTON1_MASK) keys |= MK_LBUTTON;
  if (state & GDK_BUTTON2_MASK) keys |= MK_MBUTTON;
  if (state & GDK_BUTTON3_MASK) keys |= MK_RBUTTON;
  if (state & GDK_SHIFT_MASK) keys |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) keys |= MK_CONTROL;
  return keys;
}

// Each coordinate keeps its low 16 bits, so -1 travels as 0xFFFF and the receiver must sign-extend
// it. Points left of or above the window depend on that.
LPARAM PointParam(POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

// An unknown class gives 0, which makes OnButton treat the window as one without CS_DBLCLKS.
UINT ClassStyleOf(HWND hwnd) {
  wchar_t name[256];
  if (!GetClassNameW(hwnd, name, 256)) return 0;
  WNDCLASSEXW wc;
  return GetClassInfoExW(nullptr, name, &wc) ? wc.style : 0;
}

bool EdgeOf(LRESULT hit, GdkWindowEdge& edge) {
  switch (hit) {
    case HTLEFT: edge = GDK_WINDOW_EDGE_WEST; return true;
    case HTRIGHT: edge = GDK_WINDOW_EDGE_EAST; return true;
    case HTTOP: edge = GDK_WINDOW_EDGE_NORTH; return true;
    case HTBOTTOM: edge = GDK_WINDOW_EDGE_SOUTH; return true;
    case HTTOPLEFT: edge = GDK_WINDOW_EDGE_NORTH_WEST; return true;
    case HTTOPRIGHT: edge = GDK_WINDOW_EDGE_NORTH_EAST; return true;
    case HTBOTTOMLEFT: edge = GDK_WINDOW_EDGE_SOUTH_WEST; return true;
    case HTBOTTOMRIGHT: edge = GDK_WINDOW_EDGE_SOUTH_EAST; return true;
    default: return false;
  }
}

}  // namespace

// A window procedure may destroy its window while we wait for it; the host goes with it.
bool GtkHostWindow::Alive(GtkDisplay& display, HWND hwnd, const GtkHostWindow* host) {
  // Only the pointer value is compared, so host may already be deleted. For the same reason
  // display and hwnd must be copies taken before the call that might delete it.
  return display.HostOf(hwnd) == host;
}

// A non-null parentSurface makes a child host, which returns early and leaves window_, box_ and
// im_ unset. Other methods test window_ to tell the two kinds apart.
GtkHostWindow::GtkHostWindow(GtkDisplay& display, HWND hwnd, GtkWidget* parentSurface)
    : display_(display), hwnd_(hwnd) {
  surface_ = gtk_fixed_new();
  // Takes over the floating reference, so surface_ outlives removal from a container or the
  // destruction of window_ until the destructor releases it.
  g_object_ref_sink(surface_);
  // Its own GdkWindow gives the surface its own events, cursor, shape and origin; a plain GtkFixed
  // would draw on its parent's.
  gtk_widget_set_has_window(surface_, TRUE);
  gtk_widget_set_app_paintable(surface_, TRUE);
  gtk_widget_add_events(surface_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(surface_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(surface_, "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(surface_, "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(surface_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(surface_, "enter-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(surface_, "leave-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(surface_, "scroll-event", G_CALLBACK(OnScroll), this);

  RECT rect{};
  GetWindowRect(hwnd, &rect);
  if (parentSurface) {
    POINT origin{rect.left, rect.top};
    // GetWindowRect answers in screen coordinates, while gtk_fixed_put wants a position inside the
    // parent.
    ScreenToClient(GetAncestor(hwnd, GA_PARENT), &origin);
    gtk_fixed_put(GTK_FIXED(parentSurface), surface_, origin.x, origin.y);
    gtk_widget_set_size_request(surface_, std::max<LONG>(0, rect.right - rect.left),
                                std::max<LONG>(0, rect.bottom - rect.top));
    gtk_widget_set_visible(surface_, IsWindowVisible(hwnd) != FALSE);
    return;
  }

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
  gtk_widget_add_events(window_, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK |
                                     GDK_STRUCTURE_MASK);
  // The client area, with room above it for a menu bar (GtkMenuBar.cpp).
  box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // Packed from the end and expanding, the surface takes what a menu bar packed from the start
  // leaves over.
  gtk_box_pack_end(GTK_BOX(box_), surface_, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_), box_);
  gtk_widget_show(box_);
  gtk_widget_show(surface_);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(OnFocus), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(OnFocus), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(OnMap), this);
  g_signal_connect(surface_, "realize", G_CALLBACK(OnSurfaceRealize), this);

  im_ = gtk_im_multicontext_new();
  // The input method shows its own composition window; the edit only gets the committed text.
  gtk_im_context_set_use_preedit(im_, FALSE);
  g_signal_connect(im_, "commit", G_CALLBACK(OnCommit), this);

  if (HWND owner = GetWindow(hwnd, GW_OWNER))
    if (GtkHostWindow* o = display_.HostOf(owner); o && o->window_)
      gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(o->window_));
  wchar_t title[512];
  GetWindowTextW(hwnd, title, 512);
  SetTitle(title);
  ApplyStyle(static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  // Going through SetGeometry also records the rectangle in requested_, so the first matching
  // configure event is known as our own.
  SetGeometry(rect);
}

GtkHostWindow::~GtkHostWindow() {
  // The timer callback holds a bare pointer to this host, so it must not outlive it.
  if (hoverTimer_) g_source_remove(hoverTimer_);
  if (im_) {
    g_signal_handlers_disconnect_by_data(im_, this);
    gtk_im_context_set_client_window(im_, nullptr);
    g_object_unref(im_);
  }
  // Handlers go before the widgets: destroying a widget emits signals, and those would otherwise
  // call into a half-destroyed host.
  g_signal_handlers_disconnect_by_data(surface_, this);
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    // Destroying the top-level also destroys the surface inside it, so only a child host destroys
    // surface_ directly.
    gtk_widget_destroy(window_);
  } else {
    gtk_widget_destroy(surface_);
  }
  g_object_unref(surface_);
}

// ---- Model to GTK ---------------------------------------------------------------------------

void GtkHostWindow::Show(bool visible, int cmdShow) {
  // A child has no activation or minimised state of its own, so visibility is all there is to set.
  if (!window_) {
    gtk_widget_set_visible(surface_, visible);
    return;
  }
  if (!visible) {
    gtk_widget_hide(window_);
    // As Windows does, the activation goes back to the owner of an active window that hides
    // (without a window manager nobody else would give the keyboard back).
    if (GetActiveWindow() == hwnd_)
      if (HWND owner = GetWindow(hwnd_, GW_OWNER); owner && IsWindowVisible(owner) && IsWindowEnabled(owner))
        SetActiveWindow(owner);
    return;
  }
  const bool activate = cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWMINNOACTIVE &&
                        !(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  // Must be set before the window is mapped, because window managers read the hint at that moment.
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), activate);
  if (IsIconic(hwnd_)) {
    // Without a window manager nothing keeps an icon: a minimised window is simply not shown.
    if (!display_.HasWindowManager()) {
      gtk_widget_hide(window_);
      return;
    }
    // Asked before gtk_widget_show, this makes a window that is not yet mapped appear minimised at
    // once instead of flashing open.
    gtk_window_iconify(GTK_WINDOW(window_));
  } else {
    gtk_window_deiconify(GTK_WINDOW(window_));
  }
  gtk_widget_show(window_);
  display_.RestackTopmost();
}

void GtkHostWindow::SetGeometry(const RECT& rect) {
  // OnConfigure is just telling the model where the window already is. Sending that back to GTK
  // would fight a drag in progress.
  if (syncing_) return;
  const int width = std::max<LONG>(1, rect.right - rect.left);
  const int height = std::max<LONG>(1, rect.bottom - rect.top);
  if (!window_) {
    GtkWidget* parent = gtk_widget_get_parent(surface_);
    // A child's rectangle is taken as a position within the parent's GtkFixed, without the screen
    // conversion that the constructor makes.
    if (parent && GTK_IS_FIXED(parent)) gtk_fixed_move(GTK_FIXED(parent), surface_, rect.left, rect.top);
    gtk_widget_set_size_request(surface_, rect.right - rect.left, rect.bottom - rect.top);
    return;
  }
  gtk_window_move(GTK_WINDOW(window_), rect.left, rect.top);
  // The model's height covers the client area only. With a menu bar of 25, a height of 300 asks
  // GTK for 325, and OnConfigure subtracts the 25 again.
  gtk_window_resize(GTK_WINDOW(window_), width, height + MenuBarHeight());
  // Remembered in client terms until OnConfigure sees it come back. A window manager may never
  // grant a request exactly, so only the latest 16 are kept.
  requested_.push_back(RECT{rect.left, rect.top, rect.left + width, rect.top + height});
  if (requested_.size() > 16) requested_.pop_front();
}

void GtkHostWindow::Raise() {
  // Before realization there is no GdkWindow, and the call does nothing.
  GdkWindow* w = gtk_widget_get_window(window_ ? window_ : surface_);
  if (w) gdk_window_raise(w);
}

void GtkHostWindow::Lower() {
  GdkWindow* w = gtk_widget_get_window(window_ ? window_ : surface_);
  if (w) gdk_window_lower(w);
}

void GtkHostWindow::PlaceBelow(GtkHostWindow& sibling) {
  GdkWindow* w = gtk_widget_get_window(window_ ? window_ : surface_);
  GdkWindow* s = gtk_widget_get_window(sibling.window_ ? sibling.window_ : sibling.surface_);
  // FALSE places w directly below s rather than above it. Both windows must be realized.
  if (w && s) gdk_window_restack(w, s, FALSE);
}

void GtkHostWindow::SetKeepAbove(bool above) {
  if (window_) gtk_window_set_keep_above(GTK_WINDOW(window_), above);
}

void GtkHostWindow::SetTitle(const std::wstring& text) {
  if (window_) gtk_window_set_title(GTK_WINDOW(window_), Utf8::FromWide(text).c_str());
}

namespace {

// Returns a new reference that the caller must release, or null for an icon without usable pixels.
GdkPixbuf* PixbufOf(HICON icon) {
  auto image = IconImage::Of(icon);
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  // gdk copies (and un-premultiplies) the pixels, so the surface may borrow them read-only.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->pixels.data()));
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image->width, image->height, image->width * 4);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, image->width, image->height);
  cairo_surface_destroy(surface);
  return pixbuf;
}

}  // namespace

void GtkHostWindow::SetIcons(HICON big, HICON small) {
  if (!window_) return;
  GList* list = nullptr;
  // An icon without a pixbuf is skipped; if both are missing, the empty list makes GTK fall back
  // to its default icon.
  for (HICON icon : {big, small})
    if (GdkPixbuf* pixbuf = PixbufOf(icon)) list = g_list_append(list, pixbuf);
  gtk_window_set_icon_list(GTK_WINDOW(window_), list);
  // The window holds its own references, so the list and ours can go.
  g_list_free_full(list, g_object_unref);
}

void GtkHostWindow::ApplyStyle(DWORD style, DWORD exStyle) {
  if (!window_) return;
  GtkWindow* w = GTK_WINDOW(window_);
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a window with
  // only a thin border would get a title bar.
  gtk_window_set_decorated(w, (style & WS_CAPTION) == WS_CAPTION);
  const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  // Window managers read the type hint when a window is mapped, so it is left alone afterwards.
  // The remaining hints can change at any time.
  if (!gtk_widget_get_mapped(window_)) {
    GdkWindowTypeHint hint = GDK_WINDOW_TYPE_HINT_NORMAL;
    if (tool) hint = GDK_WINDOW_TYPE_HINT_UTILITY;
    else if ((style & WS_POPUP) && GetWindow(hwnd_, GW_OWNER)) hint = GDK_WINDOW_TYPE_HINT_DIALOG;
    gtk_window_set_type_hint(w, hint);
  }
  gtk_window_set_skip_taskbar_hint(w, tool);
  gtk_window_set_skip_pager_hint(w, tool);
  gtk_window_set_keep_above(w, (exStyle & WS_EX_TOPMOST) != 0);
  gtk_window_set_accept_focus(w, !(exStyle & WS_EX_NOACTIVATE));
}

void GtkHostWindow::SetOpacity(double opacity) {
  gtk_widget_set_opacity(window_ ? window_ : surface_, opacity);
}

void GtkHostWindow::Present() {
  if (!window_ || !gtk_widget_get_visible(window_)) return;
  if (!gtk_widget_get_mapped(window_)) return;  // OnMap gives it the keyboard
  // Set before presenting, so that OnFocus can ignore a focus-in for another window that was
  // already on its way.
  display_.SetPendingFocus(hwnd_);
  gtk_window_present_with_time(GTK_WINDOW(window_), gtk_get_current_event_time());
  if (im_) gtk_im_context_focus_in(im_);
  // Presenting raises this window above its own popups, so they are brought back over it, and then
  // the topmost windows over those.
  display_.RaiseOwned(hwnd_);
  display_.RestackTopmost();
}

void GtkHostWindow::Invalidate(const RECT* rect) {
  if (!rect) {
    gtk_widget_queue_draw(surface_);
    return;
  }
  // Null means the whole surface, whereas an empty or inverted rectangle redraws nothing.
  if (rect->right > rect->left && rect->bottom > rect->top)
    gtk_widget_queue_draw_area(surface_, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}

void GtkHostWindow::Reparent(GtkWidget* parentSurface) {
  // Whether a host is top-level is fixed at construction, so a top-level is not moved into a
  // parent here.
  if (window_ || !parentSurface) return;
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  POINT origin{rect.left, rect.top};
  ScreenToClient(GetAncestor(hwnd_, GA_PARENT), &origin);
  g_object_ref(surface_);
  if (GtkWidget* old = gtk_widget_get_parent(surface_)) gtk_container_remove(GTK_CONTAINER(old), surface_);
  gtk_fixed_put(GTK_FIXED(parentSurface), surface_, origin.x, origin.y);
  g_object_unref(surface_);
}

// The input method belongs to the top-level host and serves the controls inside it. Resetting it
// drops half-composed text, which would otherwise land in the newly focused control.
void GtkHostWindow::FocusChanged() {
  GtkHostWindow* root = RootHost();
  if (root && root->im_) gtk_im_context_reset(root->im_);
}

void GtkHostWindow::SetCaret(const RECT& caret) {
  if (!im_) return;
  // Caret rectangles can be empty; at least one pixel each way gives the input method a real place
  // for its window.
  GdkRectangle r{caret.left, caret.top, std::max<LONG>(1, caret.right - caret.left), std::max<LONG>(1, caret.bottom - caret.top)};
  gtk_im_context_set_cursor_location(im_, &r);
}

void GtkHostWindow::SetShape(const std::vector<RECT>& rectangles) {
  GdkWindow* w = gtk_widget_get_window(window_ ? window_ : surface_);
  if (!w) {
    // A shape belongs to the GdkWindow, which exists only once the widget is realized, so a shape
    // set before the first show forces that here.
    gtk_widget_realize(window_ ? window_ : surface_);
    w = gtk_widget_get_window(window_ ? window_ : surface_);
  }
  if (!w) return;
  if (rectangles.empty()) {
    // A null region removes the shape, so an empty list means the full rectangle and not an
    // invisible window.
    gdk_window_shape_combine_region(w, nullptr, 0, 0);
    gdk_window_input_shape_combine_region(w, nullptr, 0, 0);
    return;
  }
  cairo_region_t* region = cairo_region_create();
  for (const RECT& r : rectangles) {
    const cairo_rectangle_int_t rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    cairo_region_union_rectangle(region, &rect);
  }
  gdk_window_shape_combine_region(w, region, 0, 0);
  // Without the matching input shape, the cut-away parts would still catch clicks meant for what
  // shows behind them.
  gdk_window_input_shape_combine_region(w, region, 0, 0);
  cairo_region_destroy(region);
}

// ---- Helpers ---------------------------------------------------------------------------------

HWND GtkHostWindow::RootHandle() const { return GetAncestor(hwnd_, GA_ROOT); }

GtkHostWindow* GtkHostWindow::RootHost() const { return display_.HostOf(RootHandle()); }

// One disabled ancestor blocks the windows below it, even if they are enabled themselves.
bool GtkHostWindow::TakesInput() const {
  for (HWND h = hwnd_; h; h = GetAncestor(h, GA_PARENT))
    if (!IsWindowEnabled(h)) return false;
  return true;
}

POINT GtkHostWindow::ClientPoint(double rootX, double rootY) const {
  gint ox = 0, oy = 0;
  if (GdkWindow* w = gtk_widget_get_window(surface_)) gdk_window_get_origin(w, &ox, &oy);
  // Rounding down instead of toward zero keeps pixels even across the origin: -0.5 becomes -1, not
  // 0. With an origin of 100, a root position of 120.7 gives 20.
  return POINT{static_cast<LONG>(std::floor(rootX)) - ox, static_cast<LONG>(std::floor(rootY)) - oy};
}

GtkHostWindow& GtkHostWindow::PointerTarget(double rootX, double rootY, POINT& pt) {
  GtkHostWindow* target = this;
  // GTK delivers to the widget under the pointer, but a captured window must get the input
  // instead. This applies only within the same top-level window; pt comes back in the coordinates
  // of whichever host was picked.
  if (HWND capture = GetCapture(); capture && capture != hwnd_ && GetAncestor(capture, GA_ROOT) == RootHandle())
    if (GtkHostWindow* c = display_.HostOf(capture)) target = c;
  pt = target->ClientPoint(rootX, rootY);
  return *target;
}

// Activation can run window procedures, so callers must check Alive afterwards.
void GtkHostWindow::ActivateOnClick() {
  const HWND root = RootHandle();
  if (root == GetActiveWindow() || (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) return;
  SetActiveWindow(root);
}

void GtkHostWindow::UpdateCursor(LRESULT hit, POINT) {
  int id = 0;
  if (hit == HTCLIENT) {
    GtkDisplay& display = display_;
    const HWND hwnd = hwnd_;
    // Must be sent, not posted, because GetCursor is read right after it. A zero answer means the
    // procedure chose no cursor, and id stays 0.
    const LRESULT set = SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    if (!Alive(display, hwnd, this)) return;
    if (set) id = ResourceIdOfHandle(GetCursor());
  } else {
    // Negated hit codes share cursorId_ with resource ids without clashing: HTLEFT, which is 10,
    // is stored as -10.
    id = -static_cast<int>(hit);
  }
  ApplyCursor(hit, id);
}

void GtkHostWindow::ShowCursor(HCURSOR cursor) { ApplyCursor(HTCLIENT, ResourceIdOfHandle(cursor)); }

void GtkHostWindow::ApplyCursor(LRESULT hit, int id) {
  // Motion events arrive in quick succession; comparing ids avoids building and setting the same
  // cursor for each one.
  if (id == cursorId_) return;
  cursorId_ = id;
  GdkWindow* w = gtk_widget_get_window(surface_);
  if (!w) return;
  GdkCursor* cursor = NewGtkCursor(gdk_window_get_display(w), hit, id);
  gdk_window_set_cursor(w, cursor);
  // The GdkWindow keeps its own reference. A null cursor makes it inherit the parent's.
  if (cursor) g_object_unref(cursor);
}

HWND GtkHostWindow::KeyTarget() const {
  const HWND root = RootHandle();
  const HWND focus = GetFocus();
  // Focus in another top-level is ignored: keys that GTK gave this window stay in it, at its root
  // if need be.
  return focus && GetAncestor(focus, GA_ROOT) == root ? focus : root;
}

void GtkHostWindow::PostChars(const std::wstring& text) {
  const HWND target = KeyTarget();
  for (wchar_t ch : text) PostMessageW(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
}

// ---- Child drag ---------------------------------------------------------------------------------

void GtkHostWindow::BeginChildDrag(double rootX, double rootY) {
  // Begins at the press point and catches up to the present pointer position at once, so the
  // distance used up by the threshold is not lost.
  childDrag_.Begin(hwnd_, moveFrom_);
  ContinueChildDrag(rootX, rootY, MK_LBUTTON);
}

bool GtkHostWindow::ContinueChildDrag(double rootX, double rootY, WPARAM keys) {
  if (!childDrag_.Active()) return false;
  // The button is up although no release ended the drag, so it ends here and the motion is handled
  // as an ordinary one.
  if (!(keys & MK_LBUTTON)) {
    childDrag_.End();
    return false;
  }
  GtkDisplay& display = display_;
  const HWND hwnd = hwnd_;
  // Moving the child can run procedures that delete this host. The work is done on local copies
  // and written back only if the host survives.
  const ChildDrag drag = childDrag_;
  ChildDrag moved = drag;
  moved.Motion(POINT{static_cast<LONG>(std::floor(rootX)), static_cast<LONG>(std::floor(rootY))});
  if (Alive(display, hwnd, this)) childDrag_ = moved;
  return true;
}

bool GtkHostWindow::EndChildDrag() {
  if (!childDrag_.Active()) return false;
  childDrag_.End();
  return true;
}

// ---- GTK to messages -----------------------------------------------------------------------

gboolean GtkHostWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  GtkDisplay& display = self->display_;
  const HWND hwnd = self->hwnd_;
  // A nested draw may occur while WM_PAINT is handled, so the previous context is put back
  // afterwards.
  cairo_t* outer = self->paintCr_;
  self->paintCr_ = cr;
  cairo_save(cr);
  // Painting must finish inside this call, since cr is valid only for the duration of the signal.
  SendMessageW(hwnd, WM_PAINT, 0, 0);
  cairo_restore(cr);
  if (!Alive(display, hwnd, self)) return FALSE;
  self->paintCr_ = outer;
  // The child widgets over it, in their stacking order (GtkFixed's own draw would use list order).
  ChildStacking::DrawChildren(self->surface_, cr);
  // TRUE stops GtkFixed's own handler, which would draw the children a second time.
  return TRUE;
}

gboolean GtkHostWindow::OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) return TRUE;  // counted below
  const bool press = event->type == GDK_BUTTON_PRESS;
  int vk = 0;
  UINT down = 0, up = 0, dbl = 0;
  switch (event->button) {
    case 1: vk = VK_LBUTTON; down = WM_LBUTTONDOWN; up = WM_LBUTTONUP; dbl = WM_LBUTTONDBLCLK; break;
    case 2: vk = VK_MBUTTON; down = WM_MBUTTONDOWN; up = WM_MBUTTONUP; dbl = WM_MBUTTONDBLCLK; break;
    case 3: vk = VK_RBUTTON; down = WM_RBUTTONDOWN; up = WM_RBUTTONUP; dbl = WM_RBUTTONDBLCLK; break;
    default: return TRUE;
  }
  // Recorded before the disabled check, so the key state stays correct even when the click itself
  // is swallowed.
  SetBackendKeyState(vk, press, false);
  if (!self->TakesInput()) {
    // As on Windows, a click on a disabled owner brings its enabled popup forward.
    if (press) self->display_.ActivateEnabledPopupOf(self->RootHandle());
    return TRUE;
  }
  POINT pt{};
  GtkHostWindow& target = self->PointerTarget(event->x_root, event->y_root, pt);
  const HWND hwnd = target.hwnd_;
  WPARAM keys = MouseKeys(event->state);
  if (!press) {
    target.movePending_ = false;
    if (target.EndChildDrag()) return TRUE;  // the drag took the release, as the move loop does
    // A button-up message lists the buttons still held, so the released one, which GDK still
    // reports, is taken out.
    keys &= ~(event->button == 1 ? MK_LBUTTON : event->button == 2 ? MK_MBUTTON : MK_RBUTTON);
    PostMessageW(hwnd, up, keys, PointParam(pt));
    return TRUE;
  }
  gint distance = 5, time = 400;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-distance", &distance, "gtk-double-click-time", &time,
               nullptr);
  // With a limit of 400, presses at 1000, 1200 and 1350 give single, double, single: the second
  // stores time 0, so the third measures 1350 and fails. Button and position must match as well.
  const bool isDouble = event->button == self->lastPressButton_ && event->time - self->lastPressTime_ <= static_cast<guint32>(time) &&
                        std::abs(event->x_root - self->lastPressX_) <= distance &&
                        std::abs(event->y_root - self->lastPressY_) <= distance;
  self->lastPressButton_ = event->button;
  self->lastPressTime_ = isDouble ? 0 : event->time;  // a third click starts over
  self->lastPressX_ = event->x_root;
  self->lastPressY_ = event->y_root;

  GtkDisplay& display = self->display_;
  target.ActivateOnClick();
  if (!Alive(display, hwnd, &target)) return TRUE;
  POINT screen = pt;
  ClientToScreen(hwnd, &screen);
  // The answer decides between moving, resizing and a client click, so it has to be sent. The
  // procedure may destroy the window, hence the check after it.
  const LRESULT hit = SendMessageW(hwnd, WM_NCHITTEST, 0, PointParam(screen));
  if (!Alive(display, hwnd, &target)) return TRUE;
  GtkHostWindow* root = target.RootHost();
  GtkWidget* top = root ? root->window_ : nullptr;
  // A click on our own controls takes the keyboard back from the browser's page view, as a click
  // gives the clicked window the focus on Windows (the page view keeps it only while clicked).
  if (top) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    if (focus && g_object_get_data(G_OBJECT(focus), "veko-own-key-input")) gtk_window_set_focus(GTK_WINDOW(top), nullptr);
  }
  if (event->button == 1 && hit == HTCAPTION && top) {
    if (isDouble) {
      if (GetWindowLongPtrW(root->hwnd_, GWL_STYLE) & WS_MAXIMIZEBOX)
        PostMessageW(root->hwnd_, WM_SYSCOMMAND, IsZoomed(root->hwnd_) ? SC_RESTORE : SC_MAXIMIZE, PointParam(screen));
      return TRUE;
    }
    PostMessageW(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PointParam(screen));
    // The move starts once the pointer moves: a move started at once would take the second click
    // of a double click.
    target.moveFrom_ = POINT{static_cast<LONG>(event->x_root), static_cast<LONG>(event->y_root)};
    target.movePending_ = true;
    return TRUE;
  }
  GdkWindowEdge edge;
  // The window manager takes over the resize and the later release. Unlike a caption move it
  // starts at once, and a maximised window is not resized by its edges.
  if (event->button == 1 && top && EdgeOf(hit, edge) && !IsZoomed(root->hwnd_)) {
    PostMessageW(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PointParam(screen));
    gtk_window_begin_resize_drag(GTK_WINDOW(top), edge, 1, static_cast<gint>(event->x_root),
                                 static_cast<gint>(event->y_root), event->time);
    return TRUE;
  }
  if (root && root->im_) {
    POINT client = pt;
    // The input method is bound to the top-level's surface, so the click point is converted from
    // the control's coordinates. The small box stands in until SetCaret supplies a real one.
    MapWindowPoints(hwnd, root->hwnd_, &client, 1);
    GdkRectangle caret{client.x, client.y, 1, 16};
    gtk_im_context_set_cursor_location(root->im_, &caret);
  }
  // A class without CS_DBLCLKS gets a second plain button-down instead, so fast clicks are not
  // lost on it.
  const bool doubleClicks = (ClassStyleOf(hwnd) & CS_DBLCLKS) != 0;
  PostMessageW(hwnd, isDouble && doubleClicks ? dbl : down, keys | (event->button == 1 ? MK_LBUTTON : event->button == 2 ? MK_MBUTTON : MK_RBUTTON),
               PointParam(pt));
  return TRUE;
}

gboolean GtkHostWindow::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  if (!self->TakesInput()) return TRUE;
  POINT pt{};
  GtkHostWindow& target = self->PointerTarget(event->x_root, event->y_root, pt);
  // A dragged child moves with the pointer, so its client point stays: checked before that.
  if (target.ContinueChildDrag(event->x_root, event->y_root, MouseKeys(event->state))) return TRUE;
  // A repeated event at the same point must not restart the hover wait, or WM_MOUSEHOVER might not
  // come.
  if (pt.x == target.lastClient_.x && pt.y == target.lastClient_.y && target.hoverTimer_) return TRUE;
  target.lastClient_ = pt;
  const WPARAM keys = MouseKeys(event->state);
  const HWND hwnd = target.hwnd_;
  if (target.movePending_ && (keys & MK_LBUTTON)) {
    const int threshold = 3;
    // From x = 100, moving to 103 still counts as a click and 104 starts the move. Until then no
    // WM_MOUSEMOVE is posted.
    if (std::abs(event->x_root - target.moveFrom_.x) > threshold || std::abs(event->y_root - target.moveFrom_.y) > threshold) {
      target.movePending_ = false;
      // The window manager can move only top-level windows, so a child that answers HTCAPTION is
      // moved by our own drag.
      if (!target.IsTopLevel()) target.BeginChildDrag(event->x_root, event->y_root);
      else if (GtkHostWindow* root = target.RootHost(); root && root->window_)
        gtk_window_begin_move_drag(GTK_WINDOW(root->window_), 1, target.moveFrom_.x, target.moveFrom_.y, event->time);
    }
    return TRUE;
  }
  // With a button held the cursor stays as it was, so a drag or selection keeps its shape when it
  // crosses other areas.
  if (!(keys & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON))) {
    POINT screen = pt;
    ClientToScreen(hwnd, &screen);
    GtkDisplay& display = self->display_;
    const LRESULT hit = SendMessageW(hwnd, WM_NCHITTEST, 0, PointParam(screen));
    if (!Alive(display, hwnd, &target)) return TRUE;
    target.UpdateCursor(hit, pt);
    if (!Alive(display, hwnd, &target)) return TRUE;
  }
  PostMessageW(hwnd, WM_MOUSEMOVE, keys, PointParam(pt));
  if (target.hoverTimer_) g_source_remove(target.hoverTimer_);
  target.hoverTimer_ = g_timeout_add(kHoverMs, OnHoverTimeout, &target);
  return TRUE;
}

gboolean GtkHostWindow::OnHoverTimeout(gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  // Returning G_SOURCE_REMOVE ends this timer, so the stored id must be cleared before something
  // tries to remove it again.
  self->hoverTimer_ = 0;
  PostMessageW(self->hwnd_, WM_MOUSEHOVER, 0, PointParam(self->lastClient_));
  return G_SOURCE_REMOVE;
}

gboolean GtkHostWindow::OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  // Grabs cause leave events too, though the pointer has not moved away; only a normal leave
  // counts.
  if (event->type != GDK_LEAVE_NOTIFY || event->mode != GDK_CROSSING_NORMAL) return TRUE;
  if (self->hoverTimer_) {
    g_source_remove(self->hoverTimer_);
    self->hoverTimer_ = 0;
  }
  // No negated hit code gives -1, because HTCLIENT is 1 and takes the other branch in
  // UpdateCursor. Together with the point reset below, this makes the next motion after re-entry
  // count as new.
  self->cursorId_ = -1;
  self->lastClient_ = POINT{-1, -1};
  PostMessageW(self->hwnd_, WM_MOUSELEAVE, 0, 0);
  return TRUE;
}

gboolean GtkHostWindow::OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  if (!self->TakesInput()) return TRUE;
  int delta = 0;
  switch (event->direction) {
    case GDK_SCROLL_UP: delta = WHEEL_DELTA; break;
    case GDK_SCROLL_DOWN: delta = -WHEEL_DELTA; break;
    // GDK counts downward as positive and Windows upward, so the sign flips: a delta_y of 0.5
    // becomes -60. Steps below 1/120 truncate to 0 and are dropped.
    case GDK_SCROLL_SMOOTH: delta = static_cast<int>(-event->delta_y * WHEEL_DELTA); break;
    default: return TRUE;
  }
  if (delta == 0) return TRUE;
  POINT pt{};
  GtkHostWindow& target = self->PointerTarget(event->x_root, event->y_root, pt);
  ClientToScreen(target.hwnd_, &pt);  // wheel messages carry screen coordinates
  // The delta travels as a signed value in the high word: -120 is sent as 0xFF88.
  PostMessageW(target.hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys(event->state)), static_cast<WORD>(delta)),
               PointParam(pt));
  return TRUE;
}

gboolean GtkHostWindow::OnKey(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  // A widget of another layer that takes its own keys (the browser's page view) and holds the
  // focus gets them from GTK.
  if (GTK_IS_WINDOW(widget)) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
    if (focus && g_object_get_data(G_OBJECT(focus), "veko-own-key-input")) return FALSE;
  }
  static_cast<GtkHostWindow*>(data)->HandleKey(event, event->type == GDK_KEY_PRESS);
  return TRUE;
}

void GtkHostWindow::HandleKey(GdkEventKey* event, bool press) {
  // The key is looked up again without modifiers and in the first layout group, so Shift+1 is
  // still the 1 key although its keyval is an exclamation mark. The original keyval is used only
  // if that gives no virtual key.
  guint base = event->keyval;
  gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_window_get_display(event->window)),
                                      event->hardware_keycode, static_cast<GdkModifierType>(0), 0, &base, nullptr,
                                      nullptr, nullptr);
  int vk = VirtualKeyMap::FromKeysym(base);
  if (!vk) vk = VirtualKeyMap::FromKeysym(event->keyval);
  // Must be read before SetBackendKeyState overwrites it; it tells a first press from an automatic
  // repeat.
  const bool wasDown = vk && (GetKeyState(vk) & 0x8000) != 0;
  if (vk) {
    const bool toggled = (GetKeyState(vk) & 1) != 0;
    // The toggle bit flips on a first press only. Repeats and releases keep it, or holding Caps
    // Lock would make it flicker.
    SetBackendKeyState(vk, press, press && !wasDown ? !toggled : toggled);
    if (int sided = VirtualKeyMap::SidedModifier(event->keyval)) SetBackendKeyState(sided, press, false);
  }
  // The key state is updated even for a disabled window, so that a key released there does not
  // appear stuck.
  if (!TakesInput()) return;
  // GDK's state does not yet include Alt when Alt itself goes down, so that press is tested
  // separately.
  const bool alt = (event->state & GDK_MOD1_MASK) != 0 || (vk == VK_MENU && press);
  const bool sys = alt || vk == VK_F10;
  // X key codes lie 8 above the keyboard's scan codes: Escape, 9 in X, gives scan code 1.
  const UINT scan = event->hardware_keycode >= 8 ? event->hardware_keycode - 8u : 0u;
  // Bit 0 is a repeat count of one, bits 16 to 23 the scan code, bit 29 Alt, bit 30 "was down" and
  // bit 31 "released". Key code 38 first pressed gives 0x001E0001 and released 0xC01E0001.
  LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16) | (alt ? (1 << 29) : 0);
  if (press && wasDown) lParam |= 1 << 30;
  if (!press) lParam |= (1 << 30) | (static_cast<LPARAM>(1) << 31);

  bool filtered = false;
  committed_.clear();
  // System keys bypass the input method, so Alt combinations reach the program as WM_SYSKEYDOWN
  // instead of being taken as text.
  if (im_ && !sys) {
    // While this is set, OnCommit collects text in committed_ rather than posting it, which keeps
    // WM_KEYDOWN ahead of its WM_CHAR.
    inKeyFilter_ = true;
    filtered = gtk_im_context_filter_keypress(im_, event);
    inKeyFilter_ = false;
  }
  if (filtered && committed_.empty()) return;  // the input method is composing
  const HWND target = KeyTarget();
  if (vk) PostMessageW(target, press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP),
                       static_cast<WPARAM>(vk), lParam);
  if (!press) return;
  // Text from the input method replaces the control characters below, so one key press does not
  // send both.
  if (!committed_.empty()) {
    PostChars(committed_);
    committed_.clear();
    return;
  }
  if (filtered) return;
  wchar_t control = 0;
  if (vk == VK_BACK) control = 0x08;
  else if (vk == VK_RETURN) control = 0x0D;
  else if (vk == VK_ESCAPE) control = 0x1B;
  else if (vk == VK_TAB) control = 0x09;
  else if ((event->state & GDK_CONTROL_MASK) && !alt && vk >= 'A' && vk <= 'Z') control = static_cast<wchar_t>(vk - 'A' + 1);
  if (control) PostMessageW(target, WM_CHAR, static_cast<WPARAM>(control), lParam);
  // Windows' default for Alt+F4: the system close command.
  if (alt && vk == VK_F4) PostMessageW(RootHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void GtkHostWindow::OnCommit(GtkIMContext*, const char* text, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  glong count = 0;
  gunichar* chars = g_utf8_to_ucs4_fast(text, -1, &count);
  // Each Unicode code point becomes one wchar_t, and so one WM_CHAR in PostChars.
  std::wstring wide(chars, chars + count);
  g_free(chars);
  if (self->inKeyFilter_) self->committed_ += wide;  // posted after the key's WM_KEYDOWN
  else if (self->TakesInput()) self->PostChars(wide);
}

gboolean GtkHostWindow::OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  gint x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(self->window_), &x, &y);
  const RECT now{x, y, x + event->width, y + event->height - self->MenuBarHeight()};
  for (auto it = self->requested_.begin(); it != self->requested_.end(); ++it) {
    if (SameRect(*it, now)) {
      // Requests before the match are dropped with it, as a later answer supersedes them. With A,
      // B and C pending, seeing B leaves only C.
      self->requested_.erase(self->requested_.begin(), it + 1);
      return FALSE;  // our own request arriving
    }
  }
  RECT model{};
  GetWindowRect(self->hwnd_, &model);
  if (SameRect(model, now) || IsIconic(self->hwnd_)) return FALSE;
  // The user or the window manager moved or sized the window: the model follows.
  self->requested_.clear();
  // SetWindowPos leads back into SetGeometry, which returns early while this is set.
  self->syncing_ = true;
  GtkDisplay& display = self->display_;
  const HWND hwnd = self->hwnd_;
  SetWindowPos(hwnd, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // If the move destroyed the window, the flag went with the host and must not be written.
  if (Alive(display, hwnd, self)) self->syncing_ = false;
  return FALSE;
}

gboolean GtkHostWindow::OnFocus(GtkWidget*, GdkEventFocus* event, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  if (event->in) {
    if (self->im_) gtk_im_context_focus_in(self->im_);
    const HWND pending = self->display_.PendingFocus();
    if (pending && pending != self->hwnd_) return FALSE;  // an older focus change arriving late
    self->display_.SetPendingFocus(nullptr);
    if (GetActiveWindow() != self->hwnd_ && IsWindowEnabled(self->hwnd_)) SetActiveWindow(self->hwnd_);
  } else {
    if (self->im_) gtk_im_context_focus_out(self->im_);
    // Activation may already have passed to another of our windows; clearing it only while it is
    // still ours avoids undoing that.
    if (GetActiveWindow() == self->hwnd_) SetActiveWindow(nullptr);
  }
  return FALSE;
}

gboolean GtkHostWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  // Behind a blocking popup the owner is disabled: its close button only brings the popup up.
  if (!IsWindowEnabled(self->hwnd_)) {
    self->display_.ActivateEnabledPopupOf(self->hwnd_);
    return TRUE;
  }
  SendMessageW(self->hwnd_, WM_CLOSE, 0, 0);
  return TRUE;  // the window goes only if the procedure destroys it
}

gboolean GtkHostWindow::OnMap(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  if (GetActiveWindow() == self->hwnd_) {
    // Without a window manager nobody else gives the new window the keyboard.
    self->display_.SetPendingFocus(self->hwnd_);
    // X refuses the input focus to a window that is not yet viewable, so Present leaves it to this
    // point.
    if (GdkWindow* w = gtk_widget_get_window(self->window_)) gdk_window_focus(w, GDK_CURRENT_TIME);
    self->display_.RaiseOwned(self->hwnd_);
  }
  self->display_.RestackTopmost();
  return FALSE;
}

void GtkHostWindow::OnSurfaceRealize(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<GtkHostWindow*>(data);
  // The context can be bound only once the surface has a GdkWindow, and caret positions are
  // measured from that window.
  if (self->im_) gtk_im_context_set_client_window(self->im_, gtk_widget_get_window(widget));
}
