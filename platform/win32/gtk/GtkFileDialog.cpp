/*
 * Builds a GTK file chooser from a request, runs it modally and copies the choice back as wide
 * strings. RunGtkFileDialog sets up the chooser in order (mode, filters, start path), then blocks
 * in gtk_dialog_run and reads the result before destroying the widget. The helpers translate the
 * mode, the owner window and the default path into GTK terms, with text passing through UTF-8 in
 * both directions.
 */
#include "platform/win32/gtk/GtkFileDialog.h"

#include <gtk/gtk.h>

#include "platform/win32/Utf8.h"
#include "platform/win32/gtk/GtkDisplay.h"
#include "platform/win32/winuser.h"

namespace {

std::string Narrow(const std::wstring& text) { return Utf8::FromWide(text); }

GtkFileChooserAction ActionOf(FileDialogRequest::Mode mode) {
  switch (mode) {
    case FileDialogRequest::Mode::OpenFolder: return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    case FileDialogRequest::Mode::Save: return GTK_FILE_CHOOSER_ACTION_SAVE;
    default: return GTK_FILE_CHOOSER_ACTION_OPEN;
  }
}

// A child control works as owner too, since GA_ROOT climbs to its top-level window first. A null
// result simply leaves the dialog without a transient parent.
GtkWindow* ParentOf(HWND owner) {
  GtkDisplay* display = GtkDisplay::Get();
  if (!display || !owner) return nullptr;
  GtkWidget* top = display->TopLevelWidget(GetAncestor(owner, GA_ROOT));
  return top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

void SetDefaultPath(GtkFileChooser* chooser, const FileDialogRequest& request) {
  const std::string path = Narrow(request.defaultPath);
  if (path.empty()) return;
  // A trailing slash marks a folder in each mode: "/home/a/" opens that folder, while "/home/a" in
  // save mode opens "/home" and suggests the name "a".
  if (request.mode == FileDialogRequest::Mode::OpenFolder || path.back() == '/') {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  gchar* folder = g_path_get_dirname(path.c_str());
  gchar* name = g_path_get_basename(path.c_str());
  // A bare name such as "a.txt" has the dirname ".", which says nothing useful, so the chooser
  // then keeps its own folder.
  if (g_path_is_absolute(path.c_str())) gtk_file_chooser_set_current_folder(chooser, folder);
  if (request.mode == FileDialogRequest::Mode::Save) gtk_file_chooser_set_current_name(chooser, name);
  else if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) gtk_file_chooser_select_filename(chooser, path.c_str());
  g_free(folder);
  g_free(name);
}

}  // namespace

int RunGtkFileDialog(const FileDialogRequest& request, FileDialogResult& result) {
  if (!GtkDisplay::Get() || !gdk_display_get_default()) return -1;
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  const std::string title = Narrow(request.title);
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.empty() ? nullptr : title.c_str(), ParentOf(request.owner),
                                                  ActionOf(request.mode), "_Cancel", GTK_RESPONSE_CANCEL,
                                                  save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.mode == FileDialogRequest::Mode::OpenMultiple);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, save && request.overwritePrompt);
  // Kept in request order, so a request index finds its filter and the chooser's returned pointer
  // finds its index. The pointers are borrowed.
  std::vector<GtkFileFilter*> filters;
  for (const FileDialogFilter& f : request.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, Narrow(f.description).c_str());
    for (const std::wstring& pattern : f.patterns) gtk_file_filter_add_pattern(filter, Narrow(pattern).c_str());
    for (const std::wstring& mime : f.mimeTypes) gtk_file_filter_add_mime_type(filter, Narrow(mime).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the floating reference
    filters.push_back(filter);
  }
  // An index outside the list, such as -1, leaves the initial filter to GTK.
  if (request.selectedFilter >= 0 && static_cast<size_t>(request.selectedFilter) < filters.size())
    gtk_file_chooser_set_filter(chooser, filters[static_cast<size_t>(request.selectedFilter)]);
  SetDefaultPath(chooser, request);

  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  int answer = 0;
  if (response == GTK_RESPONSE_ACCEPT) {
    // The caller owns both the list and its strings, hence the full free below.
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* n = names; n; n = n->next) result.paths.push_back(Utf8::ToWide(static_cast<const char*>(n->data)));
    g_slist_free_full(names, g_free);
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosen) result.filterIndex = static_cast<int>(i);
    // Accepting something without a local file name yields no paths and counts as cancelled.
    answer = result.paths.empty() ? 0 : 1;
  }
  gtk_widget_destroy(dialog);
  return answer;
}
