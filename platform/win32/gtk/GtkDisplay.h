// The GTK 3 display backend of the window model (X11). Install it once on the main thread before
// the first window is created; windows of that thread then appear on screen, windows of other
// threads stay on the model. Message-only windows never reach it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/win32/WindowBackend.h"
#include "platform/win32/WindowRegion.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

class GtkDesktop;
class GtkHostWindow;
class GtkTextInput;
class X11HotKeys;

class GtkDisplay : public WindowBackend, public WindowRegionBackend {
 public:
  // Opens the display (gtk_init) and installs the backend; null when there is no X display.
  static GtkDisplay* Install();
  // The installed backend, or null.
  static GtkDisplay* Get();

  GtkDisplay();
  ~GtkDisplay() override;

  // The GtkFixed that is the window's client area (its origin is the client origin); null when the
  // window has none.
  GtkWidget* ClientWidget(HWND hwnd) const;
  GtkWidget* TopLevelWidget(HWND hwnd) const;
  // Drops the window's own widget, for a window whose content another widget is (a browser view):
  // it keeps its place in the model and gets no GTK input.
  void Detach(HWND hwnd);
  bool HasWindowManager() const;
  bool IsGtkThread() const { return OnGtkThread(); }

  // The window's host, on the GTK thread only (null elsewhere: a host lives and dies there).
  GtkHostWindow* HostOf(HWND hwnd) const;
  // Windows keeps owned windows above their owner, and topmost windows above all others.
  void RaiseOwned(HWND owner);
  void RestackTopmost();
  void ActivateEnabledPopupOf(HWND owner);
  // The window we last gave the keyboard to; X focus events of other windows that arrive
  // meanwhile are stale and must not change the model. Expires after a second.
  void SetPendingFocus(HWND hwnd);
  HWND PendingFocus() const;

  void WindowCreated(HWND) override;
  void WindowDestroyed(HWND) override;
  void ShownChanged(HWND, bool visible, int cmdShow) override;
  void GeometryChanged(HWND, const RECT& rect) override;
  void ZOrderChanged(HWND, HWND insertAfter) override;
  void EnabledChanged(HWND, bool) override;
  void TextChanged(HWND, const std::wstring&) override;
  void IconChanged(HWND, HICON big, HICON small) override;
  void StyleChanged(HWND, DWORD style, DWORD exStyle) override;
  void ParentChanged(HWND, HWND parent) override;
  void LayeredChanged(HWND, COLORREF key, BYTE alpha, DWORD flags) override;
  void FocusChanged(HWND focus) override;
  void Activated(HWND) override;
  bool Invalidate(HWND, const RECT* rect) override;
  HDC GetDC(HWND) override;
  void ReleaseDC(HWND, HDC) override;
  std::vector<MONITORINFO> Monitors() override;
  bool GetCursorPos(POINT*) override;
  bool SetCursorPos(int, int) override;
  HWND WindowFromPoint(POINT) override;
  int MessageBox(HWND, const std::wstring& text, const std::wstring& caption, UINT type) override;
  bool RegisterHotKey(HWND, int id, UINT modifiers, UINT vk) override;
  void UnregisterHotKey(HWND, int id) override;
  void RegionChanged(HWND, const std::vector<RECT>& rectangles) override;
  void MenuChanged(HWND, HMENU menu) override;

 private:
  bool OnGtkThread() const { return std::this_thread::get_id() == thread_; }
  HWND ChildFromPoint(HWND parent, POINT screen) const;
  HWND AnyTopLevel() const;
  void RefreshMonitors();
  // The map changes on the GTK thread only, under hostsLock_; other threads read it under the lock.
  void SetHost(HWND hwnd, std::unique_ptr<GtkHostWindow> host);
  std::set<HWND> HostedTopLevels() const;
  void DropHostsOf(HWND hwnd);  // the window's and its descendants' hosts
  void KeepModelStacking(HWND hwnd, GtkHostWindow& host);
  // Runs call on the GTK thread; waits for its result (handling what is sent to this thread
  // meanwhile) unless wait is false. 0 when that thread's loop has ended.
  LRESULT RunOnGtkThread(std::function<LRESULT()> call, bool wait = true);

  std::thread::id thread_;
  DWORD gtkThreadId_ = 0;
  HWND pendingFocus_ = nullptr;
  std::int64_t pendingSince_ = 0;
  mutable std::mutex hostsLock_;
  std::unordered_map<HWND, std::unique_ptr<GtkHostWindow>> hosts_;
  std::set<cairo_t*> scratch_;  // GetDC contexts outside painting
  std::unique_ptr<X11HotKeys> hotKeys_;
  std::unique_ptr<GtkTextInput> textInput_;
  std::unique_ptr<GtkDesktop> desktop_;  // the screen, the clipboard, drops and the save dialog
  std::mutex monitorLock_;
  std::vector<MONITORINFO> monitors_;
};
