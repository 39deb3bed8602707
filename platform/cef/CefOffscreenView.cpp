#include "platform/cef/CefOffscreenView.h"

#include <algorithm>

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefGdkTranslate.h"
#include "platform/cef/CefRenderHandler.h"

namespace {

guint StateOf(std::uint32_t modifiers) {
  guint state = 0;
  if (modifiers & EVENTFLAG_SHIFT_DOWN) state |= GDK_SHIFT_MASK;
  if (modifiers & EVENTFLAG_CONTROL_DOWN) state |= GDK_CONTROL_MASK;
  if (modifiers & EVENTFLAG_ALT_DOWN) state |= GDK_MOD1_MASK;
  if (modifiers & EVENTFLAG_CAPS_LOCK_ON) state |= GDK_LOCK_MASK;
  if (modifiers & EVENTFLAG_LEFT_MOUSE_BUTTON) state |= GDK_BUTTON1_MASK;
  if (modifiers & EVENTFLAG_MIDDLE_MOUSE_BUTTON) state |= GDK_BUTTON2_MASK;
  if (modifiers & EVENTFLAG_RIGHT_MOUSE_BUTTON) state |= GDK_BUTTON3_MASK;
  return state;
}

GdkSeat* DefaultSeat() { return gdk_display_get_default_seat(gdk_display_get_default()); }

// The key values the Windows key codes stand for when no X key code comes with them.
constexpr guint kNamedKeys[] = {
    GDK_KEY_BackSpace, GDK_KEY_Tab,      GDK_KEY_Return,    GDK_KEY_Shift_L,   GDK_KEY_Control_L, GDK_KEY_Alt_L,
    GDK_KEY_Pause,     GDK_KEY_Caps_Lock, GDK_KEY_Escape,   GDK_KEY_space,     GDK_KEY_Page_Up,   GDK_KEY_Page_Down,
    GDK_KEY_End,       GDK_KEY_Home,      GDK_KEY_Left,     GDK_KEY_Up,        GDK_KEY_Right,     GDK_KEY_Down,
    GDK_KEY_Insert,    GDK_KEY_Delete,    GDK_KEY_Super_L,  GDK_KEY_Super_R,   GDK_KEY_KP_Multiply, GDK_KEY_KP_Add,
    GDK_KEY_KP_Subtract, GDK_KEY_KP_Decimal, GDK_KEY_KP_Divide, GDK_KEY_Num_Lock,
};

guint KeyvalOfVirtualKey(int vk) {
  if (vk >= 'A' && vk <= 'Z') return GDK_KEY_a + static_cast<guint>(vk - 'A');
  if (vk >= '0' && vk <= '9') return GDK_KEY_0 + static_cast<guint>(vk - '0');
  if (vk >= 0x60 && vk <= 0x69) return GDK_KEY_KP_0 + static_cast<guint>(vk - 0x60);
  if (vk >= 0x70 && vk <= 0x87) return GDK_KEY_F1 + static_cast<guint>(vk - 0x70);
  for (guint keyval : kNamedKeys)
    if (CefGdkTranslate::VirtualKeyOf(keyval) == vk) return keyval;
  return 0;
}

bool IsTextKey(guint keyval) {
  const gunichar c = gdk_keyval_to_unicode(keyval);
  return c >= 0x20 && c != 0x7F;
}

}  // namespace

CefOffscreenView::CefOffscreenView(CefBrowserImpl* browser, WebKitWebView* view, int frameRate, bool transparent)
    : browser_(browser), view_(view), transparent_(transparent), cancellable_(g_cancellable_new()) {
  SetFrameRate(frameRate);
  window_ = gtk_offscreen_window_new();
  fixed_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window_), fixed_);
  gtk_widget_show(fixed_);
  g_signal_connect(window_, "damage-event", G_CALLBACK(OnDamage), this);
  gtk_widget_show(window_);
}

CefOffscreenView::~CefOffscreenView() {
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
  if (frameTimer_) g_source_remove(frameTimer_);
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(window_);
}

int CefOffscreenView::IntervalFor(int frameRate) {
  const int rate = frameRate <= 0 ? kDefaultFrameRate : std::min(frameRate, kMaxFrameRate);
  return 1000 / rate;
}

void CefOffscreenView::SetFrameRate(int frameRate) {
  frameRate_ = frameRate <= 0 ? kDefaultFrameRate : std::min(frameRate, kMaxFrameRate);
}

