// What a file dialog is asked and what it answers: open one file, several, a folder, or a name to
// save to, with filters. The display backend shows it (platform/win32/gtk/GtkFileDialog.h).
#pragma once

#include <string>
#include <vector>

#include "platform/win32/wintypes.h"

struct FileDialogFilter {
  std::wstring description;
  std::vector<std::wstring> patterns;   // "*.png"
  std::vector<std::wstring> mimeTypes;  // "text/*"
};

struct FileDialogRequest {
  enum class Mode { Open, OpenMultiple, OpenFolder, Save };
  Mode mode = Mode::Open;
  HWND owner = nullptr;
  std::wstring title;
  // A file (its folder is shown and its name proposed) or a folder ("/" at its end).
  std::wstring defaultPath;
  std::vector<FileDialogFilter> filters;
  int selectedFilter = 0;
  bool overwritePrompt = true;
};

struct FileDialogResult {
  std::vector<std::wstring> paths;  // in the dialog's order
  int filterIndex = 0;              // the filter shown when the dialog closed
};
