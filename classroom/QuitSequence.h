// A sequence of steps on one window, each run after its pause by a one-shot timer on that window,
// so the window's thread keeps serving its messages (the workers send to it) between the steps. A
// step without a pause runs right after the one before it.
// Window thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/win32/wintypes.h"

class QuitSequence {
 public:
  struct Step {
    UINT pauseMs = 0;  // before the step
    std::function<void()> run;
  };

  QuitSequence(HWND window, UINT_PTR timerId) : m_window(window), m_timerId(timerId) {}
  ~QuitSequence();
  QuitSequence(const QuitSequence&) = delete;
  QuitSequence& operator=(const QuitSequence&) = delete;

  // Starts the steps unless a sequence runs already (false: the first one goes on alone).
  bool Start(std::vector<Step> steps);
  bool IsRunning() const { return m_next < m_steps.size(); }
  // The window's WM_TIMER with this sequence's timer id: the next step, then the timer for the one
  // after it.
  void OnTimer();

 private:
  void ScheduleNext();
  void RunNext();

  HWND m_window;
  UINT_PTR m_timerId;
  std::vector<Step> m_steps;
  size_t m_next = 0;
};
