// The program's one file dialog: a modal GtkFileChooserDialog for a FileDialogRequest. Main
// (GTK) thread.
#pragma once

#include "platform/win32/FileDialog.h"

// 1 chosen (result filled), 0 cancelled, -1 no dialog could be shown (no display).
int RunGtkFileDialog(const FileDialogRequest& request, FileDialogResult& result);
