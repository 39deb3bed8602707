#include "dialogs/CWlanSpeedDlg.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/Globals.h"
#include "classroom/ClassroomThreads.h"
#include "dialogs/NetSpeedMeter.h"
#include "platform/win32/PerfData.h"
#include "platform/win32/synchapi.h"

namespace {

constexpr char kUpWorker[] = "up-speed";
constexpr char kDownWorker[] = "down-speed";

// Half a second into each pass the counters are read; a pass takes a second, or longer on a busy
// machine, and the next one then follows at once.
void Measure(int counterIndex, std::atomic<double>& rate) {
  NetSpeedMeter meter(counterIndex);
  while (g_speedThreadsRunning) {
    const DWORD start = GetTickCount();
    if (!g_classroomThreads.SleepFor(500) || !g_speedThreadsRunning) break;
    const std::optional<double> bytes = meter.Sample();
    rate = bytes ? std::fabs(*bytes / 1024.0) : std::numeric_limits<double>::quiet_NaN();
    const DWORD spent = GetTickCount() - start;
    if (spent < 1000 && !g_classroomThreads.SleepFor(1000 - spent)) break;
  }
}

}  // namespace

DWORD UpSpeedThreadProc(CWlanSpeedDlg*) {
  Measure(PERF_INDEX_BYTES_SENT, g_upSpeedKB);
  return 10005;
}

DWORD DownSpeedThreadProc(CWlanSpeedDlg*) {
  Measure(PERF_INDEX_BYTES_RECEIVED, g_downSpeedKB);
  return 10004;
}

std::wstring CWlanSpeedDlg::SpeedText(double kilobytesPerSecond) {
  if (!std::isfinite(kilobytesPerSecond)) return L"--";
  wchar_t text[48];
  std::swprintf(text, 48, L"%.1fKB/s", kilobytesPerSecond);
  return text;
}

void CWlanSpeedDlg::InitWindow() {
  upSpeedLabel = m_PaintManager.FindControl(L"UpSpeed");
  downSpeedLabel = m_PaintManager.FindControl(L"DownSpeed");
  StartMeasuring();
}

void CWlanSpeedDlg::StartMeasuring() {
  g_speedThreadsRunning = true;
  if (!g_classroomThreads.IsRunning(kUpWorker)) g_classroomThreads.Start(kUpWorker, [this] { return UpSpeedThreadProc(this); });
  if (!g_classroomThreads.IsRunning(kDownWorker))
    g_classroomThreads.Start(kDownWorker, [this] { return DownSpeedThreadProc(this); });
}

LRESULT CWlanSpeedDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;
  if (uMsg == WM_MOUSELEAVE) ShowWindow(false, true);
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}
