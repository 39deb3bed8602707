/*
 * Asks the teacher to confirm beginning or ending the class and carries the answer out. OnBtn_OK
 * picks the action from g_classState, which moves from before class to in class to over.
 * BeginClass and EndClass set the next state first, then bring the main window's buttons, camera,
 * microphone, timers and messages in line, and dismiss the dialog. BeginClass also posts the
 * attendance through SendSignList, whose request runs on a worker so that the window is not held
 * up.
 */
#include "dialogs/CClassTipDlg.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/net/HttpClient.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/LeaveReport.h"
#include "classroom/IClassroomHost.h"
#include "classroom/MainWindowTimerIds.h"
#include "classroom/WindowMessages.h"
#include "dialogs/ButtonImages.h"
#include "media/im/UserManager.h"
#include "platform/cef/CefFrame.h"
#include "platform/win32/Utf8.h"
#include "shell/browser/BrowserGlobals.h"

namespace {

constexpr int kBeforeClass = 0;
constexpr int kInClass = 1;
constexpr int kClassOver = 2;
constexpr UINT_PTR kLoginWaitTimer = 10001;
constexpr long kSignListTimeoutSeconds = 10;
constexpr char kSignListWorker[] = "sign-list";
constexpr SIZE kClassTextAvailable{400, 41};

void SetEnabled(CControlUI* control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

void SetVisible(CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

void QueueNative(const char* command) { ClassroomMessage::Queue(ClassroomMessage::Native(command, "")); }

}  // namespace

std::string CClassTipDlg::SignListBody(int lectureId, const std::vector<std::string>& ids) {
  std::string body = "lid=" + std::to_string(lectureId) + "&ids=";
  // Ids are encoded one by one, while the separating commas stay plain and one follows the last id
  // too: lesson 12 with a and b gives "lid=12&ids=a,b,".
  for (const std::string& id : ids) body += PercentEncodeQueryValue(id) + ",";
  return body;
}

std::vector<std::string> CClassTipDlg::SignListIds(const std::vector<std::string>& memberIds) {
  const std::string teacher = Utf8::FromWide(static_cast<const wchar_t*>(g_userManager.GetTeacherId()));
  std::vector<std::string> ids;
  for (const std::string& id : memberIds) {
    // The teacher and the ids for which IsListedId is true are left out of the attendance; the
    // rest keep their order.
    if (id == teacher || g_userManager.IsListedId(CString(Utf8::ToWide(id).c_str()))) continue;
    ids.push_back(id);
  }
  return ids;
}

void CClassTipDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnOK) OnBtn_OK();
  else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) Dismiss();
}

void CClassTipDlg::OnBtn_OK() {
  CMainWindow* main = g_mainWindow.load();
  const int phase = g_classState.load();
  if (!main || phase == kClassOver) {
    Dismiss();
    return;
  }
  if (phase == kBeforeClass) {
    // While the lesson's login runs the class cannot begin: the question stays.
    if (!main->Ui().btnReturnMain || !main->Ui().btnReturnMain->IsEnabled()) return;
    BeginClass(*main);
  } else if (phase == kInClass) {
    EndClass(*main);
  }
}

