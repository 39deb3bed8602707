/*
 * Takes an update from check to start. BeginCheck fetches the version reply on a worker thread,
 * which stores it under a lock and posts a message; OnCheckReply then joins the worker, parses the
 * reply, stores the offer and shows either a status on page 0 or the notes on page 2. A click or a
 * window message starts the updater from the stored offer, and the client quits only if the
 * process was created. Progress messages drive the percent display and dismiss the dialog at 100.
 */
#include "dialogs/ClassUpdateDlg.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/ProgramVersion.h"
#include "app/UpdateVersion.h"
#include "app/VersionRecord.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/processthreadsapi.h"
#include "platform/win32/synchapi.h"

namespace {

void SetText(CControlUI* control, const std::wstring& text) {
  if (control) control->SetText(text.c_str());
}

std::wstring OwnVersion() { return std::wstring(GetProgramVersion().GetString()); }

}  // namespace

// Destroying a std::thread that is still joinable terminates the program, and the worker uses
// members of this object, so it has to finish first.
ClassUpdateDlg::~ClassUpdateDlg() { JoinCheck(); }

void ClassUpdateDlg::JoinCheck() {
  if (m_checkWorker.joinable()) m_checkWorker.join();
}

void ClassUpdateDlg::InitWindow() { m_ui.Find(m_PaintManager); }

std::array<std::wstring, 4> ClassUpdateDlg::SplitNotes(const std::wstring& info) {
  std::vector<std::wstring> parts;
  std::wstring rest = info;
  for (;;) {
    const std::size_t at = rest.find(L"&&");
    if (at == std::wstring::npos || at == 0) break;
    parts.push_back(rest.substr(0, at));
    rest = rest.substr(at + 2);
  }
  parts.push_back(rest);
  std::array<std::wstring, 4> lines;
  switch (parts.size()) {
    case 1: lines[1] = parts[0]; break;
    case 2: lines[1] = parts[0]; lines[2] = parts[1]; break;
    case 3: lines[0] = parts[0]; lines[1] = parts[1]; lines[2] = parts[2]; break;
    default:
      // Five parts and more used to show no line at all: the fourth line takes the rest.
      for (std::size_t i = 0; i < 3; ++i) lines[i] = parts[i];
      for (std::size_t i = 3; i < parts.size(); ++i) lines[3] += (i > 3 ? L" " : L"") + parts[i];
      break;
  }
  return lines;
}

// Page 0 serves every status text, and its button is labelled as a plain confirmation.
void ClassUpdateDlg::ShowOnPageZero(const wchar_t* text) {
  SetText(m_ui.tiptext1, text);
  SetText(m_ui.UpdateBtn, L"确定");
  if (m_ui.WizardTab) m_ui.WizardTab->SelectItem(0);
}

void ClassUpdateDlg::BeginCheck() {
  // The worker stays joinable until OnCheckReply joins it, so a second request is also ignored
  // while a finished reply waits in the message queue.
  if (m_checkWorker.joinable()) return;  // a check is running: its reply is on its way
  m_updateAvailable = false;
  ShowOnPageZero(kChecking);
  SetText(m_ui.versiontext1, L"当前版本" + OwnVersion());
  const int role = g_userManager.GetRole();
  const std::wstring base = g_updateUrl;
  HWND self = m_hWnd;
  // The URL, role and window handle are copied on the main thread, so the worker does not read the
  // globals or m_hWnd. It posts its message instead of sending it: a send would wait for the main
  // thread, which may itself be waiting in JoinCheck.
  m_checkWorker = std::thread([this, base, role, self] {
    std::string reply = FetchVersionReply(base, role, L"ClassUpdateDlg");
    {
      std::lock_guard lock(m_replyLock);
      m_reply = std::move(reply);
    }
    ::PostMessageW(self, WM_CLASS_UPDATE_CHECKED, 0, 0);
  });
}

void ClassUpdateDlg::OnCheckReply() {
  // The worker posts as its last step, so this join is short, and it allows the next BeginCheck to
  // start.
  JoinCheck();
  std::string reply;
  {
    std::lock_guard lock(m_replyLock);
    reply.swap(m_reply);
  }
  const VersionReply parsed = ParseVersionRecord(reply);
  if (parsed.kind == VersionReply::Kind::Failed) return ShowOnPageZero(kCheckFailed);
  if (parsed.kind == VersionReply::Kind::NoOffer) return ShowOnPageZero(kUpToDate);
  const VersionRecord& record = parsed.record;
  // The offer is stored even when it turns out not to be newer; StartUpdater tests the version
  // again before using it.
  StoreOffer(record);
  if (!IsNewerThanProgram(record.versionText)) return ShowOnPageZero(kUpToDate);
  if (m_ui.WizardTab) m_ui.WizardTab->SelectItem(2);
  const auto lines = SplitNotes(record.info);
  for (std::size_t i = 0; i < lines.size(); ++i) SetText(m_ui.newversionLines[i], lines[i]);
  SetText(m_ui.newversiontext, L"升级版本到" + record.versionText);
  // Set last, once the offer is stored and shown, because this flag makes UpdateBtn start the
  // updater instead of closing the dialog.
  m_updateAvailable = true;
}

