// The browser-process start as the program entry does it, under the test display.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/cef/CefCookieManager.h"
#include "platform/cef/CefDisplay.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "shell/browser/UtilWin.h"

namespace {

void Pump(int milliseconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) CefDoMessageLoopWork();
}

TEST(MainContextImpl, StartsAndStopsTheEngineAroundTheWindowManager) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromString("VekoLiveClient --url=client://tests/");
  ASSERT_EQ(client::ClientApp::ClassifyProcess(line), client::ClientApp::BrowserProcess);
  CefRefPtr<client::ClientAppBrowser> app = new client::ClientAppBrowser();
  ASSERT_EQ(CefExecuteProcess(CefMainArgs(), app.get(), nullptr), -1);

  auto context = std::make_unique<client::MainContextImpl>(line, true);
  CefSettings settings;
  settings.no_sandbox = true;
  context->FillEngineSettings(settings);
  settings.multi_threaded_message_loop = true;
  auto loop = std::make_unique<client::MainMessageLoopMultithreadedWin>();

  ASSERT_TRUE(context->Initialize(CefMainArgs(), settings, app.get(), nullptr));
  EXPECT_TRUE(context->IsInitialized());
  ASSERT_NE(context->WindowManager(), nullptr);
  EXPECT_TRUE(context->WindowManager()->TerminateWhenAllWindowsClosed());
  EXPECT_EQ(context->StartUrl(), "client://tests/");
  // A second start is refused.
  EXPECT_FALSE(CefInitialize(CefMainArgs(), settings, app.get(), nullptr));

  // The context-initialised notification comes from the main loop, and sets the cookie schemes.
  Pump(100);
  CefRefPtr<CefCookieManager> cookies = CefCookieManager::GetGlobalManager(nullptr);
  ASSERT_TRUE(cookies);
  EXPECT_TRUE(cookies->SupportedSchemes().empty());

  // The browser process's own command line got the switch of the application.
  EXPECT_TRUE(CefCommandLine::GetGlobalCommandLine()->HasSwitch("ppapi-flash-path"));

  // A task for the main loop object waits: its loop never runs in this configuration.
  bool ran = false;
  loop->PostCallback([&] { ran = true; });
  Pump(50);
  EXPECT_FALSE(ran);

  context->Shutdown();
  EXPECT_TRUE(context->IsShutDown());
  EXPECT_EQ(context->WindowManager(), nullptr);
  EXPECT_FALSE(CefCookieManager::GetGlobalManager(nullptr));
  loop.reset();
  context.reset();
  EXPECT_FALSE(ran);
}

TEST(ScreenScaleFactor, IsDpiOver96ReadOnce) {
  CefDisplay::SetScreenDpi(120);
  EXPECT_FLOAT_EQ(client::ScreenScaleFactor(), 1.25f);
  CefDisplay::SetScreenDpi(96);
  EXPECT_DOUBLE_EQ(CefDisplay::ScreenDpi(), 96.0);
  EXPECT_FLOAT_EQ(client::ScreenScaleFactor(), 1.25f);  // a later change is not seen
}

}  // namespace
