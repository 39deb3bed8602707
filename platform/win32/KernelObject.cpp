#include "platform/win32/KernelObject.h"

#include "platform/win32/synchapi.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

namespace {

// One lock and one condition for every object: waits on several objects stay simple, and these
// objects are few and seldom signalled.
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> handles;
  std::uintptr_t next = 0x1000;
};

Shared& State() {
  static Shared* s = new Shared;
  return *s;
}

}  // namespace

KernelObject::KernelObject(Kind kind, bool manualReset, bool signalled)
    : kind_(kind), manualReset_(manualReset), signalled_(signalled) {}

HANDLE KernelObject::Register(std::shared_ptr<KernelObject> object) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  HANDLE h = reinterpret_cast<HANDLE>(s.next);
  s.next += 4;
  s.handles.emplace(h, std::move(object));
  return h;
}

std::shared_ptr<KernelObject> KernelObject::Find(HANDLE handle) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.handles.find(handle);
  return it == s.handles.end() ? nullptr : it->second;
}

bool KernelObject::Close(HANDLE handle) {
  std::shared_ptr<KernelObject> keep;  // destroyed after the lock
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.handles.find(handle);
  if (it == s.handles.end()) return false;
  keep = std::move(it->second);
  s.handles.erase(it);
  return true;
}

bool KernelObject::FindEach(const HANDLE* handles, DWORD count, std::vector<std::shared_ptr<KernelObject>>* objects) {
  for (DWORD i = 0; i < count; ++i) {
    auto o = Find(handles[i]);
    if (!o) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    objects->push_back(std::move(o));
  }
  return true;
}

void KernelObject::Signal() {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    signalled_ = true;
  }
  s.changed.notify_all();
}

void KernelObject::Reset() {
  std::lock_guard lock(State().mutex);
  signalled_ = false;
}

bool KernelObject::IsSignalled() const {
  std::lock_guard lock(State().mutex);
  return signalled_;
}

void KernelObject::SetExitCode(DWORD code) {
  std::lock_guard lock(State().mutex);
  exitCode_ = code;
}

DWORD KernelObject::ExitCode() const {
  std::lock_guard lock(State().mutex);
  return exitCode_;
}

bool KernelObject::TakeLocked() {
  if (!signalled_) return false;
  if (kind_ == Kind::Event && !manualReset_) signalled_ = false;
  return true;
}

DWORD KernelObject::WaitFor(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll,
                            DWORD timeoutMs) {
  if (objects.empty()) return WAIT_FAILED;
  auto& s = State();
  std::unique_lock lock(s.mutex);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (waitAll) {
      bool all = true;
      for (auto& o : objects) all = all && o->signalled_;
      if (all) {
        for (auto& o : objects) o->TakeLocked();
        return WAIT_OBJECT_0;
      }
    } else {
      for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->TakeLocked()) return WAIT_OBJECT_0 + static_cast<DWORD>(i);
    }
    if (timeoutMs == 0) return WAIT_TIMEOUT;
    if (timeoutMs == INFINITE)
      s.changed.wait(lock);
    else if (s.changed.wait_until(lock, deadline) == std::cv_status::timeout &&
             std::chrono::steady_clock::now() >= deadline)
      timeoutMs = 0;  // one last look, then time out
  }
}

// ---- Events and waits -------------------------------------------------------------------------

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR) {
  return KernelObject::Register(
      std::make_shared<KernelObject>(KernelObject::Kind::Event, manualReset != FALSE, initialState != FALSE));
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR) {
  return CreateEventW(attributes, manualReset, initialState, nullptr);
}

namespace {

std::shared_ptr<KernelObject> EventOf(HANDLE handle) {
  auto o = KernelObject::Find(handle);
  if (!o || o->GetKind() != KernelObject::Kind::Event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return o;
}

}  // namespace

BOOL SetEvent(HANDLE event) {
  auto o = EventOf(event);
  if (!o) return FALSE;
  o->Signal();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto o = EventOf(event);
  if (!o) return FALSE;
  o->Reset();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) { return WaitForMultipleObjects(1, &handle, TRUE, timeoutMs); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs) {
  if (!handles || count == 0 || count > MAXIMUM_WAIT_OBJECTS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<KernelObject>> objects;
  if (!KernelObject::FindEach(handles, count, &objects)) return WAIT_FAILED;
  return KernelObject::WaitFor(objects, waitAll != FALSE, timeoutMs);
}

BOOL CloseHandle(HANDLE handle) {
  if (KernelObject::Close(handle)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
