/*
 * Connects the signals of a WebKitGTK view to the handlers of the browser's client. Connect passes
 * the CefBrowserImpl as plain signal data, so the browser must outlive these connections. The
 * menu, drag and key callbacks look up the client's handler when the signal arrives and leave the
 * event to WebKit when there is none. A TRUE result stops further handling of a signal and FALSE
 * lets it go on. The drag callbacks share one answer stored on the widget, and focus changes are
 * passed on as window messages.
 */
#include "platform/cef/CefViewInput.h"

#include <gtk/gtk.h>

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefGdkTranslate.h"
#include "platform/win32/winuser.h"

namespace {

// Names the drag state kept on the widget: 0 not asked yet, 1 accepted, 2 refused. A widget that
// never had the key reads as null, which is 0.
constexpr char kDragRefusedKey[] = "veko-drag-refused";

CefRefPtr<CefClient> ClientOf(gpointer data) { return static_cast<CefBrowserImpl*>(data)->Client(); }

// Edits the menu WebKit is about to show, in place. menu_ is borrowed without a reference, so the
// model is for use during OnBeforeContextMenu and should not be kept.
class MenuModel : public CefMenuModel {
 public:
  explicit MenuModel(WebKitContextMenu* menu) : menu_(menu) {}
  bool Clear() override {
    webkit_context_menu_remove_all(menu_);
    return true;
  }
  int GetCount() override { return static_cast<int>(webkit_context_menu_get_n_items(menu_)); }
  // An index past the end yields no item, and an item may have no action or label; these cases
  // answer an empty string.
  CefString GetLabelAt(int index) override {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu_, static_cast<guint>(index));
    GtkAction* action = nullptr;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (item) action = webkit_context_menu_item_get_action(item);
    const char* label = action ? gtk_action_get_label(action) : nullptr;
    G_GNUC_END_IGNORE_DEPRECATIONS
    return label ? label : "";
  }
  // Later items move down by one: after removing index 1 of three, the old index 2 is the new 1.
  // Remove several from the highest index down.
  bool RemoveAt(int index) override {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu_, static_cast<guint>(index));
    if (!item) return false;
    webkit_context_menu_remove(menu_, item);
    return true;
  }

 private:
  WebKitContextMenu* menu_;
  IMPLEMENT_REFCOUNTING(MenuModel);
};

// Copies what it needs from the hit test, so unlike the menu model it stays usable after the
// signal. Without a hit result the link is empty and nothing is editable.
class MenuParams : public CefContextMenuParams {
 public:
  MenuParams(WebKitHitTestResult* hit, int x, int y) : x_(x), y_(y) {
    const char* link = hit ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    link_ = link ? link : "";
    editable_ = hit && webkit_hit_test_result_context_is_editable(hit);
  }
  int GetXCoord() override { return x_; }
  int GetYCoord() override { return y_; }
  CefString GetLinkUrl() override { return link_; }
  bool IsEditable() override { return editable_; }

 private:
  int x_, y_;
  std::string link_;
  bool editable_ = false;
  IMPLEMENT_REFCOUNTING(MenuParams);
};

// Judges a drag by the names of the data types it offers; the data itself is not requested. A drag
// may count as both link and file when it offers types of both kinds.
class DragData : public CefDragData {
 public:
  explicit DragData(GdkDragContext* context) {
    for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next) {
      // The name is newly allocated and freed here, after the copy. The target list belongs to the
      // drag context and is left alone.
      gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(t->data));
      const std::string target = name ? name : "";
      g_free(name);
      if (target == "text/uri-list" || target == "_NETSCAPE_URL" || target == "text/x-moz-url") link_ = true;
      if (target == "application/x-gnome-icon-list") file_ = true;
    }
  }
  bool IsLink() override { return link_; }
  bool IsFile() override { return file_; }
  CefString GetLinkURL() override { return CefString(); }

 private:
  bool link_ = false;
  bool file_ = false;
  IMPLEMENT_REFCOUNTING(DragData);
};

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent* event, WebKitHitTestResult* hit,
                       gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<CefClient> client = browser->Client();
  CefRefPtr<CefContextMenuHandler> handler = client ? client->GetContextMenuHandler() : nullptr;
  if (!handler) return FALSE;
  // Without an event the menu is reported at 0, 0. Fractions are cut off below, so 120.7 becomes
  // 120.
  gdouble x = 0, y = 0;
  if (event) gdk_event_get_coords(event, &x, &y);
  handler->OnBeforeContextMenu(browser.get(), browser->GetMainFrame(),
                               new MenuParams(hit, static_cast<int>(x), static_cast<int>(y)), new MenuModel(menu));
  // Counted after the client has edited the menu through MenuModel, so a Clear or the removal of
  // the last item suppresses it.
  return webkit_context_menu_get_n_items(menu) == 0;  // an emptied menu is not shown
}

// The work of both fullscreen signals. Its extra parameter does not fit the signal signature,
// hence the two small wrappers that are connected instead. TRUE is returned even without a display
// handler, so WebKit's own fullscreen change is stopped in that case too.
gboolean OnFullscreen(WebKitWebView*, gpointer data, bool enter) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<CefClient> client = browser->Client();
  if (CefRefPtr<CefDisplayHandler> display = client ? client->GetDisplayHandler() : nullptr)
    display->OnFullscreenModeChange(browser.get(), enter);
  // The client places its windows; the top-level window is left as it is.
  return TRUE;
}
gboolean OnEnterFullscreen(WebKitWebView* view, gpointer data) { return OnFullscreen(view, data, true); }
gboolean OnLeaveFullscreen(WebKitWebView* view, gpointer data) { return OnFullscreen(view, data, false); }

