// The client's update dialog: checks the back office for a newer client ("Menu_Update"), shows the
// version and its notes on page 2, and on the user's word (or a forced offer) starts the updater
// VekoUpdate with "<url>,<version>" and ends the client once it runs.
//
// Thread rules: main thread only. The check's request runs on a worker of the dialog, which posts
// WM_CLASS_UPDATE_CHECKED back; the download thread sends WM_CLASS_UPDATE_PROGRESS.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/VersionRecord.h"
#include "dialogs/ClassPopupWnd.h"
#include "dialogs/UpdateDialogControls.h"

// Posted by the check's worker when the reply is in.
constexpr UINT WM_CLASS_UPDATE_CHECKED = 3390;

class ClassUpdateDlg : public ClassPopupWnd {
 public:
  ~ClassUpdateDlg() override;

  // The notes split at "&&" into the four lines newversiontext1..4 (an empty text leaves a line
  // empty): one part goes to line 2, two to lines 2-3, three to 1-3, four to 1-4; from five on,
  // line 4 holds the fourth part and the rest. A leading "&&" is no separator.
  static std::array<std::wstring, 4> SplitNotes(const std::wstring& info);

  // Starts VekoUpdate beside the client with the stored offer; false (and nothing started) when
  // the offer is not a newer version with an acceptable URL or the program cannot be started.
  bool StartUpdater();

  // The record as the one offer store (the lesson record's update fields) keeps it.
  static void StoreOffer(const VersionRecord& record);

  bool UpdateAvailable() const { return m_updateAvailable; }
  bool Downloading() const { return m_downloading; }
  // Waits for a check still running (the window's teardown).
  void JoinCheck();

  static constexpr const wchar_t* kChecking = L"正在检测新版本，请稍候...";
  static constexpr const wchar_t* kUpToDate = L"已经是最版本了！";
  static constexpr const wchar_t* kCheckFailed = L"检测失败";
  static constexpr const wchar_t* kStartFailed = L"启动升级程序失败";

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSUPDATE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassUpdateDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  void Notify(TNotifyUI& msg) override;

 private:
  void BeginCheck();
  void OnCheckReply();
  void ShowOnPageZero(const wchar_t* text);
  void OnStartUpdater();
  void OnProgress(int percent);

  UpdateDialogControls m_ui;
  bool m_updateAvailable = false;
  bool m_downloading = false;

  std::thread m_checkWorker;
  std::mutex m_replyLock;
  std::string m_reply;  // under m_replyLock
};