void CefOffscreenView::Resize() {
  CefRect rect(0, 0, 1, 1);
  CefRefPtr<CefClient> client = browser_->Client();
  if (CefRefPtr<CefRenderHandler> render = client ? client->GetRenderHandler() : nullptr) {
    CefEngineWorkScope engineWork;
    if (!render->GetViewRect(browser_, rect)) rect = CefRect(0, 0, 1, 1);
  }
  const int width = std::max(1, rect.width), height = std::max(1, rect.height);
  gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
  gtk_window_resize(GTK_WINDOW(window_), width, height);
  Invalidate();
}

void CefOffscreenView::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (!hidden) Invalidate();
}

void CefOffscreenView::Invalidate() {
  dirtyAgain_ = true;
  ScheduleFrame();
}

gboolean CefOffscreenView::OnDamage(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<CefOffscreenView*>(data);
  self->dirtyAgain_ = true;
  self->ScheduleFrame();
  return FALSE;
}

void CefOffscreenView::ScheduleFrame() {
  if (hidden_ || frameTimer_ || snapshotPending_) return;
  const gint64 now = g_get_monotonic_time();
  const gint64 due = lastFrameUs_ + static_cast<gint64>(IntervalFor(frameRate_)) * 1000;
  const guint delayMs = now >= due ? 0 : static_cast<guint>((due - now) / 1000);
  frameTimer_ = g_timeout_add(delayMs, OnFrameDue, this);
}

gboolean CefOffscreenView::OnFrameDue(gpointer data) {
  auto* self = static_cast<CefOffscreenView*>(data);
  self->frameTimer_ = 0;
  if (self->hidden_ || !self->dirtyAgain_) return G_SOURCE_REMOVE;
  self->dirtyAgain_ = false;
  self->snapshotPending_ = true;
  self->lastFrameUs_ = g_get_monotonic_time();
  webkit_web_view_get_snapshot(self->view_, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               self->transparent_ ? WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND
                                                  : WEBKIT_SNAPSHOT_OPTIONS_NONE,
                               self->cancellable_, OnSnapshot, self);
  return G_SOURCE_REMOVE;
}

void CefOffscreenView::OnSnapshot(GObject* view, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!surface) {
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_error_free(error);
    if (cancelled) return;  // the view is gone, and this object with it
    auto* self = static_cast<CefOffscreenView*>(data);
    self->snapshotPending_ = false;
    return;
  }
  auto* self = static_cast<CefOffscreenView*>(data);
  self->snapshotPending_ = false;
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int height = cairo_image_surface_get_height(surface);
  const void* pixels = cairo_image_surface_get_data(surface);
  CefRefPtr<CefClient> client = self->browser_->Client();
  CefRefPtr<CefRenderHandler> render = client ? client->GetRenderHandler() : nullptr;
  if (render && pixels && stride > 0 && height > 0) {
    ++self->paints_;
    CefEngineWorkScope engineWork;
    CefRenderHandler::RectList dirty{CefRect(0, 0, stride / 4, height)};
    render->OnPaint(self->browser_, PET_VIEW, dirty, pixels, stride / 4, height);
  }
  cairo_surface_destroy(surface);
  if (self->dirtyAgain_) self->ScheduleFrame();
}

// ---- Input ----------------------------------------------------------------------------------

guint CefOffscreenView::KeyvalFor(const CefKeyEvent& event) {
  if (event.type == KEYEVENT_CHAR) return gdk_unicode_to_keyval(event.character);
  const guint keycode = static_cast<guint>((event.native_key_code >> 16) & 0xFF);
  if (keycode) {
    guint keyval = 0;
    if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()), keycode + 8,
                                            static_cast<GdkModifierType>(StateOf(event.modifiers)), 0, &keyval,
                                            nullptr, nullptr, nullptr))
      return keyval;
  }
  return KeyvalOfVirtualKey(event.windows_key_code);
}

void CefOffscreenView::Deliver(GdkEvent* event) {
  CefEngineWorkScope engineWork;
  gtk_widget_event(GTK_WIDGET(view_), event);
  gdk_event_free(event);
}

// A key that gives text arrives twice, as a key down and as its character: the character types
// it; the key down of a key without text (arrows, Enter, Backspace) acts.
void CefOffscreenView::SendKey(const CefKeyEvent& event) {
  const guint keyval = KeyvalFor(event);
  if (!keyval) return;
  const bool up = event.type == KEYEVENT_KEYUP;
  if (event.type == KEYEVENT_CHAR && !IsTextKey(keyval)) return;
  if ((event.type == KEYEVENT_RAWKEYDOWN || event.type == KEYEVENT_KEYDOWN) && IsTextKey(keyval)) return;
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!window) return;
  GdkEvent* key = gdk_event_new(up ? GDK_KEY_RELEASE : GDK_KEY_PRESS);
  key->key.window = GDK_WINDOW(g_object_ref(window));
  key->key.send_event = TRUE;
  key->key.time = GDK_CURRENT_TIME;
  key->key.state = StateOf(event.modifiers);
  key->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
      count > 0) {
    key->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    key->key.group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  gdk_event_set_device(key, gdk_seat_get_keyboard(DefaultSeat()));
  Deliver(key);
}

