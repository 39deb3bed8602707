// The teacher's class begin and end question behind btnClass. Its OK drives the class phase from 0
// (before class) to 1 (in class) and from 1 to 2 (class over): the classroom controls, microphone,
// camera and mixer follow, the class is told by native classroom messages, the attendance goes to
// the back office and the class-state report starts. A finished class is never begun again here.
#pragma once

#include <string>
#include <vector>

#include "dialogs/ClassConfirmationWnd.h"

class CMainWindow;

class CClassTipDlg : public ClassConfirmationWnd {
 public:
  static constexpr wchar_t kBeginQuestion[] = L"确定开始上课？";

  // The question shown above the buttons (the classroom reset puts kBeginQuestion back).
  void SetTipText(LPCTSTR text) {
    if (m_pBtnTipText) m_pBtnTipText->SetText(text);
  }

  void OnBtn_OK();

  // The attendance form: "lid=<lecture>&ids=" and each identifier form-encoded and followed by ",".
  static std::string SignListBody(int lectureId, const std::vector<std::string>& ids);
  // The identifiers of the member table that the attendance counts: not the teacher's, not a
  // listed assistant's.
  static std::vector<std::string> SignListIds(const std::vector<std::string>& memberIds);

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSTIP_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassDlg.xml"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return NoCloseHandleMessage(uMsg, wParam, lParam);
  }
  void Notify(TNotifyUI& msg) override;

 private:
  void BeginClass(CMainWindow& main);
  void EndClass(CMainWindow& main);
  // The POST runs on a worker, bounded; its URL and its reply (or the failure) go to the log.
  static void SendSignList(int lectureId, const std::vector<std::string>& memberIds);
};