void ClassUpdateDlg::StoreOffer(const VersionRecord& record) {
  CUserManager::UpdateOffer offer;
  offer.name = record.name.c_str();
  offer.url = record.url.c_str();
  offer.version = record.versionText.c_str();
  offer.forced = record.forced;
  g_userManager.SetUpdateOffer(offer);
}

// The offer is read from the store and checked here, whichever button or message led to the call,
// so no caller has to check it first.
bool ClassUpdateDlg::StartUpdater() {
  const CUserManager::UpdateOffer offer = g_userManager.GetUpdateOffer();
  const std::wstring url = offer.url.GetString();
  const std::wstring version = offer.version.GetString();
  if (!IsAcceptableUpdateUrl(url) || !IsNewerThanProgram(version)) {
    WriteLog(L"ClassUpdateDlg: no newer offer with an acceptable URL: the updater is not started", 1);
    return false;
  }
  // The name is appended directly, so the folder string has to end with a separator.
  const std::wstring program = std::wstring(GetProgramFolder().GetString()) + L"VekoUpdate";
  // One argument; the URL and the version hold no quote or space (checked above).
  std::wstring commandLine = L"\"" + program + L"\" \"" + url + L"," + version + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write to its command line buffer, hence the modifiable data() of a local
  // string.
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    WriteLog((L"ClassUpdateDlg: the updater could not be started: " + program).c_str(), 1);
    return false;
  }
  // Closing the handles does not end the updater; it only gives up this process's references to
  // it.
  if (process.hProcess) ::CloseHandle(process.hProcess);
  if (process.hThread) ::CloseHandle(process.hThread);
  WriteLog((L"ClassUpdateDlg: the updater runs for version " + version + L"; the client ends").c_str(), 1);
  return true;
}

void ClassUpdateDlg::OnStartUpdater() {
  if (StartUpdater()) {
    ::PostQuitMessage(0);
    return;
  }
  // The client stays: the dialog says why (the forced path shows it for the first time here).
  m_updateAvailable = false;
  ShowOnPageZero(kStartFailed);
  // A dialog already on screen is left as it is; a hidden one is shown with the classroom window
  // disabled, and its button then only dismisses it.
  if (!::IsWindowVisible(m_hWnd)) ShowBlocking();
}

void ClassUpdateDlg::OnProgress(int percent) {
  // While this flag is set, WM_CLASS_CHECK_UPDATE starts no new check; the dialog's close button
  // clears it.
  m_downloading = true;
  m_ui.ShowPercent(percent);
  if (percent >= 100) Dismiss();  // the classroom window is enabled again, not only the dialog hidden
}

LRESULT ClassUpdateDlg::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  switch (uMsg) {
    case WM_CLASS_CHECK_UPDATE:
      if (!m_downloading) BeginCheck();
      break;
    case WM_CLASS_UPDATE_CHECKED:
      OnCheckReply();
      break;
    case WM_CLASS_START_UPDATER:
      OnStartUpdater();
      break;
    case WM_CLASS_UPDATE_PROGRESS:
      OnProgress(static_cast<int>(wParam));
      break;
    default:
      // Other messages leave before bHandled is set, so they are not reported as handled.
      return 0;
  }
  bHandled = TRUE;
  return 0;
}

void ClassUpdateDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_ui.UpdateBtn) {
    if (m_updateAvailable) {
      ::SendMessageW(m_hWnd, WM_CLASS_START_UPDATER, 0, 0);
    } else {
      Dismiss();
    }
  } else if (msg.pSender == m_ui.btnMin) {
    // Minimizing only hides the dialog and keeps the offer and download flags, whereas closing
    // clears both.
    Dismiss();
  } else if (msg.pSender == m_ui.btnClose) {
    m_updateAvailable = false;
    m_downloading = false;
    Dismiss();
  } else if (msg.pSender == m_ui.newUpdateBtn) {
    ::SendMessageW(m_hWnd, WM_CLASS_START_UPDATER, 0, 0);
  }
}
