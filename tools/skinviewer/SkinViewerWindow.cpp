/*
 * Chooses where the layout is loaded from: an empty folder selects the zip resource and the skin/
 * path, any other folder selects plain files. GetSkinFolder and GetResourceType must keep making
 * the same test.
 */
#include "tools/skinviewer/SkinViewerWindow.h"

SkinViewerWindow::SkinViewerWindow(CDuiString skinFile, CDuiString folder)
    : m_skinFile(std::move(skinFile)), m_folder(std::move(folder)) {}

CDuiString SkinViewerWindow::GetSkinFolder() {
  return m_folder.IsEmpty() ? CPaintManagerUI::GetInstancePath() + L"skin/" : m_folder;
}

UILIB_RESOURCETYPE SkinViewerWindow::GetResourceType() const {
  return m_folder.IsEmpty() ? UILIB_ZIPRESOURCE : UILIB_FILE;
}

// Esc closes the viewer (a skin under test may have no close button).
LRESULT SkinViewerWindow::ResponseDefaultKeyEvent(WPARAM wParam) {
  if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
    Close(IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

void SkinViewerWindow::OnFinalMessage(HWND hWnd) {
  // The base class finishes first, then the quit message ends the message loop.
  WindowImplBase::OnFinalMessage(hWnd);
  ::PostQuitMessage(0);
}
