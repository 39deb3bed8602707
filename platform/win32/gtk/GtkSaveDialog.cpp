/*
 * Runs a modal GTK file chooser for one save request and turns its answer into a path and a 1 or 0
 * result. The request's filters, folder and name are put into the chooser before it runs, and the
 * chosen name is read before the dialog is destroyed.
 */
#include "platform/win32/gtk/GtkSaveDialog.h"

#include <gtk/gtk.h>

#include "platform/win32/Utf8.h"

namespace {

// Splits the pattern list at semicolons: "*.txt;*.log" gives two patterns, and empty parts, as in
// "*.txt;", are skipped. The new filter's floating reference is taken over by the chooser it is
// added to.
GtkFileFilter* FilterOf(const std::wstring& description, const std::wstring& patterns) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, Utf8::FromWide(description).c_str());
  size_t from = 0;
  while (from <= patterns.size()) {
    const size_t end = patterns.find(L';', from);
    const std::wstring one = patterns.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
    if (!one.empty()) gtk_file_filter_add_pattern(filter, Utf8::FromWide(one).c_str());
    if (end == std::wstring::npos) break;
    from = end + 1;
  }
  return filter;
}

}  // namespace

int RunGtkSaveDialog(GtkWidget* parent, const SaveDialogRequest& request, std::wstring& path) {
  const std::string title = request.title.empty() ? std::string("另存为") : Utf8::FromWide(request.title);
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent ? GTK_WINDOW(parent) : nullptr,
                                                  GTK_FILE_CHOOSER_ACTION_SAVE, "取消", GTK_RESPONSE_CANCEL, "保存",
                                                  GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, request.overwritePrompt);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  const std::string initial = Utf8::FromWide(request.fileName);
  // GTK takes folder and name separately: "/tmp/a.txt" becomes folder "/tmp" and name "a.txt".
  if (initial.find('/') != std::string::npos) {
    gchar* folder = g_path_get_dirname(initial.c_str());
    gchar* name = g_path_get_basename(initial.c_str());
    gtk_file_chooser_set_current_folder(chooser, folder);
    gtk_file_chooser_set_current_name(chooser, name);
    g_free(folder);
    g_free(name);
  } else {
    gtk_file_chooser_set_current_name(chooser, initial.c_str());
  }
  bool first = true;
  for (const auto& [description, patterns] : request.filters) {
    GtkFileFilter* filter = FilterOf(description, patterns);
    gtk_file_chooser_add_filter(chooser, filter);
    // Adding a filter does not select it, so the first one is made current explicitly.
    if (first) gtk_file_chooser_set_filter(chooser, filter);
    first = false;
  }
  // Blocks in a nested main loop, so other GTK events and timers are still handled meanwhile.
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  int result = 0;
  if (response == GTK_RESPONSE_ACCEPT) {
    // Accept without a local file name counts as cancelled; path is written only on success.
    if (gchar* chosen = gtk_file_chooser_get_filename(chooser)) {
      path = Utf8::ToWide(chosen);
      g_free(chosen);
      result = 1;
    }
  }
  gtk_widget_destroy(dialog);
  return result;
}
