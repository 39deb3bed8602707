// The client's teardown after its message loop has ended, before the window object goes: no tick
// and no worker may reach the window any more when it is deleted.
#pragma once

#include <chrono>
#include <memory>

class CMainWindow;

// The bound on joining the workers, inside the shutdown watchdog's.
inline constexpr std::chrono::seconds kWorkerJoinDeadline{10};

// Kills the window's and the video view's timers, clears g_mainWindow and the messaging layer's
// window, joins every classroom worker and the download thread, then deletes the window (its
// leave report runs then). False when a worker outlived the deadline: the window is then kept
// (that worker may still use it) and the caller must end the process.
bool ShutDownClient(std::unique_ptr<CMainWindow>& window, std::chrono::milliseconds joinDeadline = kWorkerJoinDeadline);