GdkEvent* CefOffscreenView::NewPointerEvent(GdkEventType type, const CefMouseEvent& event) {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!window) return nullptr;
  GdkEvent* e = gdk_event_new(type);
  e->any.window = GDK_WINDOW(g_object_ref(window));
  e->any.send_event = TRUE;
  gdk_event_set_device(e, gdk_seat_get_pointer(DefaultSeat()));
  switch (type) {
    case GDK_MOTION_NOTIFY:
      e->motion.time = GDK_CURRENT_TIME;
      e->motion.x = e->motion.x_root = event.x;
      e->motion.y = e->motion.y_root = event.y;
      e->motion.state = StateOf(event.modifiers) | buttonsDown_;
      break;
    case GDK_LEAVE_NOTIFY:
    case GDK_ENTER_NOTIFY:
      e->crossing.time = GDK_CURRENT_TIME;
      e->crossing.x = e->crossing.x_root = event.x;
      e->crossing.y = e->crossing.y_root = event.y;
      e->crossing.mode = GDK_CROSSING_NORMAL;
      e->crossing.state = StateOf(event.modifiers);
      break;
    case GDK_SCROLL:
      e->scroll.time = GDK_CURRENT_TIME;
      e->scroll.x = e->scroll.x_root = event.x;
      e->scroll.y = e->scroll.y_root = event.y;
      e->scroll.state = StateOf(event.modifiers);
      break;
    default:
      e->button.time = GDK_CURRENT_TIME;
      e->button.x = e->button.x_root = event.x;
      e->button.y = e->button.y_root = event.y;
      e->button.state = StateOf(event.modifiers) | buttonsDown_;
      break;
  }
  return e;
}

// GTK counts clicks by event type: the second press of a double click is followed by a
// GDK_2BUTTON_PRESS, the third by a GDK_3BUTTON_PRESS.
void CefOffscreenView::SendMouseClick(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                                      int clickCount) {
  const guint button = type == MBT_LEFT ? 1 : type == MBT_MIDDLE ? 2 : 3;
  const guint mask = type == MBT_LEFT ? GDK_BUTTON1_MASK : type == MBT_MIDDLE ? GDK_BUTTON2_MASK : GDK_BUTTON3_MASK;
  GdkEvent* press = NewPointerEvent(mouseUp ? GDK_BUTTON_RELEASE : GDK_BUTTON_PRESS, event);
  if (!press) return;
  press->button.button = button;
  if (mouseUp) buttonsDown_ &= ~mask;
  const bool extra = !mouseUp && (clickCount == 2 || clickCount == 3);
  Deliver(press);
  if (!mouseUp) buttonsDown_ |= mask;
  if (extra) {
    if (GdkEvent* multi = NewPointerEvent(clickCount == 2 ? GDK_2BUTTON_PRESS : GDK_3BUTTON_PRESS, event)) {
      multi->button.button = button;
      Deliver(multi);
    }
  }
}

void CefOffscreenView::SendMouseMove(const CefMouseEvent& event, bool mouseLeave) {
  if (GdkEvent* e = NewPointerEvent(mouseLeave ? GDK_LEAVE_NOTIFY : GDK_MOTION_NOTIFY, event)) Deliver(e);
}

void CefOffscreenView::SendMouseWheel(const CefMouseEvent& event, int deltaX, int deltaY) {
  GdkEvent* e = NewPointerEvent(GDK_SCROLL, event);
  if (!e) return;
  e->scroll.direction = GDK_SCROLL_SMOOTH;
  e->scroll.delta_x = -deltaX / 120.0;
  e->scroll.delta_y = -deltaY / 120.0;
  Deliver(e);
}

void CefOffscreenView::SendFocus(bool focus) {
  if (focus) gtk_widget_grab_focus(GTK_WIDGET(view_));
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!window) return;
  GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
  e->focus_change.window = GDK_WINDOW(g_object_ref(window));
  e->focus_change.send_event = TRUE;
  e->focus_change.in = focus ? TRUE : FALSE;
  gdk_event_set_device(e, gdk_seat_get_keyboard(DefaultSeat()));
  Deliver(e);
}

void CefOffscreenView::SendCaptureLost() {
  if (!buttonsDown_) return;
  CefMouseEvent nowhere;
  buttonsDown_ = 0;
  if (GdkEvent* e = NewPointerEvent(GDK_LEAVE_NOTIFY, nowhere)) Deliver(e);
}
