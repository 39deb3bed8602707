#include "dialogs/ClassConfirmationWnd.h"

#include "dialogs/FindControls.h"

void ClassConfirmationWnd::InitWindow() {
  m_pBtnOK = FindButton(m_PaintManager, L"btnOK");
  m_pBtnCancle = FindButton(m_PaintManager, L"btnCancle");
  m_pBtnClose = FindButton(m_PaintManager, L"btnClose");
  m_pBtnTipText = m_PaintManager.FindControl(L"btnTipText");
}
