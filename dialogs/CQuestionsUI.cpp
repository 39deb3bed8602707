/*
 * Builds and updates the rows of the question seats on top of CNodeListUI. AddNode fills a row and
 * attaches it; ShowSpeaking and SetUseTime later change it in place through the node's element.
 * AddNode and ShowSpeaking share ApplySpeakingLook, so a fresh seat and a changed one follow the
 * same rules.
 */
#include "dialogs/CQuestionsUI.h"

#include "classroom/WindowMessages.h"
#include "dialogs/IMemberListOwner.h"
#include "media/im/UserManager.h"
#include "platform/dui/CButtonUI.h"

namespace {

constexpr int kStudent = 3;

// An empty own identifier matches no seat, not even one whose user id is empty too.
bool IsOwnAccount(const CDuiString& userId) {
  const CString own = g_userManager.GetLoginInfo()[LoginInfo::kIdentifier];
  return !own.IsEmpty() && own == CString(userId.GetData());
}

}  // namespace

CQuestionsUI::CQuestionsUI(CPaintManagerUI& manager, IMemberListOwner* owner)
    : CNodeListUI(manager, L"question_list_item.xml", kRowHeight) {
  SetListOwner(owner);
}

int CQuestionsUI::AddNode(const SeatRecord& seat, ListNode* parent) {
  CListContainerElementUI* row = CreateRow();
  if (!row) return 0;
  std::unique_ptr<ListNode> node = MakeNode(row, seat.isFolder);
  ListNodeData& data = node->GetData();
  data.text = seat.nickname;
  data.value = seat.value;
  data.textAllowed = 1;
  data.micOn = seat.speaking;
  data.userId = seat.userId;

  CControlUI* logo = RowControl(row, L"logo");
  if (seat.isFolder || seat.avatar.IsEmpty()) {
    if (CControlUI* container = RowControl(row, L"logo_container")) container->SetVisible(false);
  } else if (auto* picture = dynamic_cast<CButtonUI*>(logo)) {
    picture->SetNormalImage(SafeHeadPicture(seat.avatar));
  }
  WireSelectOnly(logo, row);
  // The handler runs with the member lock held and the message is sent synchronously, so the
  // receiver does its work inside that lock.
  WireRowControl(
      RowControl(row, L"btnMic"), row,
      [this](CListContainerElementUI*, ListNode* node) {
        if (node) SendRowClick(WM_CLASS_MEMBER_MIC_CLICK, node->GetData().userId, kMicFromSeats);
      },
      true);
  if (CControlUI* label = RowControl(row, L"nickname")) {
    label->SetText(seat.nickname);
    if (seat.isFolder) label->SetFixedWidth(0);
  }
  ApplySpeakingLook(row, seat.speaking, seat.userId, SecondsText(m_owner ? m_owner->SpeakingSeconds() : 0));
  return AttachRow(row, std::move(node), parent);
}

// Roles other than 3 see the button on every seat, as "给麦" or "下麦". The time text is written only
// for a speaking seat; otherwise the old text stays in the hidden control.
void CQuestionsUI::ApplySpeakingLook(CControlUI* row, bool speaking, const CDuiString& userId,
                                     const CDuiString& timeText) {
  const bool student = g_userManager.GetRole() == kStudent;
  if (CControlUI* mic = RowControl(row, L"btnMic")) {
    mic->SetText(speaking ? L"下麦" : L"给麦");
    mic->SetVisible(!student || (speaking && IsOwnAccount(userId)));
  }
  if (CControlUI* icon = RowControl(row, L"icon")) icon->SetVisible(speaking);
  if (CControlUI* time = RowControl(row, L"UseTime")) {
    if (speaking) time->SetText(timeText);
    time->SetVisible(speaking);
  }
}

void CQuestionsUI::ShowSpeaking(ListNode* node, bool speaking, const CDuiString& timeText) {
  if (!node || !node->GetData().listElement) return;
  node->GetData().micOn = speaking;
  ApplySpeakingLook(node->GetData().listElement, speaking, node->GetData().userId, timeText);
}

// Changes the text alone: whether the time shows is still decided by the last ApplySpeakingLook.
void CQuestionsUI::SetUseTime(ListNode* node, const CDuiString& text) {
  if (!node || !node->GetData().listElement) return;
  if (CControlUI* time = RowControl(node->GetData().listElement, L"UseTime")) time->SetText(text);
}

// The old selection is undone before the new index is tried. With row 2 selected, SelectItem(-1)
// hides its "operation", sets m_iCurSel to -1 and returns false; when the base list refuses an
// index, the old row is deselected as well. Folder rows keep their height and their "operation" is
// not touched.
bool CQuestionsUI::SelectItem(int iIndex, bool bTakeFocus) {
  if (iIndex == m_iCurSel) return true;
  if (m_iCurSel >= 0) {
    CControlUI* previous = GetItemAt(m_iCurSel);
    const ListNode* node = NodeOf(previous);
    if (node && !node->IsFolder()) {
      previous->SetFixedHeight(kRowHeight);
      if (CControlUI* operation = RowControl(previous, L"operation")) operation->SetVisible(false);
    }
    if (auto* item = previous ? static_cast<IListItemUI*>(previous->GetInterface(L"ListItem")) : nullptr)
      item->Select(false);
    m_iCurSel = -1;
  }
  if (iIndex < 0 || !CNodeListUI::SelectItem(iIndex, bTakeFocus)) return false;
  CControlUI* current = GetItemAt(iIndex);
  const ListNode* node = NodeOf(current);
  if (node && !node->IsFolder()) {
    current->SetFixedHeight(kRowHeight);
    if (CControlUI* operation = RowControl(current, L"operation")) operation->SetVisible(true);
  }
  return true;
}
