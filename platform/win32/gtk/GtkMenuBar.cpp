// The menu bar of a top-level window: a GtkMenuBar built from the window's HMENU, above the
// client area. Choosing an item posts WM_COMMAND; opening and closing the menus sends
// WM_ENTERMENULOOP and WM_EXITMENULOOP.
#include <gtk/gtk.h>

#include <string>

#include "platform/win32/Menu.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/gtk/GtkHostWindow.h"

namespace {

// Key of a flag kept on the bar widget from the first menu shown until the bar deactivates, so
// that each WM_EXITMENULOOP answers one WM_ENTERMENULOOP.
constexpr char kInLoopKey[] = "veko-menu-loop";

// "&File" → "_File"; "&&" stays one '&'; GTK's own '_' is doubled.
std::string MnemonicLabel(const std::wstring& text) {
  // "&Save as_copy", a tab and "Ctrl+S" give "_Save as__copy".
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'_') out += L"__";
    else if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] == L'&') {
      out += L'&';
      // Steps over the second '&' of the pair, which would otherwise be read as a mnemonic mark of
      // its own.
      ++i;
    } else if (text[i] == L'&') out += L'_';
    else if (text[i] == L'\t') break;  // an accelerator's text is not shown
    else out += text[i];
  }
  return Utf8::FromWide(out);
}

// What a leaf item needs to report its choice. It lives on the heap because the signal handler
// outlasts Fill; the handler's closure owns it.
struct ItemTarget {
  HWND hwnd;
  UINT id;
};

void OnActivate(GtkMenuItem*, gpointer data) {
  auto* target = static_cast<ItemTarget*>(data);
  // Posted, so the window procedure runs from the message loop and not inside GTK's signal
  // emission, where it could replace the very bar that is emitting. WM_COMMAND has 16 bits for the
  // id, so an id of 0x12345 would arrive as 0x2345.
  PostMessageW(target->hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(target->id), 0), 0);
}

void OnMenuShown(GtkWidget*, gpointer data) {
  GtkWidget* bar = static_cast<GtkWidget*>(data);
  // Every submenu emits "show" as it opens, nested ones included; after the first, the flag keeps
  // the others from announcing the loop again.
  if (g_object_get_data(G_OBJECT(bar), kInLoopKey)) return;
  g_object_set_data(G_OBJECT(bar), kInLoopKey, GINT_TO_POINTER(1));
  SendMessageW(static_cast<HWND>(g_object_get_data(G_OBJECT(bar), "veko-hwnd")), WM_ENTERMENULOOP, 0, 0);
}

void OnBarDeactivated(GtkMenuShell* shell, gpointer) {
  if (!g_object_get_data(G_OBJECT(shell), kInLoopKey)) return;
  // Cleared before the message is sent, so a handler that opens a menu again starts a new enter
  // and exit pair.
  g_object_set_data(G_OBJECT(shell), kInLoopKey, nullptr);
  SendMessageW(static_cast<HWND>(g_object_get_data(G_OBJECT(shell), "veko-hwnd")), WM_EXITMENULOOP, 0, 0);
}

// Recurses into submenus but hands the same bar down, so menus at any depth share its one loop
// flag. An item with a submenu gets no activate handler and therefore never posts WM_COMMAND.
void Fill(GtkWidget* shell, HMENU menu, HWND hwnd, GtkWidget* bar) {
  for (const MenuItemInfo& entry : MenuItemsOf(menu)) {
    GtkWidget* item = nullptr;
    if (entry.flags & MF_SEPARATOR) {
      item = gtk_separator_menu_item_new();
    } else {
      item = gtk_menu_item_new_with_mnemonic(MnemonicLabel(entry.text).c_str());
      if (entry.submenu) {
        GtkWidget* submenu = gtk_menu_new();
        Fill(submenu, entry.submenu, hwnd, bar);
        g_signal_connect(submenu, "show", G_CALLBACK(OnMenuShown), bar);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
      } else {
        // The lambda is the closure's destroy notifier: GLib calls it when the handler goes away
        // with its item, which frees the ItemTarget.
        g_signal_connect_data(item, "activate", G_CALLBACK(OnActivate), new ItemTarget{hwnd, entry.id},
                              [](gpointer data, GClosure*) { delete static_cast<ItemTarget*>(data); },
                              static_cast<GConnectFlags>(0));
      }
      gtk_widget_set_sensitive(item, !(entry.flags & (MF_GRAYED | MF_DISABLED)));
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
  }
}

}  // namespace

void GtkHostWindow::SetMenuBar(HMENU menu) {
  if (!window_) return;
  // The bar is rebuilt from scratch, never patched: a changed HMENU shows up only after another
  // call. Clearing the pointer keeps MenuBarHeight off the destroyed widget.
  if (menuBar_) {
    gtk_widget_destroy(menuBar_);
    menuBar_ = nullptr;
  }
  if (menu) {
    menuBar_ = gtk_menu_bar_new();
    g_object_set_data(G_OBJECT(menuBar_), "veko-hwnd", hwnd_);
    Fill(menuBar_, menu, hwnd_, menuBar_);
    g_signal_connect(menuBar_, "deactivate", G_CALLBACK(OnBarDeactivated), nullptr);
    gtk_box_pack_start(GTK_BOX(box_), menuBar_, FALSE, FALSE, 0);
    gtk_widget_show_all(menuBar_);
  }
  // The window's rectangle in the model is the same as before, but the bar's height may not be, so
  // the geometry is applied again.
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  SetGeometry(rect);
}

int GtkHostWindow::MenuBarHeight() const {
  if (!menuBar_ || !gtk_widget_get_visible(menuBar_)) return 0;
  int minimum = 0, natural = 0;
  // Asks for the preferred height, not the allocated one, which is not set until GTK has laid the
  // bar out.
  gtk_widget_get_preferred_height(menuBar_, &minimum, &natural);
  return natural;
}
