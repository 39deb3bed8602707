/*
 * Progress is m_next alone: Start and OnTimer both go through ScheduleNext, which runs unpaused
 * steps and sets the timer for the next paused one.
 */
#include "classroom/QuitSequence.h"

#include "platform/win32/winuser.h"

QuitSequence::~QuitSequence() {
  if (IsRunning()) ::KillTimer(m_window, m_timerId);
}

bool QuitSequence::Start(std::vector<Step> steps) {
  if (IsRunning() || steps.empty()) return false;
  m_steps = std::move(steps);
  m_next = 0;
  ScheduleNext();
  return true;
}

void QuitSequence::ScheduleNext() {
  // Steps without a pause run at once, after the step before them.
  while (IsRunning() && m_steps[m_next].pauseMs == 0) RunNext();
  if (IsRunning()) ::SetTimer(m_window, m_timerId, m_steps[m_next].pauseMs, nullptr);
}

void QuitSequence::RunNext() {
  // Copied, and m_next moved on, before the call, so the last step may start a new sequence.
  const std::function<void()> run = m_steps[m_next].run;
  ++m_next;
  if (run) run();
}

void QuitSequence::OnTimer() {
  ::KillTimer(m_window, m_timerId);
  if (!IsRunning()) return;
  RunNext();
  ScheduleNext();
}
