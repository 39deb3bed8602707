#include "dialogs/ClassBeforeOverDlg.h"

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "classroom/WindowMessages.h"
#include "dialogs/FindControls.h"

namespace {

constexpr int kClassroom = 2;
constexpr int kBeforeClass = 0;
constexpr int kInClass = 1;

}  // namespace

ClassBeforeOverDlg::Look ClassBeforeOverDlg::LookFor(int uiState, int classState, bool suppressed) {
  if (uiState != kClassroom || (classState != kBeforeClass && classState != kInClass)) return Look{false, -1};
  return Look{!suppressed, classState == kBeforeClass ? 0 : 1};
}

void ClassBeforeOverDlg::InitWindow() {
  m_pIconClassTab = FindTab(m_PaintManager, L"IconClassTab");
  m_pClassStateViewTab = FindTab(m_PaintManager, L"ClassStateViewTab");
  m_pCourseName = m_PaintManager.FindControl(L"coursename");
  m_pCourseTeacherName = m_PaintManager.FindControl(L"courseteachername");
  m_pCourseTime = m_PaintManager.FindControl(L"coursetime");
}

LRESULT ClassBeforeOverDlg::HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL&) {
  if (uMsg == WM_CLASS_BEFORE_OVER_STATE) OnStateMessage();
  return 0;
}

void ClassBeforeOverDlg::OnStateMessage() {
  const CMainWindow* main = g_mainWindow.load();
  const Look look = LookFor(g_uiState.load(), g_classState.load(), main && main->m_beforeOverSuppressed);
  if (look.page < 0) {
    ::ShowWindow(m_hWnd, SW_HIDE);
    return;
  }
  if (look.shown) ::ShowWindow(m_hWnd, SW_SHOW);
  if (m_pClassStateViewTab) m_pClassStateViewTab->SelectItem(look.page);
}
