/*
 * Looks up the strip's two controls and hides the window when its close button is clicked.
 */
#include "dialogs/ClassOutlineDlg.h"

void ClassOutlineDlg::InitWindow() {
  m_pBtnClose = m_PaintManager.FindControl(L"btnClose");
  m_pBtnTipText = m_PaintManager.FindControl(L"btnTipText");
}

void ClassOutlineDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == L"click" && msg.pSender == m_pBtnClose) ::ShowWindow(m_hWnd, SW_HIDE);
}
