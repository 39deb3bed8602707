#include "platform/win32/WindowTable.h"

#include <algorithm>

WindowTable& WindowTable::Instance() {
  static WindowTable* table = new WindowTable;  // outlives thread-exit clean-up
  return *table;
}

HWND WindowTable::Add(std::shared_ptr<Window> window) {
  std::lock_guard lock(mutex_);
  HWND hwnd = reinterpret_cast<HWND>(nextHandle_);
  nextHandle_ += 0x10;
  window->handle = hwnd;
  if (window->parent) {
    if (Window* p = FindLocked(window->parent)) p->children.insert(p->children.begin(), hwnd);
  } else if (!window->messageOnly) {
    topLevel_.insert(topLevel_.begin(), hwnd);
  }
  windows_.emplace(hwnd, std::move(window));
  return hwnd;
}

void WindowTable::Remove(HWND hwnd) {
  std::shared_ptr<Window> keep;  // released after the lock
  std::lock_guard lock(mutex_);
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  keep = it->second;
  if (auto* siblings = SiblingsLocked(*keep)) std::erase(*siblings, hwnd);
  for (HWND child : keep->children)
    if (Window* c = FindLocked(child)) c->parent = nullptr;
  windows_.erase(it);
}

std::shared_ptr<Window> WindowTable::Find(HWND hwnd) {
  std::lock_guard lock(mutex_);
  return FindSharedLocked(hwnd);
}

Window* WindowTable::FindLocked(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

std::shared_ptr<Window> WindowTable::FindSharedLocked(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<HWND> WindowTable::WindowsOfThread(DWORD threadId) {
  std::lock_guard lock(mutex_);
  std::vector<HWND> out;
  for (auto& [h, w] : windows_)
    if (w->threadId == threadId) out.push_back(h);
  return out;
}

std::vector<HWND> WindowTable::AllHandles() {
  std::lock_guard lock(mutex_);
  return AllHandlesLocked();
}

std::vector<HWND> WindowTable::AllHandlesLocked() {
  std::vector<HWND> out;
  out.reserve(windows_.size());
  for (auto& [h, w] : windows_) out.push_back(h);
  return out;
}

bool WindowTable::IsDescendantLocked(HWND ancestor, HWND hwnd) {
  Window* w = FindLocked(hwnd);
  while (w && w->parent) {
    if (w->parent == ancestor) return true;
    w = FindLocked(w->parent);
  }
  return false;
}

std::vector<HWND>* WindowTable::SiblingsLocked(const Window& w) {
  if (w.parent) {
    Window* p = FindLocked(w.parent);
    return p ? &p->children : nullptr;
  }
  return w.messageOnly ? nullptr : &topLevel_;
}
