/*
 * Runs an update as a chain of window messages: the finished signature queues the package, the
 * finished package starts the install worker, and the worker's posted outcome ends the chain.
 * m_stage records the current step, so a message that arrives at another stage is ignored.
 * StopWork has to run before RemoveStaging, because the download thread and the worker both use
 * files in the staging folder. Work that joins the download thread is posted, not done inside the
 * handler of that thread's send, which would wait for itself.
 */
#include "updater/ClassUpdateDlg.h"

#include <filesystem>

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/synchapi.h"
#include "updater/UpdaterGlobals.h"

namespace {

constexpr UINT WM_UPDATER_DOWNLOADED = WM_APP + 1;      // posted: both files are in
constexpr UINT WM_UPDATER_DOWNLOAD_FAILED = WM_APP + 2;  // posted: a download failed
constexpr UINT WM_UPDATER_INSTALLED = WM_APP + 3;        // posted by the worker, wParam = Outcome

constexpr std::int64_t kMaxSignatureDownload = static_cast<std::int64_t>(PackageVerifier::kMaxSignatureBytes);
constexpr std::int64_t kMaxPackageDownload = static_cast<std::int64_t>(PackageVerifier::kMaxPackageBytes);

void Log(const std::string& text) { WriteLog(WidenString("VekoUpdate: " + text).c_str(), 1); }

// CThread::Stop joins; the worker may be waiting in SendMessage to this thread, so the join runs
// on a helper while this thread answers those sends.
void StopAnsweringSends(CHttpDownloadThread& thread) {
  HANDLE stopped = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread stopper([&] {
    thread.Stop();
    ::SetEvent(stopped);
  });
  for (;;) {
    // With one handle in the list, WAIT_OBJECT_0 + 1 means that a sent message is waiting. The
    // event gives WAIT_OBJECT_0 and leaves the loop; so does a failed wait, and then the join
    // below still waits for the helper.
    const DWORD r = ::MsgWaitForMultipleObjects(1, &stopped, FALSE, INFINITE, QS_SENDMESSAGE);
    if (r != WAIT_OBJECT_0 + 1) break;
    if (auto queue = ThreadQueue::Current(false)) queue->HandlePendingSends();
  }
  stopper.join();
  ::CloseHandle(stopped);
}

}  // namespace

ClassUpdateDlg::ClassUpdateDlg(UpdateRequest request, std::optional<VersionedInstall> install, PackageVerifier verifier)
    : m_request(std::move(request)), m_install(std::move(install)), m_verifier(std::move(verifier)) {}

// Destroying a joinable std::thread ends the process, so StopWork joins m_installWorker before the
// members go. After an earlier StopWork and RemoveStaging there is nothing left to join or delete.
ClassUpdateDlg::~ClassUpdateDlg() {
  StopWork();
  RemoveStaging();
}

LRESULT ClassUpdateDlg::ResponseDefaultKeyEvent(WPARAM wParam) { return wParam == static_cast<WPARAM>(VK_ESCAPE) ? 1 : 0; }

LRESULT ClassUpdateDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) return 0;  // Alt+F4 and the system menu do not end an update
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void ClassUpdateDlg::InitWindow() {
  m_ui.Find(m_PaintManager);
  if (m_ui.DownLoadSlider) m_ui.DownLoadSlider->SetValue(0);
  // The controls are looked up in the skin, so each is tested for null before use.
  if (m_ui.versiontext2) {
    CDuiString text;
    text.Format(L"升级版本到%s", WidenString(m_request.version).c_str());
    m_ui.versiontext2->SetText(text);
  }
}

std::wstring ClassUpdateDlg::TipText() const { return m_ui.tiptext2 ? std::wstring(m_ui.tiptext2->GetText().GetData()) : L""; }

