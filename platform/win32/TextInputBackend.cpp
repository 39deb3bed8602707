/*
 * Hands out the registered backend, or an in-process fallback that ignores the caret and keeps the
 * clipboard text in a string under a mutex.
 */
#include "platform/win32/TextInputBackend.h"

#include <atomic>
#include <mutex>

namespace {

class InProcessTextInput : public TextInputBackend {
 public:
  void CaretMoved(HWND, const RECT&) override {}
  bool SetClipboardText(const std::wstring& text) override {
    std::lock_guard lock(mutex_);
    text_ = text;
    return true;
  }
  bool GetClipboardText(std::wstring& text) override {
    std::lock_guard lock(mutex_);
    text = text_;
    // An empty string counts as no clipboard text, so storing one makes this return false.
    return !text_.empty();
  }

 private:
  std::mutex mutex_;
  std::wstring text_;
};

InProcessTextInput g_inProcess;
std::atomic<TextInputBackend*> g_backend{nullptr};

}  // namespace

void SetTextInputBackend(TextInputBackend* backend) { g_backend.store(backend); }

TextInputBackend& GetTextInputBackend() {
  TextInputBackend* b = g_backend.load();
  return b ? *b : g_inProcess;
}
