// A classroom window of a given role, made headless (no display) from the program folder's skin
// archive, and the process-wide state it reads put back to the start between tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/Globals.h"
#include "app/net/HttpDownloadThread.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomThreads.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/dui/CPaintManagerUI.h"

namespace mainwindowtest {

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

  void TearDown() override {
    if (window_) window_->KillAllTimers();
    g_mainWindow = nullptr;
    g_messageManager.SetMainWindowHandle(nullptr);
    g_classroomThreads.StopAll(std::chrono::seconds(5));
    if (g_downloadThread.IsRunning()) g_downloadThread.Stop();
    window_.reset();
    ResetClassroomState(3);
  }

  std::unique_ptr<CMainWindow> window_;
};

}  // namespace mainwindowtest
