// The network-speed popup above the network icon: the upload and download rates ("上行带宽",
// "下行带宽") in KB/s. Two measuring threads (one per direction, each with its own meter) publish the
// rates once a second in the globals below while g_speedThreadsRunning is set; the classroom
// window's speed timer writes them into the labels. It hides when the mouse leaves it.
#pragma once

#include <atomic>
#include <string>

#include "dialogs/ClassPopupWnd.h"

// The last measured rates in KB/s; NaN while the counters cannot be read.
inline std::atomic<double> g_upSpeedKB{0.0};
inline std::atomic<double> g_downSpeedKB{0.0};

class CWlanSpeedDlg : public ClassPopupWnd {
 public:
  // "UpSpeed" and "DownSpeed"; the classroom window's speed timer writes their texts.
  CControlUI* upSpeedLabel = nullptr;
  CControlUI* downSpeedLabel = nullptr;

  // The label text of a rate: "%.1fKB/s", "--" when it could not be measured.
  static std::wstring SpeedText(double kilobytesPerSecond);

  // Sets g_speedThreadsRunning and starts the threads that are not running (the window's start and
  // each lesson's entry: leaving a lesson stops them).
  void StartMeasuring();

 protected:
  LPCTSTR GetWindowClassName() const override { return L"WLANSPEED_WINDOW"; }
  CDuiString GetSkinFile() override { return L"WlanSpeed.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

// The measuring threads: one pass a second while g_speedThreadsRunning is set.
DWORD UpSpeedThreadProc(CWlanSpeedDlg* dialog);    // returns 10005
DWORD DownSpeedThreadProc(CWlanSpeedDlg* dialog);  // returns 10004
