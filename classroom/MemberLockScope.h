// Holds the classroom window's member lock (a recursive critical section) for a scope.
#pragma once

#include "platform/win32/synchapi.h"

class MemberLockScope {
 public:
  explicit MemberLockScope(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
  ~MemberLockScope() { LeaveCriticalSection(&m_lock); }
  MemberLockScope(const MemberLockScope&) = delete;
  MemberLockScope& operator=(const MemberLockScope&) = delete;

 private:
  CRITICAL_SECTION& m_lock;
};
