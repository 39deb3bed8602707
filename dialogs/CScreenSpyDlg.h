// The chat's screenshot tool: a rectangle of the frozen screen, confirmed, is saved as a PNG and
// handed to the classroom window (WM_CLASS_SCREENSHOT_READY with its path), which puts it into the
// chat input box; a double click copies it to the clipboard instead.
#pragma once

#include <string>

#include "dialogs/ScreenToolDlg.h"

class CScreenSpyDlg : public ScreenToolDlg {
 public:
  static constexpr int kToolbarPicture = 135;
  static constexpr int kHoverCancel = 16;
  static constexpr int kHoverConfirm = 256;

  CScreenSpyDlg();

  // Saves the selection under a new file name of the lesson's screenshot folder and sends the
  // path to the classroom window; false (logged, nothing sent) when no file was written.
  bool Confirm();
  // The file the next confirm writes: "tempimage<tick>.png", with a number added when that name
  // is taken (two confirms in one tick keep both files).
  static std::wstring NextFileName(const std::wstring& folder, unsigned long tick);

 protected:
  void OnToolButton(size_t index) override;
};
