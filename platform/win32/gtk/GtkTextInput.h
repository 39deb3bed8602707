// Text input over GTK: the caret goes to the input method of the window's top-level host, the
// clipboard is the desktop's CLIPBOARD selection.
#pragma once

#include "platform/win32/TextInputBackend.h"

class GtkDisplay;

class GtkTextInput : public TextInputBackend {
 public:
  explicit GtkTextInput(GtkDisplay& display) : display_(display) {}

  void CaretMoved(HWND hwnd, const RECT& caret) override;
  bool SetClipboardText(const std::wstring& text) override;
  bool GetClipboardText(std::wstring& text) override;

 private:
  GtkDisplay& display_;
};
