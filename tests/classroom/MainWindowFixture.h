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
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/win32/Clock.h"

namespace mainwindowtest {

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

  // Dispatches every message that is due now; true when WM_QUIT was among them.
  static bool Drain() {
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
