// The DirectUI control that makes the program's one page browser at its first layout and keeps
// the browser's window on the control's rectangle afterwards. Main thread.
#pragma once

#include "platform/cef/CefBrowserSettings.h"
#include "platform/dui/CControlUI.h"

class CefBrowserWrapper : public CControlUI {
 public:
  explicit CefBrowserWrapper(HWND parent) : m_parent(parent) {}

  void SetPos(RECT rc, bool bNeedInvalidate = true) override;

  // The page browser's settings: local pages may read files, the same-origin rules stay on.
  static CefBrowserSettings PageBrowserSettings();

 private:
  HWND m_parent;
};
