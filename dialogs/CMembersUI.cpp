#include "dialogs/CMembersUI.h"

#include "classroom/WindowMessages.h"
#include "dialogs/IMemberListOwner.h"
#include "platform/dui/CButtonUI.h"

namespace {

constexpr wchar_t kAllowedImage[] = L"js_289.png";
constexpr wchar_t kBannedImage[] = L"js_310.png";

void Show(CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

}  // namespace

CMembersUI::CMembersUI(CPaintManagerUI& manager, IMemberListOwner* owner)
    : CNodeListUI(manager, L"member_list_item.xml", kRowHeight) {
  SetListOwner(owner);
}

int CMembersUI::AddNode(const MemberInfo& member, ListNode* parent) {
  CListContainerElementUI* row = CreateRow();
  if (!row) return 0;
  std::unique_ptr<ListNode> node = MakeNode(row, member.isFolder);
  ListNodeData& data = node->GetData();
  data.text = member.nickname;
  data.value = member.note;
  data.micOn = member.speaking;
  data.textAllowed = member.textAllowed;
  data.auxFlag = member.online;
  data.userId = member.userId;

  if (CControlUI* logo = RowControl(row, L"logo")) {
    if (auto* picture = dynamic_cast<CButtonUI*>(logo)) picture->SetNormalImage(SafeHeadPicture(member.avatar));
    WireSelectOnly(logo, row);
  }
  Show(RowControl(row, L"mobilever"), member.platform == "android" || member.platform == "ios");
  ApplySpeakingLook(row, member.speaking,
                    member.speaking ? SecondsText(m_owner ? m_owner->SpeakingSeconds() : 0) : member.useTime,
                    member.userId);
  WireRowButtons(row, kMicFromMembers, kBanFromMembers, true);
  ApplyTextAllowedLook(row, member.textAllowed);
  SetNickname(row, member.nickname, member.isFolder);
  HideTeacherButtons(row, member.userId);
  return AttachRow(row, std::move(node), parent);
}

void CMembersUI::WireRowButtons(CListContainerElementUI* row, LPARAM micList, LPARAM banList, bool lockTakeBack) {
  WireRowControl(RowControl(row, L"btnGiveMic"), row, [this, micList](CListContainerElementUI*, ListNode* node) {
    if (node && CheckSeatRoom()) SendRowClick(WM_CLASS_MEMBER_MIC_CLICK, node->GetData().userId, micList);
  });
  WireRowControl(
      RowControl(row, L"btnBanMic"), row,
      [this, micList](CListContainerElementUI*, ListNode* node) {
        if (node) SendRowClick(WM_CLASS_MEMBER_MIC_CLICK, node->GetData().userId, micList);
      },
      lockTakeBack);
  WireRowControl(RowControl(row, L"btnForbidden"), row, [this, banList](CListContainerElementUI*, ListNode* node) {
    if (node) SendRowClick(WM_CLASS_MEMBER_TEXT_BAN_CLICK, node->GetData().userId, banList);
  });
}

void CMembersUI::HideTeacherButtons(CListContainerElementUI* row, const CDuiString& userId) {
  if (!IsTeacherOrAssistant(userId)) return;
  for (const wchar_t* name : {L"btnBanMic", L"btnGiveMic", L"icon", L"btnForbidden"}) Show(RowControl(row, name), false);
}

void CMembersUI::ApplySpeakingLook(CControlUI* row, bool speaking, const CDuiString& timeText,
                                   const CDuiString& userId) {
  const bool buttons = !IsTeacherOrAssistant(userId);
  Show(RowControl(row, L"btnBanMic"), speaking && buttons);
  Show(RowControl(row, L"btnGiveMic"), !speaking && buttons);
  Show(RowControl(row, L"icon"), speaking && buttons);
  if (CControlUI* time = RowControl(row, L"UseTime")) {
    time->SetText(timeText);
    time->SetVisible(speaking);
  }
}

void CMembersUI::ApplyTextAllowedLook(CControlUI* row, bool allowed) {
  auto* button = dynamic_cast<CButtonUI*>(RowControl(row, L"btnForbidden"));
  if (!button) return;
  button->SetNormalImage(allowed ? kAllowedImage : kBannedImage);
  button->SetHotForeImage(allowed ? kAllowedImage : kBannedImage);
  button->SetPushedImage(allowed ? kBannedImage : kAllowedImage);
}

void CMembersUI::SetNickname(CControlUI* row, const CDuiString& nickname, bool folder) {
  CControlUI* label = RowControl(row, L"nickname");
  if (!label) return;
  label->SetText(nickname);
  if (folder) label->SetFixedWidth(0);
}

void CMembersUI::ShowSpeaking(ListNode* node, bool speaking, const CDuiString& timeText) {
  if (!node || !node->GetData().listElement) return;
  node->GetData().micOn = speaking;
  ApplySpeakingLook(node->GetData().listElement, speaking, timeText, node->GetData().userId);
}

void CMembersUI::ShowTextAllowed(ListNode* node, bool allowed) {
  if (!node || !node->GetData().listElement) return;
  node->GetData().textAllowed = allowed;
  ApplyTextAllowedLook(node->GetData().listElement, allowed);
}

void CMembersUI::SetUseTime(ListNode* node, const CDuiString& text) {
  if (!node || !node->GetData().listElement) return;
  if (CControlUI* time = RowControl(node->GetData().listElement, L"UseTime")) time->SetText(text);
}
