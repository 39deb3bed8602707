/*
 * Sets the notice's text after the base class's InitWindow, and lets OK, cancel and close all
 * simply dismiss it.
 */
#include "dialogs/CClassRecordTipDlg.h"

void CClassRecordTipDlg::InitWindow() {
  ClassConfirmationWnd::InitWindow();
  if (m_pBtnTipText) m_pBtnTipText->SetText(L"请停止录制视频！");
}

void CClassRecordTipDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (msg.pSender == m_pBtnOK || msg.pSender == m_pBtnCancle || msg.pSender == m_pBtnClose) Dismiss();
}
