// The node tree behind the rows of the side-panel lists (members, search results, question seats,
// emoji). Each row element and its node point at each other: the element's tag holds the node, the
// node holds the element. The classroom window reads and changes rows through the nodes.
#pragma once

#include <memory>
#include <vector>

#include "platform/dui/CDuiString.h"
#include "platform/win32/wintypes.h"

class CListContainerElementUI;

struct ListNodeData {
  int level = 0;  // -1 for the root, 0 for every row
  bool folder = false;
  bool childVisible = false;
  bool hasChild = false;
  BYTE micOn = 0;        // the member holds the microphone
  BYTE textAllowed = 0;  // the member may chat
  BYTE auxFlag = 0;      // the member record's fourth flag (online)
  CDuiString text;       // display name
  CDuiString value;
  CDuiString userId;
  CListContainerElementUI* listElement = nullptr;  // owned by the list; null for the root
};

class ListNode {
 public:
  ListNode() = default;
  ~ListNode() = default;  // the children go first (depth first), with their vector
  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;

  ListNodeData& GetData() { return data_; }
  const ListNodeData& GetData() const { return data_; }
  // The child at index; null outside 0 .. GetChildCount() - 1.
  ListNode* GetChild(int index) const;
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  ListNode* GetParent() const { return parent_; }
  bool IsFolder() const { return data_.folder; }
  // Appends the child and becomes its parent.
  void AddChild(std::unique_ptr<ListNode> child);
  // Takes the child out (later children move up one place) and hands it back; null when it is not
  // a child. Its parent is left as it was.
  std::unique_ptr<ListNode> RemoveChild(ListNode* child);
  // The first child whose user id is userId; null when none.
  ListNode* FindChildByUserId(const wchar_t* userId) const;

 private:
  std::vector<std::unique_ptr<ListNode>> children_;
  ListNode* parent_ = nullptr;
  ListNodeData data_;
};
