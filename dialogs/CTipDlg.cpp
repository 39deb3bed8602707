#include "dialogs/CTipDlg.h"

void CTipDlg::InitWindow() {
  tipText = m_PaintManager.FindControl(L"TipText");
  m_PaintManager.SetTransparent(240);
}
