#include "classroom/MainWindowControls.h"

namespace {

constexpr int kStudent = 3;

template <typename T>
T* As(CControlUI* control, LPCTSTR interfaceName) {
  return control ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
}

}  // namespace

std::vector<std::wstring> MainWindowControls::RequiredNames() {
  std::vector<std::wstring> names;
#define VEKO_NAME(name) names.push_back(L## #name);
  VEKO_MAIN_WINDOW_BUTTONS(VEKO_NAME)
  VEKO_MAIN_WINDOW_CONTROLS(VEKO_NAME)
  VEKO_MAIN_WINDOW_RICH_EDITS(VEKO_NAME)
#undef VEKO_NAME
  for (const wchar_t* name : {L"tabs", L"recvedittabs", L"friends", L"members", L"searchs"}) names.push_back(name);
  return names;
}

std::vector<std::wstring> MainWindowControls::RoleOnlyNames(int role) {
  if (role == kStudent) return {L"richRecvTeacher"};
  return {L"searchedit", L"SearchTab"};
}

std::vector<std::wstring> MainWindowControls::Find(CPaintManagerUI& manager, int role) {
  std::vector<std::wstring> missing;
  auto find = [&](const wchar_t* name, bool required) -> CControlUI* {
    CControlUI* control = manager.FindControl(name);
    if (!control && required) missing.push_back(name);
    return control;
  };
  const bool student = role == kStudent;
#define VEKO_FIND_BUTTON(name) name = As<CButtonUI>(find(L## #name, true), L"Button");
#define VEKO_FIND_CONTROL(name) name = find(L## #name, true);
#define VEKO_FIND_RICH_EDIT(name) name = As<CRichEditUI>(find(L## #name, true), L"RichEdit");
  VEKO_MAIN_WINDOW_BUTTONS(VEKO_FIND_BUTTON)
  VEKO_MAIN_WINDOW_CONTROLS(VEKO_FIND_CONTROL)
  VEKO_MAIN_WINDOW_RICH_EDITS(VEKO_FIND_RICH_EDIT)
#undef VEKO_FIND_BUTTON
#undef VEKO_FIND_CONTROL
#undef VEKO_FIND_RICH_EDIT
  richRecvTeacher = As<CRichEditUI>(find(L"richRecvTeacher", student), L"RichEdit");
  SearchTab = find(L"SearchTab", !student);
  searchedit = As<CEditUI>(find(L"searchedit", !student), L"Edit");
  tabs = As<CTabLayoutUI>(find(L"tabs", true), L"TabLayout");
  recvedittabs = As<CTabLayoutUI>(find(L"recvedittabs", true), L"TabLayout");
  friends = dynamic_cast<CQuestionsUI*>(find(L"friends", true));
  members = dynamic_cast<CMembersUI*>(find(L"members", true));
  searchs = dynamic_cast<CUISearch*>(find(L"searchs", true));
  return missing;
}
