// A window that shows one skin layout as it is, from the skin archive or from a folder.
#pragma once

#include "platform/dui/UIlib.h"

class SkinViewerWindow : public WindowImplBase {
 public:
  // folder empty: the skin archive of the program folder (zip resource 101).
  SkinViewerWindow(CDuiString skinFile, CDuiString folder);

 protected:
  LPCTSTR GetWindowClassName() const override { return L"SKINVIEWER_WINDOW"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  CDuiString GetSkinFolder() override;
  CDuiString GetSkinFile() override { return m_skinFile; }
  UILIB_RESOURCETYPE GetResourceType() const override;
  LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(101); }
  LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
  void OnFinalMessage(HWND hWnd) override;

 private:
  CDuiString m_skinFile;
  CDuiString m_folder;
};
