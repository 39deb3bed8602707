/*
 * Runs a course invitation card. A click on the open button hides the card and, if the stored link
 * is an http or https address, moves the classroom's video windows out of the way and loads the
 * page in the shared browser. The other two buttons hide the card and put its picture and texts
 * back to their defaults. The link has to be stored before that click, because it is read only
 * then.
 */
#include "dialogs/ClassNewClassRecvDlg.h"

#include <strings.h>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "dialogs/FindControls.h"
#include "platform/cef/CefFrame.h"
#include "shell/browser/BrowserGlobals.h"

namespace {

constexpr int kBeforeClass = 0;
constexpr int kInClass = 1;

void Hide(HWND window) {
  if (window) ::ShowWindow(window, SW_HIDE);
}

}  // namespace

bool ClassNewClassRecvDlg::IsWebUrl(const std::string& url) {
  return (strncasecmp(url.c_str(), "http://", 7) == 0 && url.size() > 7) ||
         (strncasecmp(url.c_str(), "https://", 8) == 0 && url.size() > 8);
}

void ClassNewClassRecvDlg::InitWindow() {
  m_pImage = m_PaintManager.FindControl(L"image");
  m_pTitle = m_PaintManager.FindControl(L"title");
  m_pInfo = m_PaintManager.FindControl(L"info");
  m_pBtnOpen = FindButton(m_PaintManager, L"btnOpen");
  m_pBtnCancle = FindButton(m_PaintManager, L"btnCancle");
  m_pBtnClose = FindButton(m_PaintManager, L"btnClose");
}

void ClassNewClassRecvDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnOpen) Open();
  else if (msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) HideAndClear();
}

// The card is hidden before the link is tested, so a refused link closes it as well, with m_opened
// left unchanged.
void ClassNewClassRecvDlg::Open() {
  ::ShowWindow(m_hWnd, SW_HIDE);
  // A link of another kind (file:, javascript:, a custom scheme) is never loaded.
  if (!IsWebUrl(m_courseUrl)) {
    WriteLog(L"ClassNewClassRecvDlg: the course link is no web page; nothing opened", 1);
    return;
  }
  if (CMainWindow* main = g_mainWindow.load()) {
    CVideoViewDlg& view = main->VideoView();
    // The cover stays away while the course page shows.
    main->m_beforeOverSuppressed = true;
    Hide(main->m_cefChild.m_beforeOverDlg.GetHWND());
    // Both phases hide the video view, but only the in-class phase also hides the renderers' own
    // windows, and a renderer may not exist.
    const int phase = g_classState.load();
    if (phase == kBeforeClass || phase == kInClass) Hide(view.GetHWND());
    main->m_cefChild.ShowVideoButtons();
    if (phase == kInClass) {
      for (VideoRender* render : {view.m_ownCameraRender.get(), view.m_remoteCameraRender.get(), view.m_screenRender.get()})
        if (render) Hide(render->GetSafeHwnd());
    }
  }
  if (CefRefPtr<CefBrowser> browser = g_browser.get()) browser->GetMainFrame()->LoadURL(m_courseUrl);
  m_opened = true;
}

// Only the visible content is reset; m_courseUrl and m_opened keep their values.
void ClassNewClassRecvDlg::HideAndClear() {
  ::ShowWindow(m_hWnd, SW_HIDE);
  if (m_pImage) m_pImage->SetBkImage(L"course_img.jpg");
  if (m_pTitle) m_pTitle->SetText(L"");
  if (m_pInfo) m_pInfo->SetText(L"");
}
