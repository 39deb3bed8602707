// Controls of a dialog's skin looked up by name as their own class; null when the skin has no
// control of that name or it is of another class.
#pragma once

#include "platform/dui/UIlib.h"

template <typename T>
T* FindControlAs(CPaintManagerUI& pm, LPCTSTR name, LPCTSTR type) {
  CControlUI* control = pm.FindControl(name);
  return control ? static_cast<T*>(control->GetInterface(type)) : nullptr;
}

inline CButtonUI* FindButton(CPaintManagerUI& pm, LPCTSTR name) { return FindControlAs<CButtonUI>(pm, name, L"Button"); }
inline CComboUI* FindCombo(CPaintManagerUI& pm, LPCTSTR name) { return FindControlAs<CComboUI>(pm, name, L"Combo"); }
inline CSliderUI* FindSlider(CPaintManagerUI& pm, LPCTSTR name) { return FindControlAs<CSliderUI>(pm, name, L"Slider"); }
inline CTabLayoutUI* FindTab(CPaintManagerUI& pm, LPCTSTR name) {
  return FindControlAs<CTabLayoutUI>(pm, name, L"TabLayout");
}
