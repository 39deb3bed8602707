// Main loop of the main thread while the engine runs its own UI thread: tasks travel as a window
// message to a hidden message window, made with the loop, so that whatever loop the main thread
// runs (the DirectUI loop of the classroom, a modal dialog's loop, or Run) executes them, in the
// order posted, once each. Quit ends Run only: without Run it does nothing, so a closed root
// window never ends the classroom's loop.
#pragma once

#include <atomic>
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

  // Tasks that could not be posted to the message window and wait (none while it exists).
  size_t QueuedTaskCount();
  bool IsRunning() const { return running_; }

 private:
  static LRESULT CALLBACK_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Under lock_.
  void PostTaskInternal(CefTask* task);
  HWND CreateMessageWindow();

  const cef_platform_thread_id_t ownerThreadId_;
  const UINT taskMessageId_;
  HWND currentDialog_ = nullptr;
  std::atomic<bool> running_{false};

  std::mutex lock_;
  HWND messageWindow_ = nullptr;
  std::deque<CefRefPtr<CefTask>> queuedTasks_;
};

}  // namespace client
