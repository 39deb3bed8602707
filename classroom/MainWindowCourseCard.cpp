// The course push card: a course pushed to the class is shown in ClassNewClassRecvDlg, centred over
// the page area. Its picture is fetched on a worker; the card shows when it is there (or the
// stand-by picture when it cannot be had). A newer push replaces an older one that is still on its
// way.
#include <memory>
#include <string>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/CourseCard.h"
#include "classroom/WindowMessages.h"
#include "dialogs/CoursePictureFetch.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr wchar_t kStandByPicture[] = L"course_img.jpg";
constexpr int kCardWidth = 350;
constexpr int kCardHeight = 196;

}  // namespace

LRESULT CMainWindow::OnPushclass(UINT, WPARAM wParam, LPARAM, BOOL&) {
  WriteLog(L"CMainWindow::OnPushclass", 1);
  const auto* info = reinterpret_cast<const wchar_t*>(wParam);
  if (!info) return 0;
  std::optional<CourseCard> card = CourseCard::Parse(Utf8::FromWide(info));
  if (!card) {
    WriteLog(L"CMainWindow::OnPushclass: no course card in the message", 1);
    return 0;
  }
  card->serial = ++m_courseCardSerial;
  if (card->imageUrl.empty()) {
    ShowCourseCard(*card);
    return 0;
  }
  const HWND window = m_hWnd;
  const std::wstring res = GetResFolder().GetString();
  const std::string name = "course-card-" + std::to_string(card->serial);
  const bool started = g_classroomThreads.Start(name, [window, res, card = *card]() mutable -> DWORD {
    card.picture = course_picture::Fetch(card.imageUrl, res);
    auto result = std::make_unique<CourseCard>(std::move(card));
    if (::PostMessageW(window, WM_CLASS_COURSE_CARD_READY, 0, reinterpret_cast<LPARAM>(result.get()))) result.release();
    else course_picture::Remove(result->picture, GetProgramFolder().GetString());
    return 0;
  });
  if (!started) ShowCourseCard(*card);  // no worker: the card with the stand-by picture
  return 0;
}

LRESULT CMainWindow::OnCourseCardReady(UINT, WPARAM, LPARAM lParam, BOOL&) {
  const std::unique_ptr<CourseCard> card(reinterpret_cast<CourseCard*>(lParam));
  if (!card) return 0;
  if (card->serial != m_courseCardSerial) {
    course_picture::Remove(card->picture, GetProgramFolder().GetString());  // a newer push came
    return 0;
  }
  ShowCourseCard(*card);
  return 0;
}

void CMainWindow::ShowCourseCard(const CourseCard& card) {
  const std::wstring picture = card.picture.empty() ? std::wstring(kStandByPicture) : card.picture;
  if (m_courseCardPicture != picture) course_picture::Remove(m_courseCardPicture, GetProgramFolder().GetString());
  m_courseCardPicture = picture;
  m_classNewClassRecvDlg.m_courseUrl = card.courseUrl;
  if (!m_classNewClassRecvDlg.GetHWND()) {
    WriteLog(L"CMainWindow::ShowCourseCard: the card window does not exist", 1);
    return;
  }
  CPaintManagerUI& manager = m_classNewClassRecvDlg.GetPaintManager();
  if (CControlUI* image = manager.FindControl(L"image")) image->SetBkImage(picture.c_str());
  if (CControlUI* title = manager.FindControl(L"title")) title->SetText(card.title.c_str());
  if (CControlUI* intro = manager.FindControl(L"info")) intro->SetText(card.intro.c_str());
  RECT client{};
  ::GetClientRect(m_cefChild.GetHWND(), &client);
  POINT origin{0, 0};
  ::ClientToScreen(m_cefChild.GetHWND(), &origin);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  ::SetWindowPos(m_classNewClassRecvDlg.GetHWND(), nullptr, origin.x + width / 2 - kCardWidth / 2,
                 origin.y + height / 2 - kCardHeight / 2, 0, 0, SWP_NOSIZE);
  m_classNewClassRecvDlg.ShowWindow(true, true);
}
