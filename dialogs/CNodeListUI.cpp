/*
 * Keeps two structures in step: the toolkit's list of row elements and a tree of nodes, joined by
 * the element's tag and the node's listElement. A derived list calls CreateRow and MakeNode, fills
 * the controls and ends with AttachRow, which hands the element to the list and the node to the
 * tree. Rows that have a node leave through RemoveNode, whether named by control, index or node.
 * Wheel events set up a glide that the timer branch of DoEvent plays out.
 */
#include "dialogs/CNodeListUI.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "dialogs/IMemberListOwner.h"
#include "media/im/UserManager.h"
#include "platform/dui/CListHeaderUI.h"
#include "platform/win32/winuser.h"

namespace {

constexpr int kMaxScrollDelta = 100;
constexpr int kNotchDelta = 8;
constexpr int kReverseNotchDelta = 12;
constexpr wchar_t kSeatsFullText[] = L"提问席已满，请先清空提问席！";
constexpr int kMaxSeats = 20;
constexpr size_t kMaxImageNameLength = 258;

bool IsRowElement(CControlUI* control) {
  return control && CDuiString(control->GetClass()).CompareNoCase(L"ListContainerElementUI") == 0;
}

}  // namespace

CNodeListUI::CNodeListUI(CPaintManagerUI& manager, const wchar_t* rowSkin, int rowHeight)
    : m_paintManager(manager), m_rowSkin(rowSkin), m_rowHeight(rowHeight) {
  ResetRoot();
  SetItemShowHtml(true);
  // The side lists have no columns: an empty header would take half the list's height.
  if (CControlUI* header = GetHeader()) header->SetVisible(false);
}

// The elements belong to the list's body; only the tree goes here.
CNodeListUI::~CNodeListUI() = default;

// The root stands for no row, hence level -1, one above the level 0 that MakeNode gives. It exists
// from the constructor on, so FindNode and AttachRow use it without a null check.
void CNodeListUI::ResetRoot() {
  m_root = std::make_unique<ListNode>();
  ListNodeData& data = m_root->GetData();
  data.level = -1;
  data.childVisible = true;
  data.hasChild = true;
}

ListNode* CNodeListUI::FindNode(const wchar_t* userId) const { return m_root->FindChildByUserId(userId); }

ListNode* CNodeListUI::NodeOf(CControlUI* row) {
  if (!IsRowElement(row)) return nullptr;
  auto* element = static_cast<CListContainerElementUI*>(row->GetInterface(L"ListContainerElement"));
  return element ? reinterpret_cast<ListNode*>(element->GetTag()) : nullptr;
}

bool CNodeListUI::Add(CControlUI* pControl) { return IsRowElement(pControl) && CListUI::Add(pControl); }

bool CNodeListUI::AddAt(CControlUI* pControl, int iIndex) {
  return IsRowElement(pControl) && CListUI::AddAt(pControl, iIndex);
}

// A row with a node takes its children along through RemoveNode; a row whose tag is 0 is taken
// from the list only, and m_rowCount stays as it is.
bool CNodeListUI::Remove(CControlUI* pControl) {
  if (!IsRowElement(pControl)) return false;
  ListNode* node = NodeOf(pControl);
  return node ? RemoveNode(node) : CListUI::Remove(pControl);
}

bool CNodeListUI::RemoveAt(int iIndex) {
  CControlUI* control = GetItemAt(iIndex);
  if (!IsRowElement(control)) return false;
  ListNode* node = NodeOf(control);
  return node ? RemoveNode(node) : CListUI::RemoveAt(iIndex);
}

void CNodeListUI::RemoveAll() {
  CListUI::RemoveAll();
  // The elements are gone from the list now: the tree goes without touching them.
  ResetRoot();
  m_rowCount = 0;
}

// Children go first, from the last to the first, so the indexes of those still waiting do not
// shift. Each call lowers m_rowCount by one: a node with two childless children lowers it by
// three.
bool CNodeListUI::RemoveNode(ListNode* node) {
  if (!node || node == m_root.get()) return false;
  while (node->GetChildCount() > 0) RemoveNode(node->GetChild(node->GetChildCount() - 1));
  if (CListContainerElementUI* row = node->GetData().listElement) {
    // The toolkit may keep the removed element alive for a while, so its tag is cleared first:
    // NodeOf then gives null instead of a freed node.
    row->SetTag(0);
    CListUI::Remove(row);
  }
  if (ListNode* parent = node->GetParent()) parent->RemoveChild(node);  // destroyed here
  --m_rowCount;
  return true;
}

