// The list base of the side-panel lists: each row is a list container element built from a row
// skin and mirrored by a node of a tree (ListNode) that carries the row's data; the element's tag
// holds its node. Derived lists fill their rows (AddNode) and wire the rows' buttons.
//
// Main thread only. A row handler may rebuild the list it belongs to: the toolkit keeps removed
// elements alive until the current message is handled, and the nodes of removed rows are gone at
// once, so a handler copies what it needs from its node before it calls out.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/ListNode.h"
#include "platform/dui/CDialogBuilder.h"
#include "platform/dui/CListContainerElementUI.h"
#include "platform/dui/CListUI.h"
#include "platform/dui/CPaintManagerUI.h"

class IMemberListOwner;

class CNodeListUI : public CListUI {
 public:
  static constexpr UINT kScrollTimerId = 10;
  static constexpr UINT kScrollTimerMs = 50;

  CNodeListUI(CPaintManagerUI& manager, const wchar_t* rowSkin, int rowHeight);
  ~CNodeListUI() override;

  ListNode* GetRoot() const { return m_root.get(); }
  // Rows added since the last RemoveAll: the index of the next row.
  int GetRowCount() const { return m_rowCount; }
  // The row node with that user id, null when none.
  ListNode* FindNode(const wchar_t* userId) const;
  // The node of a row element (its tag), null for anything else.
  static ListNode* NodeOf(CControlUI* row);

  void SetListOwner(IMemberListOwner* owner) { m_owner = owner; }

  // Only list container elements are rows.
  bool Add(CControlUI* pControl) override;
  bool AddAt(CControlUI* pControl, int iIndex) override;
  bool Remove(CControlUI* pControl) override;
  bool RemoveAt(int iIndex) override;
  void RemoveAll() override;
  // Removes the node's children, then its row and the node itself; false for null or the root.
  bool RemoveNode(ListNode* node);

  // Smooth wheel scrolling; everything else as the list does it.
  void DoEvent(TEventUI& event) override;
  // The scroll state, for tests.
  int ScrollDelta() const { return m_scrollDelta; }
  unsigned ScrollStepsLeft() const { return m_scrollStepsLeft; }

 protected:
  using RowHandler = std::function<void(CListContainerElementUI* row, ListNode* node)>;

  // A new row from the row skin (cached after the first), or null.
  CListContainerElementUI* CreateRow();
  // A node for a row: level 0, the record's strings, the element.
  static std::unique_ptr<ListNode> MakeNode(CListContainerElementUI* row, bool folder);
  // Appends the filled row with its node under parent (null: the root). The new row count, or 0
  // when the list refuses the row (row and node are then destroyed).
  int AttachRow(CListContainerElementUI* row, std::unique_ptr<ListNode> node, ListNode* parent);
  CControlUI* RowControl(CControlUI* row, const wchar_t* name) const;
  // Gives a row control the row as its tag and a press handler: the press first selects the row,
  // then handler runs with the row and its node. With holdMemberLock the owner's member lock is
  // held from before the row is selected until the handler returns.
  void WireRowControl(CControlUI* control, CListContainerElementUI* row, RowHandler handler, bool holdMemberLock = false);
  // The logo's press: only selects the row.
  void WireSelectOnly(CControlUI* control, CListContainerElementUI* row);

  // Sends a row click to the owner's window; wParam: a copy of the user id as a const wchar_t*,
  // valid during the send (the receiver may rebuild the row).
  void SendRowClick(UINT message, const CDuiString& userId, LPARAM lParam) const;
  // True when a give-microphone click may go on; otherwise the seats-full toast was shown.
  bool CheckSeatRoom() const;

  // A head picture the row may show: a skin picture name, or a file under ./res/.
  static CDuiString SafeHeadPicture(const CDuiString& file);
  static CDuiString SecondsText(int seconds);
  // The lecture teacher or a listed assistant: nobody gives them the microphone or mutes them.
  static bool IsTeacherOrAssistant(const CDuiString& userId);

  CPaintManagerUI& m_paintManager;
  IMemberListOwner* m_owner = nullptr;

 private:
  void ResetRoot();
  void OnWheel(WPARAM wParam);
  void OnScrollTimer();

  std::unique_ptr<ListNode> m_root;
  std::wstring m_rowSkin;
  int m_rowHeight;
  int m_rowCount = 0;
  int m_scrollDelta = 0;
  unsigned m_scrollSteps = 0;
  unsigned m_scrollStepsLeft = 0;
  CDialogBuilder m_rowBuilder;
};
