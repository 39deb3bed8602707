#include "dialogs/ClassNewClassPushDlg.h"

#include <filesystem>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/net/HttpClient.h"
#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/LeaveReport.h"
#include "classroom/PictureFetcher.h"
#include "dialogs/ButtonImages.h"
#include "dialogs/FindControls.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"
#include "veko/BuildConfig.h"

namespace {

constexpr wchar_t kStandByPicture[] = L"course_img.jpg";
constexpr char kRequestWorker[] = "course-promote";

// A base URL of config\config.ini [Config], the built-in one when the key is missing.
std::string PromoteBase(const wchar_t* key, const wchar_t* builtIn) {
  wchar_t value[512] = {};
  const std::wstring ini = std::wstring(static_cast<const wchar_t*>(GetProgramFolder())) + L"config/config.ini";
  GetPrivateProfileStringW(L"Config", key, builtIn, value, 512, ini.c_str());
  std::string base = Utf8::FromWide(value);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

void SetVisible(CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

}  // namespace

void ClassNewClassPushDlg::InitWindow() {
  m_pBtnSend = FindButton(m_PaintManager, L"btnSend");
  m_pNewPushBtn = FindButton(m_PaintManager, L"newpushbtn");
  m_pBtnClose = FindButton(m_PaintManager, L"btnClose");
  m_pImage = m_PaintManager.FindControl(L"image");
  m_pTitle = m_PaintManager.FindControl(L"title");
  m_pInfo = m_PaintManager.FindControl(L"info");
  m_pPushClassInfoVer = m_PaintManager.FindControl(L"pushclassinfoVer");
  m_pClassPushWnd = m_PaintManager.FindControl(L"ClassPushWnd");
  m_pPushCode = m_PaintManager.FindControl(L"pushcode");
}

LRESULT ClassNewClassPushDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == kAnswerMessage) {
    ShowAnswer(std::unique_ptr<Answer>(reinterpret_cast<Answer*>(lParam)));
    return 0;
  }
  return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
}

void ClassNewClassPushDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnSend) Send();
  else if (msg.pSender == m_pNewPushBtn) Request();
  else if (msg.pSender == m_pBtnClose) Reset();
}

void ClassNewClassPushDlg::Request() {
  const std::string code = m_pPushCode ? Utf8::FromWide(static_cast<const wchar_t*>(m_pPushCode->GetText())) : "";
  if (code.empty() || m_requesting) return;
  const std::string url = CoursePromotion::RequestUrl(g_onlineType, PromoteBase(L"PromoteUrl", VEKO_DEFAULT_PROMOTE_URL),
                                                      PromoteBase(L"PromoteTestUrl", VEKO_DEFAULT_PROMOTE_TEST_URL), code);
  const std::string picture = Utf8::FromWide(static_cast<const wchar_t*>(GetResFolder())) + CoursePromotion::PictureFileName(code);
  const HWND window = m_hWnd;
  m_requesting = g_classroomThreads.Start(kRequestWorker, [url, picture, window]() -> DWORD {
    auto answer = std::make_unique<Answer>();
    const std::string reply = CHttpClient::PostForm(url, "", kRequestTimeoutSeconds);
    answer->card = CoursePromotion::Parse(reply);
    if (!answer->card) {
      WriteLog(Utf8::ToWide("ClassNewClassPushDlg: no course card for the code: " + ReplyForLog(reply, 256)).c_str(), 1);
    } else if (!answer->card->img.empty()) {
      std::error_code ignored;
      std::filesystem::create_directories(std::filesystem::path(picture).parent_path(), ignored);
      if (PictureFetcher("").Fetch(answer->card->img, ResolveResPath(picture))) answer->picture = Utf8::ToWide(picture);
      else WriteLog(L"ClassNewClassPushDlg: the course picture could not be fetched", 1);
    }
    // The window lives as long as the classroom window, which joins this worker before it goes.
    if (!::PostMessageW(window, kAnswerMessage, 0, reinterpret_cast<LPARAM>(answer.get()))) return 1;
    answer.release();
    return 0;
  });
  if (!m_requesting) WriteLog(L"ClassNewClassPushDlg: the course card request could not start", 1);
}

void ClassNewClassPushDlg::ShowAnswer(std::unique_ptr<Answer> answer) {
  m_requesting = false;
  if (!answer || !answer->card) return;  // the editor stays as it was
  const CoursePromotion& card = *answer->card;
  m_courseUrl = card.url;
  if (m_pImage) m_pImage->SetBkImage(answer->picture.empty() ? kStandByPicture : answer->picture.c_str());
  if (m_pTitle) m_pTitle->SetText(Utf8::ToWide(card.title).c_str());
  if (m_pInfo) m_pInfo->SetText(Utf8::ToWide(card.intro).c_str());
  SetVisible(m_pBtnSend, true);
  SetVisible(m_pPushClassInfoVer, true);
  ResizeClient(kCardSize.cx, kCardSize.cy);
  m_cardText = card.cardText;
}

void ClassNewClassPushDlg::Send() {
  const std::string nickname = Utf8::FromWide(static_cast<const wchar_t*>(g_userManager.GetNickname()));
  ClassroomMessage::Queue(ClassroomMessage::PushClass(m_cardText, nickname, m_courseUrl));
  m_cardText.clear();
  ::ShowWindow(m_hWnd, SW_HIDE);
  Reset();
}

void ClassNewClassPushDlg::Reset() {
  ::ShowWindow(m_hWnd, SW_HIDE);
  SetVisible(m_pBtnSend, false);
  SetVisible(m_pPushClassInfoVer, false);
  ResizeClient(kEditorSize.cx, kEditorSize.cy);
  if (m_pImage) m_pImage->SetBkImage(kStandByPicture);
  if (m_pTitle) m_pTitle->SetText(L"");
  if (m_pInfo) m_pInfo->SetText(L"");
}
