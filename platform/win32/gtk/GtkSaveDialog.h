// The Save As dialog of GetSaveFileNameW: a modal GtkFileChooserDialog with the request's title,
// initial name or folder, filters and overwrite question. GTK thread only.
#pragma once

#include <string>

#include "platform/win32/DesktopBackend.h"

typedef struct _GtkWidget GtkWidget;

// 1 chosen (path set), 0 cancelled.
int RunGtkSaveDialog(GtkWidget* parent, const SaveDialogRequest& request, std::wstring& path);
