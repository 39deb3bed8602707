// Local recording: the recording plug-in (OBS.dll, loaded at start-up) records the desktop with
// sound into a file on the user's desktop.
#include <sys/stat.h>

#include <cwchar>
#include <string>

#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/MainWindowTimerIds.h"
#include "media/im/UserManager.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/libloaderapi.h"
#include "platform/win32/shlobj.h"

namespace {

// Runs one local recording at a time through functions looked up by name in the plug-in.
// StartRecording picks an unused file name, starts the plug-in and swaps the buttons;
// StopRecording undoes this and judges the result by the plug-in's answer and the file itself.
// m_recording guards both against repeated calls, and m_recordingPath carries the file name from
// one to the other.
constexpr int kTeacher = 1;
constexpr int kMaxNameTries = 100;

using RecorderStart = int (*)(HWND window, const wchar_t* outputPath, const wchar_t* deviceName1,
                              const wchar_t* deviceName2);
using RecorderStop = int (*)();

// A path that cannot be examined for any reason counts as absent.
bool Exists(const std::wstring& path) {
  struct stat info {};
  return ::stat(PathUtil::ToNative(path).c_str(), &info) == 0;
}

// A folder or a file of zero bytes does not count, so a recording that left just an empty file is
// reported as failed.
bool IsNonEmptyFile(const std::wstring& path) {
  struct stat info {};
  return ::stat(PathUtil::ToNative(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

}  // namespace

// Builds the name from the local time. At 14:05:09 the digits after the day are 14050209: hour,
// minute, the fixed 02, then the second.
std::wstring CMainWindow::RecordingPath(const std::wstring& folder, const SYSTEMTIME& now) {
  // "02" stands between the minutes and the seconds, as the recordings have always been named.
  wchar_t stem[64];
  std::swprintf(stem, 64, L"Record_%04d%02d%02d%02d%02d02%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  const std::wstring base = folder + L"/" + stem;
  std::wstring path = base + L".tmp";
  // Two recordings within one second would share a name. If the plain name and _2 are taken the
  // result is _3; the search ends at _100, which is returned without a test.
  for (int n = 2; n <= kMaxNameTries && Exists(path); ++n) path = base + L"_" + std::to_wstring(n) + L".tmp";
  return path;
}

void CMainWindow::StartRecording() {
  if (m_recording) return;
  auto start = m_recorderModule ? reinterpret_cast<RecorderStart>(::GetProcAddress(m_recorderModule, "OBS_Start")) : nullptr;
  if (!start) {
    WriteLog(m_recorderModule ? L"CMainWindow: the recording plug-in has no OBS_Start"
                              : L"CMainWindow: the recording plug-in is not loaded",
             1);
    ShowToast(L"视频录制启动失败");
    return;
  }
  wchar_t desktop[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE)) {
    WriteLog(L"CMainWindow: no desktop folder for the recording", 1);
    ShowToast(L"视频录制启动失败");
    return;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Raised before the plug-in is called, so a second start is turned away meanwhile, and lowered
  // again when the plug-in returns 0.
  m_recording = true;
  m_recordingPath = RecordingPath(desktop, now);
  const std::wstring player = m_derviceManageDlg.ChosenPlayerName();
  const std::wstring mic = m_derviceManageDlg.ChosenMicName();
  // Zero means failure. An empty device name is passed as "Default"; player and mic are locals
  // that outlive the call, so their text stays valid throughout it.
  if (!start(::GetDesktopWindow(), m_recordingPath.c_str(), player.empty() ? L"Default" : player.c_str(),
             mic.empty() ? L"Default" : mic.c_str())) {
    m_recording = false;
    WriteLog((L"CMainWindow: the recording did not start: " + m_recordingPath).c_str(), 1);
    ShowToast(L"视频录制启动失败");
    return;
  }
  // The teacher's skin and the others use separate record controls, so the role selects which pair
  // is swapped.
  const bool teacher = g_userManager.GetRole() == kTeacher;
  SetControlVisible(teacher ? m_ui.btnBeginRecord : m_ui.btnBeginRecordAss, false);
  SetControlVisible(teacher ? m_ui.btnStopRecord : m_ui.btnStopRecordAss, true);
  ::SetTimer(m_hWnd, MainWindowTimer::kRecordingClock, 1000, nullptr);
  // In time although the timer is already set: its first tick is a message and cannot be handled
  // before this function returns to the loop.
  m_recordSeconds = 0;
}

void CMainWindow::StopRecording() {
  if (!m_recording) return;
  auto stop = m_recorderModule ? reinterpret_cast<RecorderStop>(::GetProcAddress(m_recorderModule, "OBS_Stop")) : nullptr;
  // Without a stop function the recording counts as unfinished. The flag, timer and buttons are
  // still reset, so the user is not left in the recording state.
  const int finished = stop ? stop() : 0;
  m_recording = false;
  ::KillTimer(m_hWnd, MainWindowTimer::kRecordingClock);
  const bool teacher = g_userManager.GetRole() == kTeacher;
  SetControlVisible(teacher ? m_ui.btnStopRecord : m_ui.btnStopRecordAss, false);
  SetControlVisible(teacher ? m_ui.btnBeginRecord : m_ui.btnBeginRecordAss, true);
  if (CControlUI* clock = teacher ? m_ui.recordTimeText : m_ui.recordTimeTextAss) clock->SetText(L"00:00:00");
  // Success only for a file the plug-in finished and that holds something.
  if (finished && IsNonEmptyFile(m_recordingPath)) {
    ShowToast(L"视频录制成功，请在桌面查看");
    return;
  }
  WriteLog((L"CMainWindow: the recording failed: " + m_recordingPath).c_str(), 1);
  ShowToast(L"视频录制失败");
}
