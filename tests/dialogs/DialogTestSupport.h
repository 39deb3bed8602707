// What the dialog tests share: a program folder of their own (the build's program files linked in,
// config/ copied, so a test may write its settings), a classroom window of a role with its popups,
// clicks, and a recorder of the messages that reach a window. Include it in one source file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "classroom/CMainWindow.h"
#include "media/im/CustomMsgItem.h"
#include "media/im/MessageManager.h"
#include "tests/classroom/MainWindowFixture.h"

namespace dialogtest {

namespace fs = std::filesystem;

inline const std::string& ProgramFolder() {
  static const std::string* folder = [] {
    char pattern[] = "/tmp/veko_dialogs_XXXXXX";
    auto* made = new std::string(std::string(::mkdtemp(pattern)) + "/");
    for (const fs::directory_entry& entry : fs::directory_iterator(VEKO_TEST_PROGRAM_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "config") fs::copy(entry.path(), *made + name, fs::copy_options::recursive);
      else if (name != "log" && name != "res") fs::create_symlink(entry.path(), *made + name);
    }
    ::setenv("VEKO_PROGRAM_FOLDER", made->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      if (!std::getenv("VEKO_KEEP_PROGRAM_FOLDER")) fs::remove_all(ProgramFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

// Set up before main, before anything asks for the program folder.
inline const bool kProgramFolderReady = !ProgramFolder().empty();

// A key of [Config] of the test's config.ini, set (or added) in place.
inline void SetConfigValue(const std::string& key, const std::string& value) {
  const std::string path = ProgramFolder() + "config/config.ini";
  std::ifstream in(path);
  std::string text, line;
  bool done = false;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) == 0) {
      line = key + "=" + value;
      done = true;
    }
    text += line + "\n";
    if (!done && line == "[Config]") {
      text += key + "=" + value + "\n";
      done = true;
    }
  }
  std::ofstream(path) << text;
}

// The classroom messages queued for the send pump, oldest first; the queue is left empty.
inline std::vector<std::string> TakeQueuedMessages() {
  std::vector<std::string> messages;
  CustomMsgItem item;
  while (g_messageManager.m_outCustomQueue.Pop(item)) messages.push_back(item.elem.data());
  return messages;
}

// Records the messages a window gets (by replacing its window procedure) and passes them on.
class WindowMessageLog {
 public:
  explicit WindowMessageLog(HWND window) : window_(window) {
    Logs()[window] = this;
    previous_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~WindowMessageLog() {
    if (::IsWindow(window_)) ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    Logs().erase(window_);
  }
  WindowMessageLog(const WindowMessageLog&) = delete;
  WindowMessageLog& operator=(const WindowMessageLog&) = delete;

  // The messages of these ids, in order.
  std::vector<UINT> Of(std::initializer_list<UINT> ids) const {
    std::vector<UINT> out;
    for (UINT m : messages_)
      for (UINT id : ids)
        if (m == id) out.push_back(m);
    return out;
  }
  void Clear() { messages_.clear(); }

 private:
  static std::map<HWND, WindowMessageLog*>& Logs() {
    static std::map<HWND, WindowMessageLog*> logs;
    return logs;
  }
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowMessageLog* log = Logs()[hwnd];
    log->messages_.push_back(message);
    return ::CallWindowProcW(log->previous_, hwnd, message, wParam, lParam);
  }

  HWND window_;
  WNDPROC previous_ = nullptr;
  std::vector<UINT> messages_;
};

// A click on a control of a window, as the mouse gives it.
inline void Click(CControlUI* control) {
  ASSERT_NE(control, nullptr);
  control->Activate();
}

// The window's own visible style (a child of a hidden window still counts).
inline bool IsShown(HWND window) { return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

inline CControlUI* Find(WindowImplBase& window, const wchar_t* name) { return window.GetPaintManager().FindControl(name); }

class DialogTest : public mainwindowtest::MainWindowTest {
 protected:
  // The classroom window of the role in the classroom view, its login done.
  CMainWindow* OpenClassroom(int role) {
    CMainWindow* window = Open(role);
    if (!window) return nullptr;
    g_uiState = 2;
    window->LayoutPopups();  // the classroom's toolbar shows in place of the start page
    if (window->Ui().btnReturnMain) window->Ui().btnReturnMain->SetEnabled(true);
    TakeQueuedMessages();
    return window;
  }

  // Runs the window messages until the condition holds or the time is up.
  static bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

}  // namespace dialogtest