// Arrives repeatedly as the pointer moves, so the client's answer is stored on the widget and
// reused. Without a drag handler the drag counts as accepted.
gboolean OnDragMotion(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data) {
  CefEngineWorkScope engineWork;
  // Asked once per drag; a refused drag stays refused until it leaves.
  int state = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kDragRefusedKey));
  if (state == 0) {
    CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
    CefRefPtr<CefClient> client = browser->Client();
    CefRefPtr<CefDragHandler> handler = client ? client->GetDragHandler() : nullptr;
    // OnDragEnter answers true to refuse the drag.
    const bool refused = handler && handler->OnDragEnter(browser.get(), new DragData(context),
                                                         CefGdkTranslate::DragMaskOf(gdk_drag_context_get_actions(context)));
    state = refused ? 2 : 1;
    g_object_set_data(G_OBJECT(widget), kDragRefusedKey, GINT_TO_POINTER(state));
  }
  if (state != 2) return FALSE;
  // An action of 0 tells the drag source that nothing can be dropped here. An accepted drag
  // returned FALSE above, and WebKit sets the status itself.
  gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

// Forgets the answer, so the next drag over the view asks the client again.
void OnDragLeave(GtkWidget* widget, GdkDragContext*, guint, gpointer) {
  g_object_set_data(G_OBJECT(widget), kDragRefusedKey, GINT_TO_POINTER(0));
}

gboolean OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer) {
  const bool refused = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kDragRefusedKey)) == 2;
  g_object_set_data(G_OBJECT(widget), kDragRefusedKey, GINT_TO_POINTER(0));
  if (!refused) return FALSE;
  gtk_drag_finish(context, FALSE, FALSE, time);
  return TRUE;
}

// Translates a GDK key event and asks the client about it; true means that the client consumed the
// key. OnKey calls this with different types for the same key press.
bool AskKeyHandler(CefBrowserImpl* browser, CefKeyboardHandler* handler, GdkEventKey* key, cef_key_event_type_t type) {
  CefKeyEvent event;
  event.type = type;
  event.modifiers = CefGdkTranslate::FlagsOf(key->state);
  event.windows_key_code = CefGdkTranslate::VirtualKeyOf(key->keyval);
  event.native_key_code = key->hardware_keycode;
  // Mod1 is normally the Alt key.
  event.is_system_key = (key->state & GDK_MOD1_MASK) != 0;
  const gunichar c = gdk_keyval_to_unicode(key->keyval);
  // The field holds one UTF-16 unit, so a character beyond it is reported as 0: U+0061 passes as
  // 0x61, while U+1F600 gives 0.
  event.character = event.unmodified_character = static_cast<char16_t>(c <= 0xFFFF ? c : 0);
  event.focus_on_editable_field = browser->FocusEditable();
  // The call needs somewhere to write this, but its value is not used: the returned result alone
  // decides.
  bool shortcut = false;
  return handler->OnPreKeyEvent(browser, event, reinterpret_cast<GdkEvent*>(key), &shortcut);
}

// Serves both key signals. A release is asked once, as KEYUP. A press is asked as RAWKEYDOWN and,
// when it yields a character without Ctrl or Alt, again as CHAR: "a" gives two questions, Ctrl+A
// one.
gboolean OnKey(GtkWidget*, GdkEventKey* key, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<CefClient> client = ClientOf(data);
  CefRefPtr<CefKeyboardHandler> handler = client ? client->GetKeyboardHandler() : nullptr;
  if (!handler) return FALSE;
  if (key->type == GDK_KEY_RELEASE) return AskKeyHandler(browser.get(), handler.get(), key, KEYEVENT_KEYUP);
  bool consumed = AskKeyHandler(browser.get(), handler.get(), key, KEYEVENT_RAWKEYDOWN);
  const gunichar c = gdk_keyval_to_unicode(key->keyval);
  if (c != 0 && !(key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)))
    consumed = AskKeyHandler(browser.get(), handler.get(), key, KEYEVENT_CHAR) || consumed;
  return consumed;
}

gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
  auto* browser = static_cast<CefBrowserImpl*>(data);
  // The message is handled before this returns. The check skips a browser whose handle is not a
  // live window. FALSE then lets WebKit do its own focus work.
  if (IsWindow(browser->WindowHandle())) SendMessageW(browser->WindowHandle(), WM_SETFOCUS, 0, 0);
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
  auto* browser = static_cast<CefBrowserImpl*>(data);
  if (IsWindow(browser->WindowHandle())) SendMessageW(browser->WindowHandle(), WM_KILLFOCUS, 0, 0);
  return FALSE;
}

}  // namespace

// Call once per view: a second call would run each callback twice for one signal.
void CefViewInput::Connect(CefBrowserImpl* browser) {
  WebKitWebView* view = browser->View();
  g_signal_connect(view, "context-menu", G_CALLBACK(OnContextMenu), browser);
  g_signal_connect(view, "enter-fullscreen", G_CALLBACK(OnEnterFullscreen), browser);
  g_signal_connect(view, "leave-fullscreen", G_CALLBACK(OnLeaveFullscreen), browser);
  g_signal_connect(view, "drag-motion", G_CALLBACK(OnDragMotion), browser);
  g_signal_connect(view, "drag-leave", G_CALLBACK(OnDragLeave), browser);
  g_signal_connect(view, "drag-drop", G_CALLBACK(OnDragDrop), browser);
  // Press and release share OnKey, which tells them apart by the event type.
  g_signal_connect(view, "key-press-event", G_CALLBACK(OnKey), browser);
  g_signal_connect(view, "key-release-event", G_CALLBACK(OnKey), browser);
  g_signal_connect(view, "focus-in-event", G_CALLBACK(OnFocusIn), browser);
  g_signal_connect(view, "focus-out-event", G_CALLBACK(OnFocusOut), browser);
}
