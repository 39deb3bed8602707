#include "dialogs/CUISearch.h"

#include "dialogs/IMemberListOwner.h"
#include "platform/dui/CButtonUI.h"

CUISearch::CUISearch(CPaintManagerUI& manager, IMemberListOwner* owner) : CMembersUI(manager, owner) {}

int CUISearch::AddNode(const SeatRecord& record, ListNode* parent) {
  CListContainerElementUI* row = CreateRow();
  if (!row) return 0;
  std::unique_ptr<ListNode> node = MakeNode(row, record.isFolder);
  ListNodeData& data = node->GetData();
  data.text = record.nickname;
  data.value = record.value;
  data.micOn = record.speaking;
  data.textAllowed = record.textAllowed;
  data.userId = record.userId;

  CControlUI* logo = RowControl(row, L"logo");
  if (record.isFolder || record.avatar.IsEmpty()) {
    if (CControlUI* container = RowControl(row, L"logo_container")) container->SetVisible(false);
  } else if (auto* picture = dynamic_cast<CButtonUI*>(logo)) {
    picture->SetNormalImage(SafeHeadPicture(record.avatar));
  }
  WireSelectOnly(logo, row);
  ApplySpeakingLook(row, record.speaking, SecondsText(m_owner ? m_owner->SpeakingSeconds() : 0), record.userId);
  WireRowButtons(row, kMicFromSearch, kBanFromSearch, false);
  ApplyTextAllowedLook(row, record.textAllowed);
  HideTeacherButtons(row, record.userId);
  SetNickname(row, record.nickname, record.isFolder);
  if (!record.isFolder && !record.useTime.IsEmpty()) {
    if (CControlUI* time = RowControl(row, L"UseTime")) time->SetText(record.useTime);
  }
  return AttachRow(row, std::move(node), parent);
}
