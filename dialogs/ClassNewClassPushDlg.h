// The teacher's course invitation editor: a course code asks the back office for the course's
// promotion card (on a worker, bounded), the card is shown, and "发送" sends it to the class as a
// "pushclass" classroom message.
#pragma once

#include <memory>
#include <string>

#include "dialogs/ClassPopupWnd.h"
#include "dialogs/CoursePromotion.h"

class ClassNewClassPushDlg : public ClassPopupWnd {
 public:
  static constexpr long kRequestTimeoutSeconds = 10;
  static constexpr SIZE kEditorSize{350, 140};
  static constexpr SIZE kCardSize{350, 260};

  // A card request runs (the button does nothing meanwhile).
  bool IsRequesting() const { return m_requesting; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"CLASSNEWCLASSPUSHDLG_WINDOW"; }
  CDuiString GetSkinFile() override { return L"ClassNewClassPushDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void Notify(TNotifyUI& msg) override;

 private:
  // What the worker hands back: the card and its picture file (empty when none came).
  struct Answer {
    std::optional<CoursePromotion> card;
    std::wstring picture;
  };
  static constexpr UINT kAnswerMessage = WM_APP + 23;  // lParam: Answer*, the receiver frees it

  void Request();
  void ShowAnswer(std::unique_ptr<Answer> answer);
  void Send();
  void Reset();

  CButtonUI* m_pBtnSend = nullptr;
  CButtonUI* m_pNewPushBtn = nullptr;
  CButtonUI* m_pBtnClose = nullptr;
  CControlUI* m_pImage = nullptr;
  CControlUI* m_pTitle = nullptr;
  CControlUI* m_pInfo = nullptr;
  CControlUI* m_pPushClassInfoVer = nullptr;
  CControlUI* m_pClassPushWnd = nullptr;
  CControlUI* m_pPushCode = nullptr;
  std::string m_cardText;   // the promotion reply as received, cut after its last "}"
  std::string m_courseUrl;
  bool m_requesting = false;
};