CListContainerElementUI* CNodeListUI::CreateRow() {
  CControlUI* control = m_rowBuilder.IsLoaded() ? m_rowBuilder.Create(static_cast<IDialogBuilderCallback*>(nullptr), &m_paintManager)
                                                : m_rowBuilder.Create(m_rowSkin.c_str(), nullptr, nullptr, &m_paintManager);
  if (!control) return nullptr;
  auto* row = static_cast<CListContainerElementUI*>(control->GetInterface(L"ListContainerElement"));
  if (!row) delete control;
  return row;
}

std::unique_ptr<ListNode> CNodeListUI::MakeNode(CListContainerElementUI* row, bool folder) {
  auto node = std::make_unique<ListNode>();
  ListNodeData& data = node->GetData();
  data.level = 0;
  data.folder = folder;
  data.listElement = row;
  return node;
}

// Rows are appended at the end of the list whatever their parent, so a child added late does not
// stand right below its parent. The tag stays valid when the node moves into the tree, as its
// owner changes but not its address. The first row goes to index 0 and returns 1, which leaves 0
// free to mean refusal.
int CNodeListUI::AttachRow(CListContainerElementUI* row, std::unique_ptr<ListNode> node, ListNode* parent) {
  if (!parent) parent = m_root.get();
  row->SetFixedHeight(m_rowHeight);
  row->SetTag(reinterpret_cast<UINT_PTR>(node.get()));
  if (!CListUI::AddAt(row, m_rowCount)) {
    delete row;
    return 0;
  }
  ++m_rowCount;
  parent->AddChild(std::move(node));
  return m_rowCount;
}

CControlUI* CNodeListUI::RowControl(CControlUI* row, const wchar_t* name) const {
  return m_paintManager.FindSubControlByName(row, name);
}

// Two tags are chained here: the control's tag leads to its row, the row's tag to its node. The
// node is looked up at press time, after the row was selected, so a control can be wired before
// AttachRow sets the row's tag.
void CNodeListUI::WireRowControl(CControlUI* control, CListContainerElementUI* row, RowHandler handler,
                                 bool holdMemberLock) {
  if (!control) return;
  control->SetTag(reinterpret_cast<UINT_PTR>(row));
  control->OnEvent += [this, handler = std::move(handler), holdMemberLock](void* param) {
    auto* event = static_cast<TEventUI*>(param);
    if (event->Type != UIEVENT_BUTTONDOWN || !event->pSender) return true;
    auto* element = reinterpret_cast<CListContainerElementUI*>(event->pSender->GetTag());
    if (!element) return true;
    IMemberListOwner* owner = holdMemberLock ? m_owner : nullptr;
    if (owner) owner->LockMemberLists();
    element->DoEvent(*event);  // selects the row
    if (handler) handler(element, NodeOf(element));
    if (owner) owner->UnlockMemberLists();
    return true;
  };
}

void CNodeListUI::WireSelectOnly(CControlUI* control, CListContainerElementUI* row) { WireRowControl(control, row, {}); }

void CNodeListUI::SendRowClick(UINT message, const CDuiString& userId, LPARAM lParam) const {
  const HWND target = m_owner ? m_owner->MemberListTarget() : nullptr;
  if (!target) return;
  const CDuiString id = userId;  // the row may be rebuilt by the receiver
  ::SendMessageW(target, message, reinterpret_cast<WPARAM>(id.GetData()), lParam);
}

bool CNodeListUI::CheckSeatRoom() const {
  if (!m_owner || m_owner->QuestionSeatCount() < kMaxSeats) return true;
  m_owner->ShowListToast(kSeatsFullText);
  return false;
}

