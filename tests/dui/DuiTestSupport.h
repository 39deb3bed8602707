// Helpers of the toolkit's tests: the test skin, synthetic input, a notification log.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dui/UIlib.h"

namespace duitest {

// The casts keep the low 16 bits, so a negative coordinate survives: -1 is stored as 0xFFFF and
// GET_X_LPARAM reads it as -1 again.
inline LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Calls the manager directly without a message queue, so the handler has run when this returns.
// The message's result is dropped.
inline void Send(CPaintManagerUI& pm, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  LRESULT lRes = 0;
  pm.MessageHandler(msg, wParam, lParam, lRes);
}

inline void MoveTo(CPaintManagerUI& pm, int x, int y) { Send(pm, WM_MOUSEMOVE, 0, At(x, y)); }

// Moves first, as a real mouse would, so the press meets a control that already has the pointer.
// The release carries no MK_LBUTTON because the button is up by then.
inline void Click(CPaintManagerUI& pm, int x, int y) {
  MoveTo(pm, x, y);
  Send(pm, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  Send(pm, WM_LBUTTONUP, 0, At(x, y));
}

inline void ClickCenter(CPaintManagerUI& pm, CControlUI* control) {
  // Needs a finished layout, since the position comes from it: {10, 20, 110, 70} is clicked at
  // (60, 45).
  const RECT& rc = control->GetPos();
  Click(pm, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// Sends characters only, without key messages; Key does the reverse, for keys that type nothing.
inline void Type(CPaintManagerUI& pm, const std::wstring& text) {
  for (wchar_t ch : text) Send(pm, WM_CHAR, static_cast<WPARAM>(ch));
}

inline void Key(CPaintManagerUI& pm, int vk) {
  Send(pm, WM_KEYDOWN, static_cast<WPARAM>(vk));
  Send(pm, WM_KEYUP, static_cast<WPARAM>(vk));
}

// The names are copied as strings and stay readable; the kept messages still point at their
// senders and are of use only while those controls live.
struct NotifyLog : INotifyUI {
  std::vector<std::pair<std::wstring, std::wstring>> events;  // type, sender name
  std::vector<TNotifyUI> messages;
  void Notify(TNotifyUI& msg) override {
    events.emplace_back(msg.sType.str(), msg.pSender ? msg.pSender->GetName().str() : std::wstring());
    messages.push_back(msg);
  }
  bool Has(const std::wstring& type, const std::wstring& sender) const {
    for (const auto& e : events)
      if (e.first == type && e.second == sender) return true;
    return false;
  }
  int Count(const std::wstring& type) const {
    int n = 0;
    for (const auto& e : events) n += e.first == type;
    return n;
  }
  void Clear() {
    events.clear();
    messages.clear();
  }
};

// Creates the controls the test skin names that the toolkit does not know.
struct CustomCallback : IDialogBuilderCallback {
  std::vector<std::wstring> asked;
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    // Refused names are recorded too, so a test can check what was asked and in which order.
    asked.emplace_back(pstrClass);
    if (CDuiString(pstrClass).CompareNoCase(L"Custom") == 0) return new CControlUI;
    return nullptr;
  }
};

// A window model of the test skin, without a window.
struct TestWindow {
  CPaintManagerUI pm;
  CustomCallback callback;
  NotifyLog log;
  CControlUI* root = nullptr;

  explicit TestWindow(const wchar_t* skin = L"test_window.xml", bool fromZip = false) {
    // The resource path and archive are static and shared by all windows, so an archive left open
    // by an earlier test is closed first.
    CPaintManagerUI::CloseResourceZip();
    CPaintManagerUI::SetResourcePath(CDuiString::FromUtf8(DUI_TEST_SKIN_DIR));
    if (fromZip) CPaintManagerUI::SetResourceZip(CDuiString::FromUtf8(DUI_TEST_SKIN_ZIP));
    pm.Init(nullptr);
    CDialogBuilder builder;
    root = builder.Create(skin, nullptr, &callback, &pm);
    if (root) pm.AttachDialog(root);
    // Added after the build, so the log holds nothing from building, only what comes from the
    // layout on.
    pm.AddNotifier(&log);
    pm.UpdateLayout();
  }
  ~TestWindow() { CPaintManagerUI::CloseResourceZip(); }

  template <class T = CControlUI>
  T* Find(const wchar_t* name) {
    // The cast is unchecked: the caller must name the control's real class. An unknown name gives
    // nullptr.
    return static_cast<T*>(pm.FindControl(name));
  }
};

}  // namespace duitest
