// The student's cover of the page area, a child of the browser host: before class the course card
// (page 0 of ClassStateViewTab), in class the black page behind the teacher's video (page 1). The
// host sends WM_CLASS_BEFORE_OVER_STATE on each relayout; the lesson entry fills the course texts.
#pragma once

#include "dialogs/ClassPopupWnd.h"

class ClassBeforeOverDlg : public ClassPopupWnd {
 public:
  // What the cover does for a state: shown with a page of ClassStateViewTab, or hidden.
  struct Look {
    bool shown = false;
    int page = 0;
  };
  // suppressed: the classroom window keeps the cover hidden (a course page was opened over it).
  static Look LookFor(int uiState, int classState, bool suppressed);

  // Owned by the paint manager; null until the window is initialised.
  CTabLayoutUI* m_pIconClassTab = nullptr;
  CTabLayoutUI* m_pClassStateViewTab = nullptr;
  CControlUI* m_pCourseName = nullptr;         // "coursename"
  CControlUI* m_pCourseTeacherName = nullptr;  // "courseteachername"
  CControlUI* m_pCourseTime = nullptr;         // "coursetime"

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSBEFOREOVER_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassBeforeOver.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseRaiseHandleMessage(uMsg, wParam, lParam);
  }
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

 private:
  void OnStateMessage();
};