void ClassUpdateDlg::ShowFailure(const wchar_t* text) {
  m_stage = Stage::Failed;
  if (m_ui.tiptext2) {
    m_ui.tiptext2->SetText(text);
    m_ui.tiptext2->SetAttribute(L"textcolor", L"#FFD9342B");
  }
}

// The cap travels with the task because both downloads share one downloader, whose own limit is
// set once, to the larger package size.
void ClassUpdateDlg::QueueDownload(const std::string& url, const std::string& name, std::int64_t maxBytes) {
  DownloadTask task = DownloadTask::Make(url, m_staging + "/" + name);
  task.maxBytes = maxBytes;
  g_updaterDownloadThread.AddTask(task);
}

void ClassUpdateDlg::StartUpdate() {
  // Refused before a staging folder exists, so there is nothing to remove. Past this test
  // m_install holds a value, which OnDownloaded relies on when it dereferences it.
  if (!m_install) {
    Log("refused: not run from a versioned install");
    ShowFailure(kNotVersioned);
    return;
  }
  const auto staging = m_install->MakeStagingFolder();
  if (!staging) {
    Log("install failed: cannot make the staging folder in " + m_install->Root());
    ShowFailure(kInstallFailed);
    return;
  }
  m_staging = *staging;
  CurlDownloader& downloader = g_updaterDownloadThread.Downloader();
  CurlDownloader::Limits limits;
  limits.maxBytes = kMaxPackageDownload;
  downloader.SetLimits(limits);
  // The targets, the stage and the first task are all in place before Start, so the first message
  // has a window to go to and OnDownloadDone can tell which file came in.
  downloader.SetProgressTarget(m_hWnd, WM_CLASS_UPDATER_PROGRESS);
  downloader.SetCompletionTarget(m_hWnd, WM_CLASS_UPDATER_DONE, 0, 0);
  downloader.SetFailureTarget(m_hWnd, WM_CLASS_UPDATER_FAILED);
  m_stage = Stage::Signature;
  QueueDownload(m_request.signatureUrl, UpdateInstaller::SignatureName(m_request.version), kMaxSignatureDownload);
  m_downloadStarted = true;
  g_updaterDownloadThread.Start();
}

void ClassUpdateDlg::StopWork() {
  // The targets are cleared before the join, so the window is no longer the destination while the
  // thread winds down. A send already under way is answered by StopAnsweringSends.
  g_progressWindow = nullptr;
  CurlDownloader& downloader = g_updaterDownloadThread.Downloader();
  downloader.SetProgressTarget(nullptr, 0);
  downloader.SetCompletionTarget(nullptr, 0, 0, 0);
  downloader.SetFailureTarget(nullptr, 0);
  // The flag makes a repeated call skip the thread, and covers a window closed before any download
  // began.
  if (m_downloadStarted) {
    StopAnsweringSends(g_updaterDownloadThread);
    m_downloadStarted = false;
  }
  // A plain join is enough here: the worker posts its result and never waits for this thread.
  // During an install this blocks until UpdateInstaller::Run returns.
  if (m_installWorker.joinable()) m_installWorker.join();
}

void ClassUpdateDlg::RemoveStaging() {
  if (m_staging.empty()) return;
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing. The path is forgotten
  // either way, so a second call returns at once.
  std::filesystem::remove_all(m_staging, ec);
  m_staging.clear();
}

void ClassUpdateDlg::OnProgress(int percent) {
  if (m_stage != Stage::Package) return;  // the signature's own progress is not the package's
  m_ui.ShowPercent(percent);
}

// Called once per finished file. The first call moves from Signature to Package and queues the
// second task; the next moves to Installing. At any other stage, such as Failed, the message
// changes nothing.
void ClassUpdateDlg::OnDownloadDone() {
  if (m_stage == Stage::Signature) {
    m_stage = Stage::Package;
    QueueDownload(m_request.url, UpdateInstaller::PackageName(m_request.version), kMaxPackageDownload);
  } else if (m_stage == Stage::Package) {
    m_stage = Stage::Installing;
    // The download thread waits for this send to return: it is joined once it has.
    ::PostMessageW(m_hWnd, WM_UPDATER_DOWNLOADED, 0, 0);
  }
}

