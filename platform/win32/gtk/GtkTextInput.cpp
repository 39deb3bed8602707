/*
 * Forwards caret positions to the top-level host and moves text between UTF-16-style wide strings
 * and GTK's UTF-8 clipboard.
 */
#include "platform/win32/gtk/GtkTextInput.h"

#include <gtk/gtk.h>

#include "platform/win32/Utf8.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/gtk/GtkHostWindow.h"

void GtkTextInput::CaretMoved(HWND hwnd, const RECT& caret) {
  const HWND root = GetAncestor(hwnd, GA_ROOT);
  GtkHostWindow* host = display_.HostOf(root);
  if (!host) return;
  RECT inRoot = caret;
  // The RECT is converted as two POINTs, its top-left and bottom-right corners.
  MapWindowPoints(hwnd, root, reinterpret_cast<POINT*>(&inRoot), 2);
  host->SetCaret(inRoot);
}

bool GtkTextInput::SetClipboardText(const std::wstring& text) {
  const std::string utf8 = Utf8::FromWide(text);
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8.c_str(), static_cast<gint>(utf8.size()));
  // Asks a clipboard manager to keep the text after this program exits.
  gtk_clipboard_store(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  return true;
}

bool GtkTextInput::GetClipboardText(std::wstring& text) {
  // Waits for the owner's answer in a nested loop of the main context.
  gchar* utf8 = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  // Null means no text was available; the caller's string stays untouched.
  if (!utf8) return false;
  text = Utf8::ToWide(utf8);
  g_free(utf8);
  return true;
}
