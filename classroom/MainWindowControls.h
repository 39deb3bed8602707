// The skin controls of the classroom window, found by name once the skin is built. Each field has
// the name of its control in the skin; a field whose control the skin lacks stays null and every
// user tests it. The paint manager owns the controls.
#pragma once

#include <string>
#include <vector>

#include "dialogs/CMembersUI.h"
#include "dialogs/CQuestionsUI.h"
#include "dialogs/CUISearch.h"
#include "platform/dui/CRichEditUI.h"
#include "platform/dui/UIlib.h"

// X(name): buttons, whose images the window changes.
#define VEKO_MAIN_WINDOW_BUTTONS(X)                                                                     \
  X(btnMenuSys) X(btnMinSys) X(btnMaxSys) X(btnRestoreSys) X(btnCloseSys) X(btnReturnMain)             \
  X(btnWlanspeed) X(btnAssWlanspeed) X(btnMixer) X(btnAutoSpeak) X(btnF2Speak) X(btnOpenCamera)         \
  X(btnCloseCamera) X(btnAllowRaiseHand) X(btnBanRaiseHand) X(btnPlayMusic) X(btnAssPlayMusic)          \
  X(btnStopPlayMusic) X(btnStopAssPlayMusic) X(btnClass) X(btnPushClass) X(btnBeginRecord)              \
  X(btnStopRecord) X(btnBeginRecordAss) X(btnStopRecordAss) X(btnHideRight) X(btnDiscuss) X(btnMember)  \
  X(btnTeacherOnly) X(btnClearSeats) X(serachbarText) X(btnFace) X(btnScreenSpy) X(btnFlower)           \
  X(btnPraise) X(btnSendText)

// X(name): every other control of every skin: labels, layouts, pictures and the chat edits.
#define VEKO_MAIN_WINDOW_CONTROLS(X)                                                                    \
  X(titilename) X(returnHor) X(UpdateWndLayout) X(maxLayout) X(Class) X(ClassLayout) X(AssClass)        \
  X(AssClassLayout) X(recordTimeText) X(recordTimeTextAss) X(ClientLeft) X(ClientLeft1)                 \
  X(tabTeacherChange) X(teachername) X(teacherlogo) X(speakcount) X(QuestionSeats) X(RaiseHandCount)     \
  X(serachbar) X(sendeditlayout)

// X(name): the chat edits.
#define VEKO_MAIN_WINDOW_RICH_EDITS(X) X(richSend) X(richRecv)

struct MainWindowControls {
#define VEKO_DECLARE_BUTTON(name) CButtonUI* name = nullptr;
#define VEKO_DECLARE_CONTROL(name) CControlUI* name = nullptr;
#define VEKO_DECLARE_RICH_EDIT(name) CRichEditUI* name = nullptr;
  VEKO_MAIN_WINDOW_BUTTONS(VEKO_DECLARE_BUTTON)
  VEKO_MAIN_WINDOW_CONTROLS(VEKO_DECLARE_CONTROL)
  VEKO_MAIN_WINDOW_RICH_EDITS(VEKO_DECLARE_RICH_EDIT)
#undef VEKO_DECLARE_BUTTON
#undef VEKO_DECLARE_CONTROL
#undef VEKO_DECLARE_RICH_EDIT
  // Role-only: the student's teacher-only chat reader; the teacher's and assistant's search box.
  CRichEditUI* richRecvTeacher = nullptr;
  CControlUI* SearchTab = nullptr;
  CTabLayoutUI* tabs = nullptr;          // discuss and member pages
  CTabLayoutUI* recvedittabs = nullptr;  // class chat and teacher-only chat
  CEditUI* searchedit = nullptr;         // teacher and assistant only
  CQuestionsUI* friends = nullptr;       // raise-hand queue
  CMembersUI* members = nullptr;
  CUISearch* searchs = nullptr;

  // Looks every field up in the manager's tree. Returns the names the skin lacks, role-only names
  // left out when the role has no such control.
  std::vector<std::wstring> Find(CPaintManagerUI& manager, int role);

  // Names every skin must have, and those only the given role's skin has.
  static std::vector<std::wstring> RequiredNames();
  static std::vector<std::wstring> RoleOnlyNames(int role);
};
