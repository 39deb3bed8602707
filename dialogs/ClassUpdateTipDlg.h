// The question "发现新版本，是否更新？" that the start-up check shows for a newer, not forced version;
// its check box "此版本不再提醒" remembers the answer for that version in config/derviceconfig.ini,
// written at each toggle.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

// Posted by the start-up check (wParam = the update dialog's window): the tip is shown on the main
// thread, and only while no other blocking popup holds the classroom window.
constexpr UINT WM_CLASS_SHOW_UPDATE_TIP = 3391;

class ClassUpdateTipDlg : public ClassConfirmationWnd {
 public:
  bool NoTipChecked() const { return m_noTip; }
  // True when the tip for this version is declined: autoupdatetip 1 and tipversion the version.
  static bool IsDeclined(const std::wstring& versionText);

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSIN_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassUpdateTip.xml"; }
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  void Notify(TNotifyUI& msg) override;

 private:
  void ToggleNoTip();
  void ShowOffer(HWND updateDialog);

  CButtonUI* btnNoTipUpdate = nullptr;
  bool m_noTip = false;
  HWND m_updateDialog = nullptr;
};
