// The controls of the update windows, looked up by name: the client's update dialog and the
// updater's window are built from skins of one family. Header-only, so that the updater uses it
// without the client's dialogs. A control missing from a skin stays null.
#pragma once

#include <array>

#include "platform/dui/UIlib.h"

struct UpdateDialogControls {
  CButtonUI* btnMin = nullptr;
  CButtonUI* btnClose = nullptr;
  CButtonUI* UpdateBtn = nullptr;
  CButtonUI* newUpdateBtn = nullptr;
  CControlUI* tiptext1 = nullptr;
  CControlUI* tiptext2 = nullptr;
  CControlUI* versiontext1 = nullptr;
  CControlUI* versiontext2 = nullptr;
  CControlUI* downloadvalue = nullptr;
  CControlUI* newversiontext = nullptr;
  std::array<CControlUI*, 4> newversionLines{};  // newversiontext1..4
  CTabLayoutUI* WizardTab = nullptr;
  CProgressUI* DownLoadSlider = nullptr;

  void Find(CPaintManagerUI& pm) {
    btnMin = As<CButtonUI>(pm, L"btnMin", L"Button");
    btnClose = As<CButtonUI>(pm, L"btnClose", L"Button");
    UpdateBtn = As<CButtonUI>(pm, L"UpdateBtn", L"Button");
    newUpdateBtn = As<CButtonUI>(pm, L"newUpdateBtn", L"Button");
    tiptext1 = pm.FindControl(L"tiptext1");
    tiptext2 = pm.FindControl(L"tiptext2");
    versiontext1 = pm.FindControl(L"versiontext1");
    versiontext2 = pm.FindControl(L"versiontext2");
    downloadvalue = pm.FindControl(L"downloadvalue");
    newversiontext = pm.FindControl(L"newversiontext");
    const wchar_t* lines[] = {L"newversiontext1", L"newversiontext2", L"newversiontext3", L"newversiontext4"};
    for (std::size_t i = 0; i < newversionLines.size(); ++i) newversionLines[i] = pm.FindControl(lines[i]);
    WizardTab = As<CTabLayoutUI>(pm, L"WizardTab", L"TabLayout");
    DownLoadSlider = As<CProgressUI>(pm, L"DownLoadSlider", L"Progress");
  }

  // The download's percent in the label and the bar.
  void ShowPercent(int percent) {
    CDuiString text;
    text.Format(L"%d%%", percent);
    if (downloadvalue) downloadvalue->SetText(text);
    if (DownLoadSlider) DownLoadSlider->SetValue(percent);
  }

 private:
  template <typename T>
  static T* As(CPaintManagerUI& pm, LPCTSTR name, LPCTSTR type) {
    CControlUI* control = pm.FindControl(name);
    return control ? static_cast<T*>(control->GetInterface(type)) : nullptr;
  }
};
