// LockedQueue<T>: the thread-safe FIFO through which threads hand records to each other.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

template <typename T>
class LockedQueue {
 public:
  // Appends a copy of item; always 1.
  int Push(T item) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_items.push_back(std::move(item));
    return 1;
  }

  // Moves the front element into out and removes it; false (out untouched) when empty.
  bool Pop(T& out) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_items.empty()) return false;
    out = std::move(m_items.front());
    m_items.pop_front();
    return true;
  }

  // A hint only: another thread may push or pop right after. Pop decides what is taken.
  bool Empty() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_items.empty();
  }

  // Drops every queued item; the number dropped.
  std::size_t Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    const std::size_t n = m_items.size();
    m_items.clear();
    return n;
  }

  std::size_t Size() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_items.size();
  }

 private:
  mutable std::mutex m_lock;
  std::deque<T> m_items;
};
