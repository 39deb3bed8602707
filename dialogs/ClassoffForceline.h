// The forced-offline notice: "重新登录" starts the re-login of the classroom window.
#pragma once

#include "dialogs/ClassConfirmationWnd.h"

class ClassoffForceline : public ClassConfirmationWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSOFFFORCELINE_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassOffForceline.xml"; }
  void Notify(TNotifyUI& msg) override;
};
