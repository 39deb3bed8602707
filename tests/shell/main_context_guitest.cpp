// The browser-process start as the program entry does it, under the test display.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/cef/CefCookieManager.h"
#include "platform/cef/CefDisplay.h"
#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/MainContextImpl.h"
#include "shell/browser/MainMessageLoopMultithreadedWin.h"
#include "shell/browser/UtilWin.h"
#include "platform/win32/winuser.h"

namespace {

void Pump(int milliseconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) CefDoMessageLoopWork();
}

// The thread's messages, as the DirectUI loop handles them, until done or a bound.
bool DispatchUntil(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < until) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    CefDoMessageLoopWork();
  }
  return done();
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

  // A task for the main loop object runs from the thread's own loop; Run is never called here.
  int ran = 0;
  loop->PostCallback([&] { ++ran; });
  EXPECT_TRUE(DispatchUntil([&] { return ran == 1; }));

  context->Shutdown();
  EXPECT_TRUE(context->IsShutDown());
  EXPECT_EQ(context->WindowManager(), nullptr);
  EXPECT_FALSE(CefCookieManager::GetGlobalManager(nullptr));
  loop.reset();
  context.reset();
  EXPECT_EQ(ran, 1);
}

TEST(ScreenScaleFactor, IsDpiOver96ReadOnce) {
  CefDisplay::SetScreenDpi(120);
  EXPECT_FLOAT_EQ(client::ScreenScaleFactor(), 1.25f);
  CefDisplay::SetScreenDpi(96);
  EXPECT_DOUBLE_EQ(CefDisplay::ScreenDpi(), 96.0);
  EXPECT_FLOAT_EQ(client::ScreenScaleFactor(), 1.25f);  // a later change is not seen
}

}  // namespace
