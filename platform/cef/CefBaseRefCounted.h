// Reference-counted base of every engine object, and the counting helper behind it.
#pragma once

#include <atomic>

class CefBaseRefCounted {
 public:
  virtual void AddRef() const = 0;
  // True when this call released the last reference (and the object is gone).
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBaseRefCounted() = default;
};

// An atomic count; the class using it deletes itself when Release reports the last one.
class CefRefCount {
 public:
  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }

 private:
  mutable std::atomic<int> count_{0};
};

#define IMPLEMENT_REFCOUNTING(ClassName)                        \
 public:                                                        \
  void AddRef() const override { ref_count_.AddRef(); }         \
  bool Release() const override {                               \
    if (ref_count_.Release()) {                                 \
      delete static_cast<const ClassName*>(this);               \
      return true;                                              \
    }                                                           \
    return false;                                               \
  }                                                             \
  bool HasOneRef() const override { return ref_count_.HasOneRef(); } \
                                                                \
 private:                                                       \
  CefRefCount ref_count_
