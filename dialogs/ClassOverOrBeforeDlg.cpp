/*
 * Turns a confirmed leave into one message to the classroom window, or into none when the pending
 * action may not run yet. The OK button reads the action the opener stored, while the other
 * buttons only dismiss the dialog.
 */
#include "dialogs/ClassOverOrBeforeDlg.h"

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"

namespace {

constexpr int kReturnToMainPage = 1;
constexpr int kLogOut = 2;
constexpr int kClose = 3;
constexpr int kStudent = 3;

}  // namespace

// Examples: (1, false, 3) gives 0, (3, false, 3) gives the student message, and (2, true, any role
// but 3) gives the teacher message. A close does not wait for the login.
UINT ClassOverOrBeforeDlg::LeaveMessageFor(int pendingAction, bool loginFinished, int role) {
  if (pendingAction == kReturnToMainPage || pendingAction == kLogOut) {
    if (!loginFinished) return 0;
  } else if (pendingAction != kClose) {
    return 0;
  }
  return role == kStudent ? WM_CLASS_STUDENT_QUIT : WM_CLASS_TEACHER_QUIT;
}

void ClassOverOrBeforeDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnOK) OnBtnOK();
  else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) Dismiss();
}

void ClassOverOrBeforeDlg::OnBtnOK() {
  CMainWindow* main = g_mainWindow.load();
  if (main) main->m_classLoginWaitDlg.ShowWindow(false, false);
  // Dismissing comes before the leave message because SendMessageW returns only after the leave is
  // handled; until Dismiss runs, the classroom window is still disabled.
  Dismiss();
  if (!main) return;
  const int action = main->m_pendingAction;
  MainWindowControls& ui = main->Ui();
  if ((action == kReturnToMainPage || action == kLogOut) && ui.returnHor) ui.returnHor->SetVisible(false);
  // The enabled state of the return button stands for a finished login; a missing button counts as
  // unfinished.
  const bool loginFinished = ui.btnReturnMain && ui.btnReturnMain->IsEnabled();
  if (UINT leave = LeaveMessageFor(action, loginFinished, g_userManager.GetRole())) ::SendMessageW(main->GetHWND(), leave, 0, 0);
}
