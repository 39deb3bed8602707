// The completion object of AVContext::StartContext, and the helper templates that let a class
// route it to one of its own member functions.
#pragma once

namespace av {

class AVCallback {
 public:
  virtual ~AVCallback() = default;
  virtual void OnComplete(int result) = 0;
};

template <class T>
class AVCallbackImpl : public AVCallback {
 public:
  using Method = void (T::*)(int result);
  AVCallbackImpl() = default;
  void Set(T* target, Method method) {
    target_ = target;
    method_ = method;
  }
  void OnComplete(int result) override {
    if (target_ && method_) (target_->*method_)(result);
  }

 private:
  T* target_ = nullptr;
  Method method_ = nullptr;
};

template <class T>
class AVCallbackDelegate {
 public:
  AVCallbackImpl<T>& StartCallback() { return start_callback_; }

 protected:
  AVCallbackImpl<T> start_callback_;
};

}  // namespace av
