// The updater's one window: the progress of the download, then the check and the switch. The
// signature is fetched first, then the package; both land in the install's private staging folder
// under names made from the version. Once both are in, the download thread is joined and a worker
// verifies, unpacks and switches while the window stays up. Every failure is shown; btnClose is
// always the way out (it aborts and joins the download first). Esc and the system close request do
// nothing.
//
// Thread rules: every member runs on the main thread. The download thread reaches the window only by
// SendMessage of 2336-2338 while g_progressWindow is set; the install worker only by PostMessage.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "dialogs/UpdateDialogControls.h"
#include "platform/dui/UIlib.h"
#include "updater/UpdateInstaller.h"
#include "updater/UpdaterCommandLine.h"
#include "updater/VersionedInstall.h"
#include "updater/package/PackageVerifier.h"

class ClassUpdateDlg : public WindowImplBase {
 public:
  // install: the versioned install the updater runs from; nullopt when it runs from anywhere else.
  ClassUpdateDlg(UpdateRequest request, std::optional<VersionedInstall> install, PackageVerifier verifier);
  ~ClassUpdateDlg() override;

  // Starts the downloads once the window is g_progressWindow (or shows why it cannot).
  void StartUpdate();
  // Aborts and joins the download thread, answering its sends meanwhile, and joins the install
  // worker; g_progressWindow is cleared. Safe to call more than once.
  void StopWork();
  // True once the new version is current: the caller starts it after the loop.
  bool Installed() const { return m_installed; }
  const std::optional<VersionedInstall>& Install() const { return m_install; }

  enum class Stage { Idle, Signature, Package, Installing, Done, Failed };
  Stage CurrentStage() const { return m_stage; }
  std::wstring TipText() const;

  static constexpr const wchar_t* kDownloadFailed = L"下载失败";
  static constexpr const wchar_t* kVerifyFailed = L"升级包校验失败";
  static constexpr const wchar_t* kInstallFailed = L"安装失败";
  static constexpr const wchar_t* kNotVersioned = L"当前安装不支持在线升级";

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSUPDATE_WINDOW"; }
  CDuiString GetSkinFolder() override { return CPaintManagerUI::GetInstancePath() + L"skin\\"; }
  CDuiString GetSkinFile() override { return L"ClassUpdate.xml"; }
  UILIB_RESOURCETYPE GetResourceType() const override { return UILIB_ZIPRESOURCE; }
  LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(101); }
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  void Notify(TNotifyUI& msg) override;

 private:
  void OnProgress(int percent);
  void OnDownloadDone();
  void OnDownloaded();
  void OnInstallResult(UpdateInstaller::Outcome outcome);
  void ShowFailure(const wchar_t* text);
  void QueueDownload(const std::string& url, const std::string& name, std::int64_t maxBytes);
  void RemoveStaging();

  UpdateDialogControls m_ui;

  UpdateRequest m_request;
  std::optional<VersionedInstall> m_install;
  PackageVerifier m_verifier;
  std::string m_staging;  // empty until made; removed with everything in it when the work ends
  Stage m_stage = Stage::Idle;
  bool m_installed = false;
  bool m_downloadStarted = false;
  std::thread m_installWorker;
  // The worker's outcome, also read when btnClose joined it before its message arrived; -1 until then.
  std::atomic<int> m_workerOutcome{-1};
};
