// Marks engine work on the calling thread: client callbacks and tasks posted to the engine's
// threads. Here the engine's UI thread is the GTK main thread, so this is what still tells the
// engine's work apart from the main thread's own code (DirectUI windows, the classroom).
#pragma once

class CefEngineWorkScope {
 public:
  CefEngineWorkScope();
  ~CefEngineWorkScope();
  CefEngineWorkScope(const CefEngineWorkScope&) = delete;
  CefEngineWorkScope& operator=(const CefEngineWorkScope&) = delete;

  // True while the calling thread is inside engine work.
  static bool Active();
};
