// What text controls need of the display beyond window messages: where the caret is (the input
// method puts its composition window there) and the clipboard's text. Without a display the
// clipboard lives in the process.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

class TextInputBackend {
 public:
  virtual ~TextInputBackend() = default;
  // caret: in the client coordinates of hwnd.
  virtual void CaretMoved(HWND hwnd, const RECT& caret) = 0;
  virtual bool SetClipboardText(const std::wstring& text) = 0;
  virtual bool GetClipboardText(std::wstring& text) = 0;
};

// The backend is owned by the caller; null restores the in-process one.
void SetTextInputBackend(TextInputBackend* backend);
TextInputBackend& GetTextInputBackend();
