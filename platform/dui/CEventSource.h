// Event delegates: a control's OnEvent, OnNotify, OnInit ... each hold a list of callables.
#pragma once

#include <functional>
#include <vector>

class CEventSource {
 public:
  using Delegate = std::function<bool(void*)>;

  CEventSource& operator+=(Delegate d) {
    m_delegates.push_back(std::move(d));
    return *this;
  }
  void Clear() { m_delegates.clear(); }
  bool IsEmpty() const { return m_delegates.empty(); }
  // Runs every delegate in order; false as soon as one returns false (the rest are skipped).
  bool operator()(void* param) const {
    const auto copy = m_delegates;  // a delegate may add or clear others
    for (const auto& d : copy)
      if (d && !d(param)) return false;
    return true;
  }

 private:
  std::vector<Delegate> m_delegates;
};

// MakeDelegate(this, &CMyList::OnRowEvent) for a member taking the event pointer.
template <class T, class P>
CEventSource::Delegate MakeDelegate(T* object, bool (T::*method)(P*)) {
  return [object, method](void* param) { return (object->*method)(static_cast<P*>(param)); };
}
inline CEventSource::Delegate MakeDelegate(bool (*fn)(void*)) { return fn; }