void ClassUpdateDlg::OnDownloaded() {
  // Joins the download thread first, so it is no longer writing when the worker opens the files.
  StopWork();
  m_ui.ShowPercent(100);
  HWND window = m_hWnd;
  m_installWorker = std::thread([this, window] {
    const UpdateInstaller::Outcome outcome = UpdateInstaller::Run(m_verifier, *m_install, m_staging, m_request.version);
    // Stored before the post: btnClose may join the worker and leave the loop before the message
    // is handled, and then this value is the only record of the outcome.
    m_workerOutcome = static_cast<int>(outcome);
    ::PostMessageW(window, WM_UPDATER_INSTALLED, static_cast<WPARAM>(outcome), 0);
  });
}

void ClassUpdateDlg::OnInstallResult(UpdateInstaller::Outcome outcome) {
  // Posting the message is the worker's last step, so this join is short. It also ends the use of
  // m_staging before RemoveStaging clears it.
  if (m_installWorker.joinable()) m_installWorker.join();
  RemoveStaging();
  switch (outcome) {
    case UpdateInstaller::Outcome::Installed:
      m_stage = Stage::Done;
      m_installed = true;
      ::PostQuitMessage(0);
      break;
    case UpdateInstaller::Outcome::VerifyFailed:
      ShowFailure(kVerifyFailed);
      break;
    case UpdateInstaller::Outcome::InstallFailed:
      ShowFailure(kInstallFailed);
      break;
  }
}

LRESULT ClassUpdateDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  switch (uMsg) {
    case WM_CLASS_UPDATER_PROGRESS:
      OnProgress(static_cast<int>(wParam));
      break;
    case WM_CLASS_UPDATER_DONE:
      OnDownloadDone();
      break;
    case WM_CLASS_UPDATER_FAILED:
      // Only the two download stages accept a failure. Setting Failed at once makes a later done
      // or failed message fall through, while the cleanup waits for the posted message because
      // StopWork joins the thread that is sending this one.
      if (m_stage == Stage::Signature || m_stage == Stage::Package) {
        Log("download failed: " + UrlForLog(m_stage == Stage::Signature ? m_request.signatureUrl : m_request.url) +
            " (curl " + std::to_string(wParam) + ", HTTP " + std::to_string(lParam) + ")");
        m_stage = Stage::Failed;
        ::PostMessageW(m_hWnd, WM_UPDATER_DOWNLOAD_FAILED, 0, 0);
      }
      break;
    case WM_UPDATER_DOWNLOADED:
      OnDownloaded();
      break;
    case WM_UPDATER_DOWNLOAD_FAILED:
      // Join, then delete, then show the text: the folder is removed only when the download thread
      // can no longer write to it.
      StopWork();
      RemoveStaging();
      ShowFailure(kDownloadFailed);
      break;
    case WM_UPDATER_INSTALLED:
      OnInstallResult(static_cast<UpdateInstaller::Outcome>(wParam));
      break;
    default:
      bHandled = FALSE;
      return 0;
  }
  bHandled = TRUE;
  return 0;
}

void ClassUpdateDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_ui.btnMin) {
    ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (msg.pSender == m_ui.btnClose) {
    if (m_stage == Stage::Signature || m_stage == Stage::Package) Log("download abandoned by the user");
    // If the worker is running, this waits for it, so m_workerOutcome is final when it is compared
    // below. It is still -1 when no worker was started, which matches no outcome.
    StopWork();
    RemoveStaging();
    // A switch that completed while the user closed still starts the new version.
    if (m_workerOutcome == static_cast<int>(UpdateInstaller::Outcome::Installed)) m_installed = true;
    ::PostQuitMessage(0);
  }
}
