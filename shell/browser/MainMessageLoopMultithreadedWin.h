// Main loop of the main thread while the engine runs its own UI thread: tasks travel as a window
// message to a hidden message window. Until Run has made that window, tasks wait in a queue.
#pragma once

#include <deque>
#include <mutex>

#include "platform/win32/winuser.h"
#include "shell/browser/MainMessageLoop.h"

namespace client {

class MainMessageLoopMultithreadedWin : public MainMessageLoop {
 public:
  MainMessageLoopMultithreadedWin();
  ~MainMessageLoopMultithreadedWin() override;

  int Run() override;
  void Quit() override;
  void PostTask(CefRefPtr<CefTask> task) override;
  bool RunsTasksOnCurrentThread() const override;
  void SetActiveDialog(HWND dialog) override { currentDialog_ = dialog; }

  size_t QueuedTaskCount();

 private:
  static LRESULT CALLBACK_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Under lock_.
  void PostTaskInternal(CefTask* task);
  HWND CreateMessageWindow();

  const cef_platform_thread_id_t ownerThreadId_;
  const UINT taskMessageId_;
  HWND currentDialog_ = nullptr;

  std::mutex lock_;
  HWND messageWindow_ = nullptr;
  std::deque<CefRefPtr<CefTask>> queuedTasks_;
};

}  // namespace client
