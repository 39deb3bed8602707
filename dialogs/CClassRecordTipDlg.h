// The notice asking to stop a running recording before leaving ("请停止录制视频！"), on the skin of
// the class question.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class CClassRecordTipDlg : public ClassConfirmationWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSTIP_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassDlg.xml"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseHandleMessage(uMsg, wParam, lParam);
  }
  void InitWindow() override;
  void Notify(TNotifyUI& msg) override;
};
