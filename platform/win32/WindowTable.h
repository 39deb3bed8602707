// Every live window, by handle. Handles are never reused, so a stale handle is simply not found.
// Lock rule: code holding the table lock never takes a queue lock nor calls out of the layer.
#pragma once

#include "platform/win32/Window.h"

#include <functional>
#include <mutex>
#include <unordered_map>

class WindowTable {
 public:
  static WindowTable& Instance();

  std::mutex& Mutex() { return mutex_; }

  HWND Add(std::shared_ptr<Window> window);
  void Remove(HWND hwnd);
  std::shared_ptr<Window> Find(HWND hwnd);
  // Under the lock already held by the caller.
  Window* FindLocked(HWND hwnd);
  std::shared_ptr<Window> FindSharedLocked(HWND hwnd);

  // Top-level windows (not message-only), topmost first.
  std::vector<HWND>& TopLevelLocked() { return topLevel_; }
  std::vector<HWND> WindowsOfThread(DWORD threadId);
  std::vector<HWND> AllHandles();
  std::vector<HWND> AllHandlesLocked();

  bool IsDescendantLocked(HWND ancestor, HWND hwnd);
  std::vector<HWND>* SiblingsLocked(const Window& w);

 private:
  std::mutex mutex_;
  std::unordered_map<HWND, std::shared_ptr<Window>> windows_;
  std::vector<HWND> topLevel_;
  std::uintptr_t nextHandle_ = 0x10010;
};
