// The network-speed popup above the network icon: upload and download rates.
// Stand-in until the dialog itself is built: its window class and skin, created hidden by the
// classroom window, and the members the classroom window uses.
#pragma once

#include <atomic>

#include "dialogs/ClassPopupWnd.h"

// The last measured rates in KB/s, written by the popup's measuring threads.
inline std::atomic<double> g_upSpeedKB{0.0};
inline std::atomic<double> g_downSpeedKB{0.0};

class CWlanSpeedDlg : public ClassPopupWnd {
 public:
  // "UpSpeed" and "DownSpeed"; the classroom window's speed timer writes their texts.
  CControlUI* upSpeedLabel = nullptr;
  CControlUI* downSpeedLabel = nullptr;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"WLANSPEED_WINDOW"; }
  CDuiString GetSkinFile() override { return L"WlanSpeed.xml"; }
};