// Long names are cut to 258 characters before the tests. "a.png" passes as a plain name and
// "./res/x/a.png" as a file below the folder; "./res/../a.png", other paths and an empty name give
// woman.png.
CDuiString CNodeListUI::SafeHeadPicture(const CDuiString& file) {
  std::wstring name = file.GetData();
  if (name.size() > kMaxImageNameLength) name.resize(kMaxImageNameLength);
  const bool plain = name.find_first_of(L"/\\'") == std::wstring::npos;
  const bool underRes = name.rfind(L"./res/", 0) == 0 && name.find(L"..") == std::wstring::npos &&
                        name.find_first_of(L"\\'", 6) == std::wstring::npos;
  if (name.empty() || (!plain && !underRes)) return L"woman.png";
  return name.c_str();
}

CDuiString CNodeListUI::SecondsText(int seconds) {
  CDuiString text;
  text.Format(L"%ds", seconds);
  return text;
}

bool CNodeListUI::IsTeacherOrAssistant(const CDuiString& userId) {
  if (userId.IsEmpty()) return false;
  const CString id(userId.GetData());
  const CString teacher = g_userManager.GetTeacherId();
  return (!teacher.IsEmpty() && teacher == id) || g_userManager.IsListedId(id);
}

// With the mouse disabled, mouse events bypass the list and go to the parent, so this test stands
// before the wheel branch. Timers with another id still reach CListUI.
void CNodeListUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    if (CControlUI* parent = GetParent()) parent->DoEvent(event);
    else CVerticalLayoutUI::DoEvent(event);
    return;
  }
  if (event.Type == UIEVENT_SCROLLWHEEL) {
    OnWheel(event.wParam);
    return;
  }
  if (event.Type == UIEVENT_TIMER && event.wParam == kScrollTimerId) {
    OnScrollTimer();
    return;
  }
  CListUI::DoEvent(event);
}

// A notch starts (or adds to) a glide that the timer plays out, fast first and slowing down.
void CNodeListUI::OnWheel(WPARAM wParam) {
  // What is left of a running glide carries over, squared like the timer's steps. From rest a
  // notch up gives 8, and the root of 8 cut to 2, times 5, makes 10 steps; a second one at once
  // gives 8 + 8 = 16 and 20 steps. A notch down in place of the second gives 8 - 12 = -4: the
  // larger reverse value turns a one-notch glide around.
  int current = 0;
  if (m_scrollSteps != 0) {
    const double left = static_cast<double>(m_scrollStepsLeft) / m_scrollSteps;
    current = static_cast<int>(left * left * m_scrollDelta);
  }
  switch (LOWORD(wParam)) {
    case 0:  // line up
      m_scrollDelta = current + (m_scrollDelta >= 0 ? kNotchDelta : kReverseNotchDelta);
      break;
    case 1:  // line down
      m_scrollDelta = current - (m_scrollDelta <= 0 ? kNotchDelta : kReverseNotchDelta);
      break;
    default:
      break;
  }
  m_scrollDelta = std::clamp(m_scrollDelta, -kMaxScrollDelta, kMaxScrollDelta);
  m_scrollSteps = static_cast<unsigned>(std::sqrt(std::abs(m_scrollDelta))) * 5;
  m_scrollStepsLeft = m_scrollSteps;
  if (m_pManager) m_pManager->SetTimer(this, kScrollTimerId, kScrollTimerMs);
}

// A positive step scrolls up. With a delta of 8 and 10 steps the ticks move by 6, 5, 3, 2, 2 and
// 1; the seventh is cut to 0 and ends the glide, as does reaching the end of the range. Ending
// zeroes all three fields, so the next notch starts from rest.
void CNodeListUI::OnScrollTimer() {
  if (m_scrollStepsLeft > 0) {
    --m_scrollStepsLeft;
    const SIZE pos = GetScrollPos();
    const double left = static_cast<double>(m_scrollStepsLeft) / m_scrollSteps;
    const int step = static_cast<int>(left * left * m_scrollDelta);
    const bool canMove = (step > 0 && pos.cy != 0) || (step < 0 && pos.cy != GetScrollRange().cy);
    if (canMove) {
      SetScrollPos(SIZE{pos.cx, pos.cy - step});
      return;
    }
  }
  m_scrollDelta = 0;
  m_scrollSteps = 0;
  m_scrollStepsLeft = 0;
  if (m_pManager) m_pManager->KillTimer(this, kScrollTimerId);
}
