#include "dialogs/ClassConfirmationWnd.h"

namespace {

CButtonUI* FindButton(CPaintManagerUI& pm, LPCTSTR name) {
  CControlUI* control = pm.FindControl(name);
  return control ? static_cast<CButtonUI*>(control->GetInterface(L"Button")) : nullptr;
}

}  // namespace

void ClassConfirmationWnd::InitWindow() {
  m_pBtnOK = FindButton(m_PaintManager, L"btnOK");
  m_pBtnCancle = FindButton(m_PaintManager, L"btnCancle");
  m_pBtnClose = FindButton(m_PaintManager, L"btnClose");
  m_pBtnTipText = m_PaintManager.FindControl(L"btnTipText");
}
