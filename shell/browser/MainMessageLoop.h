// The main thread's task loop of the browser shell: the thread that built it runs the posted tasks.
#pragma once

#include <functional>

#include "platform/cef/CefTask.h"
#include "platform/win32/wintypes.h"

namespace client {

class MainMessageLoop {
 public:
  // Null before construction and after destruction.
  static MainMessageLoop* Get();

  virtual int Run() = 0;
  virtual void Quit() = 0;
  // Any thread.
  virtual void PostTask(CefRefPtr<CefTask> task) = 0;
  virtual bool RunsTasksOnCurrentThread() const = 0;
  virtual void SetActiveDialog(HWND dialog) = 0;

  void PostCallback(std::function<void()> closure) { PostTask(CefCreateClosureTask(std::move(closure))); }
  bool CurrentlyOnMainThread() const { return RunsTasksOnCurrentThread(); }

  MainMessageLoop(const MainMessageLoop&) = delete;
  MainMessageLoop& operator=(const MainMessageLoop&) = delete;

 protected:
  MainMessageLoop();
  virtual ~MainMessageLoop();
};

}  // namespace client