void CClassTipDlg::BeginClass(CMainWindow& main) {
  MainWindowControls& ui = main.Ui();
  g_classState = kInClass;
  main.m_classBegun = true;

  for (CControlUI* control : {static_cast<CControlUI*>(ui.btnOpenCamera), static_cast<CControlUI*>(ui.btnCloseCamera),
                              static_cast<CControlUI*>(ui.btnAutoSpeak), static_cast<CControlUI*>(ui.btnF2Speak),
                              static_cast<CControlUI*>(ui.btnAllowRaiseHand),
                              static_cast<CControlUI*>(ui.btnBanRaiseHand)})
    SetEnabled(control, true);
  // Null leaves the hot and pushed pictures as they are; only the normal one changes.
  SetButtonImages(ui.btnOpenCamera, L"5-3.png", nullptr, nullptr);
  SetButtonImages(ui.btnCloseCamera, L"5-1.png", nullptr, nullptr);
  SetButtonImages(ui.btnAutoSpeak, L"1-1.png", nullptr, nullptr);
  SetButtonImages(ui.btnF2Speak, L"1-3.png", nullptr, nullptr);
  SetButtonImages(ui.btnAllowRaiseHand, L"2-4.png", nullptr, nullptr);
  SetButtonImages(ui.btnBanRaiseHand, L"2-1.png", nullptr, nullptr);

  ::SendMessageW(main.VideoViewWindow(), WM_CLASS_AV_OPEN_MIC, 0, 0);
  main.OpenOwnCamera();
  main.m_mixerDlg.ShowClassBeginMicLook();

  if (ui.btnClass) {
    ui.btnClass->SetText(L"下课");
    SetButtonImages(ui.btnClass, L"xiake.png", L"xiake1.png", L"xiake1.png");
  }
  if (ui.Class) {
    ui.Class->SetText(L"正在上课");
    // The layout may grow only as wide as the new text, measured within 400 by 41.
    if (ui.ClassLayout) ui.ClassLayout->SetMaxWidth(ui.Class->EstimateSize(kClassTextAvailable).cx);
  }

  main.m_classSeconds = 0;
  ::KillTimer(main.GetHWND(), MainWindowTimer::kCountdown);
  ::SetTimer(main.GetHWND(), MainWindowTimer::kClassClock, 1000, nullptr);
  // Sets the question for the next opening: the state is now in class, so the next OK ends it.
  SetTipText(L"确定要下课了？");
  ::SendMessageW(main.m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  QueueNative("beginclass");
  // The member ids are collected here, on the calling thread; the worker gets only finished
  // strings.
  SendSignList(g_userManager.GetLectureId(), main.MemberTableIds());
  main.StartClassStateReport(1);
  Dismiss();
}

void CClassTipDlg::EndClass(CMainWindow& main) {
  MainWindowControls& ui = main.Ui();
  g_classState = kClassOver;

  SetEnabled(ui.btnOpenCamera, false);
  // Of the camera pair one button stays visible with the disabled picture and the other is hidden,
  // so a single disabled button remains whichever was shown before. The raise-hand pair is treated
  // likewise below.
  SetVisible(ui.btnOpenCamera, true);
  SetEnabled(ui.btnCloseCamera, false);
  SetVisible(ui.btnCloseCamera, false);
  SetButtonImages(ui.btnOpenCamera, L"cameradisable.png", nullptr, nullptr);
  SetButtonImages(ui.btnCloseCamera, L"cameradisable.png", nullptr, nullptr);
  if (ui.btnClass) ui.btnClass->SetText(L"已下课");
  SetVisible(ui.ClassLayout, false);

  SetEnabled(ui.btnAutoSpeak, false);
  SetEnabled(ui.btnF2Speak, false);
  SetEnabled(ui.btnAllowRaiseHand, false);
  SetVisible(ui.btnAllowRaiseHand, true);
  SetEnabled(ui.btnBanRaiseHand, false);
  SetVisible(ui.btnBanRaiseHand, false);
  SetButtonImages(ui.btnAutoSpeak, L"t_speakdisable.png", nullptr, nullptr);
  SetButtonImages(ui.btnF2Speak, L"t_speakdisable.png", nullptr, nullptr);
  SetButtonImages(ui.btnAllowRaiseHand, L"raisehanddisable.png", nullptr, nullptr);
  SetButtonImages(ui.btnBanRaiseHand, L"raisehanddisable.png", nullptr, nullptr);

  main.CloseOwnCamera();

  IClassroomHost& host = main;
  // Only when the mode is on is it switched off and banraisehand queued, so a class that ends with
  // it off sends no such message from here.
  if (host.RaiseHandMode()) {
    host.SetRaiseHandMode(false);
    SetVisible(ui.btnAllowRaiseHand, true);
    SetVisible(ui.btnBanRaiseHand, false);
    SetVisible(ui.QuestionSeats, false);
    QueueNative("banraisehand");
    WriteLog(L"CClassTipDlg::OnBtn_OK-> message banraisehand", 1);
  }

  SetVisible(ui.QuestionSeats, false);
  ::SendMessageW(main.m_mixerDlg.GetHWND(), WM_CLASS_MIXER_MIC_OFF, 0, 0);
  ::KillTimer(main.GetHWND(), MainWindowTimer::kSpeakingTime);

  if (ui.friends) ui.friends->RemoveAll();
  ::SendMessageW(main.VideoViewWindow(), WM_CLASS_AV_CLOSE_MIC, 0, 0);
  if (ui.friends) ui.friends->RemoveAll();

  // Microphone, flag and mixer button are changed together, and only when the microphone still
  // counts as on.
  if (main.IsVideoMicOn()) {
    main.CloseMicIfOpen();
    main.SetVideoMicOn(false);
    main.m_mixerDlg.SetMicButtonLook(false);
  }

  // With the state now over, OnBtn_OK only dismisses, so this text is a notice and no longer a
  // question.
  SetTipText(L"本次讲课已经下课了！");
  ::KillTimer(main.GetHWND(), kLoginWaitTimer);
  QueueNative("endclass");
  // The local reference keeps the browser alive during the call; when there is none, the page is
  // not told.
  if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetMainFrame()->ExecuteJavaScript("window.setClassStatus(0);", "", 0);

  main.ResetSpeakingMemberRow();

  ::KillTimer(main.GetHWND(), MainWindowTimer::kSpeakingTime);
  ::SendMessageW(main.m_cefChild.GetHWND(), WM_MOVE, 0, 0);
  ::SendMessageW(main.m_classScreenQuitShareDlg.GetHWND(), WM_CLASS_QUIT_SHARE_DLG, 0, 0);
  main.StartClassStateReport(2);
  Dismiss();
}

void CClassTipDlg::SendSignList(int lectureId, const std::vector<std::string>& memberIds) {
  const std::string url = Utf8::FromWide(g_studentUrl) + "/main/signList";
  const std::string body = SignListBody(lectureId, SignListIds(memberIds));
  // The url and body are captured by value because this function returns while the request may
  // still run. The fixed worker name allows one request at a time, so Start returns false while an
  // earlier one is unfinished.
  const bool started = g_classroomThreads.Start(kSignListWorker, [url, body]() -> DWORD {
    WriteLog(Utf8::ToWide(url).c_str(), 1);
    const std::string reply = CHttpClient::PostForm(url, body, kSignListTimeoutSeconds);
    // An empty reply is taken as failure and gives exit code 1; the request is not repeated here.
    if (reply.empty()) {
      WriteLog(L"CClassTipDlg: the attendance was not sent (no reply)", 1);
      return 1;
    }
    WriteLog(Utf8::ToWide(ReplyForLog(reply)).c_str(), 1);
    return 0;
  });
  if (!started) WriteLog(L"CClassTipDlg: the attendance was not sent (a request still runs)", 1);
}
