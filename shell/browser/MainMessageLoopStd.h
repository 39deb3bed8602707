// Main loop that is the engine's own loop: tasks go to the engine's UI thread.
#pragma once

#include "shell/browser/MainMessageLoop.h"

namespace client {

class MainMessageLoopStd : public MainMessageLoop {
 public:
  MainMessageLoopStd() = default;

  int Run() override;
  void Quit() override;
  void PostTask(CefRefPtr<CefTask> task) override;
  bool RunsTasksOnCurrentThread() const override;
  void SetActiveDialog(HWND) override {}
};

}  // namespace client
