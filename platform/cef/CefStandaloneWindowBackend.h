// Window backend without the display backend: each parent window gets its own top-level GtkWindow
// with a GtkFixed, sized as the parent's client area.
#pragma once

#include <map>
#include <mutex>

#include "platform/cef/CefWindowBackend.h"

class CefStandaloneWindowBackend : public CefWindowBackend {
 public:
  static CefStandaloneWindowBackend& Instance();

  GtkWidget* ContainerFor(HWND parent) override;

  // The top-level window made for a parent (null when none was made).
  GtkWidget* TopLevelFor(HWND parent);
  // Destroys the top-level windows made so far.
  void Reset();

 private:
  struct TopLevel {
    GtkWidget* window = nullptr;
    GtkWidget* fixed = nullptr;
  };

  std::mutex lock_;
  std::map<HWND, TopLevel> parents_;
};
