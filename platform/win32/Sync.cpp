// Time, sleeping and critical sections.
#include "platform/win32/Clock.h"
#include "platform/win32/synchapi.h"

#include <chrono>
#include <ctime>
#include <thread>

void Sleep(DWORD milliseconds) {
  // Zero gives up the rest of the time slice without a timed wait.
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Keeps the low 32 bits, so the count wraps to 0 about every 49.7 days. Unsigned subtraction of
// two readings still gives the right interval across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(Clock::NowMs()); }
ULONGLONG GetTickCount64() { return Clock::NowMs(); }

namespace {

void ToSystemTime(const std::tm& t, long nanoseconds, SYSTEMTIME* out) {
  // tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 become 2024 and 1. A
  // remainder of 123456789 ns becomes 123 ms.
  out->wYear = static_cast<WORD>(t.tm_year + 1900);
  out->wMonth = static_cast<WORD>(t.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out->wDay = static_cast<WORD>(t.tm_mday);
  out->wHour = static_cast<WORD>(t.tm_hour);
  out->wMinute = static_cast<WORD>(t.tm_min);
  out->wSecond = static_cast<WORD>(t.tm_sec);
  out->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

}  // namespace

void GetSystemTime(SYSTEMTIME* out) {
  if (!out) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm t{};
  gmtime_r(&ts.tv_sec, &t);
  ToSystemTime(t, ts.tv_nsec, out);
}

void GetLocalTime(SYSTEMTIME* out) {
  if (!out) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm t{};
  localtime_r(&ts.tv_sec, &t);
  ToSystemTime(t, ts.tv_nsec, out);
}

// ---- Critical sections ---------------------------------------------------------------------

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  // The mutex is recursive, so the owning thread may enter again and must leave as many times. It
  // lives on the heap until DeleteCriticalSection.
  if (cs) cs->mutex = new std::recursive_mutex;
}

// The spin count is ignored.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD) {
  InitializeCriticalSection(cs);
  return TRUE;
}

// Entering, trying and leaving need an initialised section; unlike set-up and deletion they do not
// test for null.
void EnterCriticalSection(LPCRITICAL_SECTION cs) { cs->mutex->lock(); }
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return cs->mutex->try_lock() ? TRUE : FALSE; }
void LeaveCriticalSection(LPCRITICAL_SECTION cs) { cs->mutex->unlock(); }

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  delete cs->mutex;
  cs->mutex = nullptr;
}

BOOL CCriticalSection::Lock(DWORD timeoutMs) {
  // INFINITE needs its own branch, as the timed call would take it as a finite number of
  // milliseconds.
  if (timeoutMs == INFINITE) {
    mutex_.lock();
    return TRUE;
  }
  return mutex_.try_lock_for(std::chrono::milliseconds(timeoutMs)) ? TRUE : FALSE;
}

BOOL CCriticalSection::Unlock() {
  mutex_.unlock();
  return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : object_(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() {
  // Releases only what this object still holds, so an earlier Unlock is not repeated.
  if (locked_) Unlock();
}

BOOL CSingleLock::Lock(DWORD timeoutMs) {
  // A second Lock reports success without locking again, so one Unlock always balances it.
  if (!object_ || locked_) return locked_;
  locked_ = object_->Lock(timeoutMs);
  return locked_;
}

BOOL CSingleLock::Unlock() {
  if (!object_ || !locked_) return TRUE;
  locked_ = FALSE;
  return object_->Unlock();
}
