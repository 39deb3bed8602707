// A classroom window of a given role, made headless (no display) from the program folder's skin
// archive, and the process-wide state it reads put back to the start between tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "app/text/TextConversions.h"
#include "app/net/HttpDownloadThread.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomThreads.h"
#include "classroom/WindowMessages.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/Clock.h"

namespace mainwindowtest {

// Dispatches every message that is due now; true when WM_QUIT was among them.
inline bool DrainMessages() {
  bool quit = false;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      continue;
    }
    if (!CPaintManagerUI::TranslateMessage(&msg)) ::DispatchMessageW(&msg);
  }
  return quit;
}

// Stands in for the video view's exit chain when it gets the leave request: it never answers,
// like a chain whose broker is gone. g_avLeaves counts the requests; g_videoViewProc is the view's
// own procedure, put back by the test.
inline int g_avLeaves = 0;
inline WNDPROC g_videoViewProc = nullptr;
inline LRESULT CALLBACK SilentExitChain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLASS_AV_LEAVE) {
    ++g_avLeaves;
    return 0;
  }
  return ::CallWindowProcW(g_videoViewProc, hwnd, msg, wParam, lParam);
}

// The lines this process wrote to its daily log, time stamps cut off.
inline std::vector<std::string> OwnLogLines() {
  std::wstring path;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t day[16];
  std::wcsftime(day, 16, L"%Y%m%d", &local);
  MakeLogFileName(path, GetExeDirectory() + L"log/" + day);
  std::ifstream in(NarrowString(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto tab = line.find('\t');
    lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
  }
  return lines;
}

inline bool LogHas(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return true;
  return false;
}

inline void ResetClassroomState(int role) {
  g_userManager.SetRole(role);
  g_userManager.SetLoginInfo(LoginInfo());
  g_uiState = 1;
  g_classState = 0;
  g_speakMode = 1;
  g_quitRequested = false;
  g_mainWindow = nullptr;
  CustomMsgItem item;
  while (g_messageManager.m_outCustomQueue.Pop(item)) {
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  // The window of that role, created with WinMain's title and style; null when creation failed.
  CMainWindow* Open(int role) {
    ResetClassroomState(role);
    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
    window_ = std::make_unique<CMainWindow>();
    g_mainWindow = window_.get();
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    if (!window_->Create(nullptr, CMainWindow::TitleFor(role), style, 0, 0, 0, 0, 0)) return nullptr;
    return window_.get();
  }

  static bool Drain() { return DrainMessages(); }

  // A tick of the classroom window's timer, as its WM_TIMER gives it.
  void Tick(UINT_PTR id) {
    BOOL handled = FALSE;
    window_->OnTimer(WM_TIMER, id, 0, handled);
  }

  void TearDown() override {
    if (window_) window_->KillAllTimers();
    g_mainWindow = nullptr;
    g_messageManager.SetMainWindowHandle(nullptr);
    g_classroomThreads.StopAll(std::chrono::seconds(5));
    if (g_downloadThread.IsRunning()) g_downloadThread.Stop();
    window_.reset();
    Drain();
    ResetClassroomState(3);
    Clock::UseReal();
  }

  std::unique_ptr<CMainWindow> window_;
};

}  // namespace mainwindowtest
