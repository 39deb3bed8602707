/*
 * Keeps a tree in which each node owns its children and points back to its parent; lookups return
 * borrowed pointers, RemoveChild returns ownership.
 */
#include "dialogs/ListNode.h"

#include <algorithm>

ListNode* ListNode::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

void ListNode::AddChild(std::unique_ptr<ListNode> child) {
  if (!child) return;
  child->parent_ = this;
  children_.push_back(std::move(child));
}

std::unique_ptr<ListNode> ListNode::RemoveChild(ListNode* child) {
  const auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Ownership is moved out first, so erase destroys only an emptied pointer and not the node.
  std::unique_ptr<ListNode> taken = std::move(*it);
  children_.erase(it);
  return taken;
}

ListNode* ListNode::FindChildByUserId(const wchar_t* userId) const {
  if (!userId) return nullptr;
  for (const auto& child : children_) {
    // With duplicate ids the child added first is returned.
    if (child->data_.userId == userId) return child.get();
  }
  return nullptr;
}
