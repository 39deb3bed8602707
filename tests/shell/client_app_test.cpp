/*
 * Checks, without starting an engine, how the client sorts its processes and what its application
 * objects add to a command line. The command-line tests build one from text, hand it to the
 * classifier or the application, and look at the result or at the switches now in it. The other
 * tests look at the registered scheme and at the handlers an application offers. The tests share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/ClientAppOther.h"

namespace {

using client::ClientApp;

// InitFromString takes the first word as the program, so a program name has to stand before the
// switches; otherwise the first switch would be taken for it.
CefRefPtr<CefCommandLine> Line(const std::string& text) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromString("VekoLiveClient.exe " + text);
  return line;
}

std::vector<std::string> SwitchNames(CefRefPtr<CefCommandLine> line) {
  std::vector<std::string> names;
  for (const auto& [name, value] : line->GetSwitchesInOrder()) names.push_back(name.ToString());
  return names;
}

// Presence is decided before value: no type switch means the browser process, while one with an
// empty or unknown value already makes it another process.
TEST(ClientApp, ClassifiesProcessByTypeSwitch) {
  const struct {
    const char* commandLine;
    ClientApp::ProcessType expected;
  } cases[] = {
      {"", ClientApp::BrowserProcess},
      {"--url=http://x/", ClientApp::BrowserProcess},
      {"--type=renderer", ClientApp::RendererProcess},
      {"--type=Renderer", ClientApp::OtherProcess},  // the value is compared exactly
      {"--type=gpu-process", ClientApp::OtherProcess},
      {"--type=zygote", ClientApp::OtherProcess},
      {"--type=", ClientApp::OtherProcess},
      {"--type", ClientApp::OtherProcess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(ClientApp::ClassifyProcess(Line(c.commandLine)), c.expected);
  }
}

// The Flash path is added in each row. Off-screen rendering adds the rest, but just for the empty
// process type. There, enable-gpu leaves out the two GPU switches, and disabling extensions or the
// PDF extension leaves out disable-surfaces.
TEST(ClientAppBrowser, CommandLineAdditions) {
  const struct {
    const char* processType;
    const char* commandLine;
    std::vector<std::string> added;
  } cases[] = {
      {"", "", {"ppapi-flash-path"}},
      {"", "--off-screen-rendering-enabled",
       {"disable-surfaces", "disable-gpu", "disable-gpu-compositing", "enable-begin-frame-scheduling",
        "enable-system-flash", "ppapi-flash-path"}},
      {"", "--off-screen-rendering-enabled --enable-gpu",
       {"disable-surfaces", "enable-begin-frame-scheduling", "enable-system-flash", "ppapi-flash-path"}},
      {"", "--off-screen-rendering-enabled --disable-extensions",
       {"disable-gpu", "disable-gpu-compositing", "enable-begin-frame-scheduling", "enable-system-flash",
        "ppapi-flash-path"}},
      {"", "--off-screen-rendering-enabled --disable-pdf-extension --enable-gpu",
       {"enable-begin-frame-scheduling", "enable-system-flash", "ppapi-flash-path"}},
      // A sub-process type never gets the off-screen switches.
      {"renderer", "--off-screen-rendering-enabled", {"ppapi-flash-path"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.processType) + " | " + c.commandLine);
    CefRefPtr<CefCommandLine> line = Line(c.commandLine);
    // New switches land after those already there, so the names from this index on are the added
    // ones. For off-screen with enable-gpu, before is 2 and the four names after it are compared,
    // order included.
    size_t before = SwitchNames(line).size();
    CefRefPtr<client::ClientAppBrowser> app = new client::ClientAppBrowser();
    app->OnBeforeCommandLineProcessing(c.processType, line);
    std::vector<std::string> names = SwitchNames(line);
    EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(before), names.end()), c.added);
    EXPECT_EQ(line->GetSwitchValue("ppapi-flash-path").ToString(), "plugins\\pepflashplayer32_19_0_0_201.dll");
  }
}

TEST(ClientAppOther, AddsNothingAndHasNoHandlers) {
  CefRefPtr<CefCommandLine> line = Line("--type=gpu-process");
  CefRefPtr<client::ClientAppOther> app = new client::ClientAppOther();
  app->OnBeforeCommandLineProcessing("gpu-process", line);
  // The type switch was there from the start, so a list of just that shows nothing was added.
  EXPECT_EQ(SwitchNames(line), std::vector<std::string>{"type"});
  EXPECT_EQ(app->GetBrowserProcessHandler().get(), nullptr);
  EXPECT_EQ(app->GetRenderProcessHandler().get(), nullptr);
  EXPECT_EQ(app->GetResourceBundleHandler().get(), nullptr);
}

TEST(ClientApp, EveryApplicationRegistersTheClientScheme) {
  CefRefPtr<CefApp> apps[] = {new client::ClientAppBrowser(), new client::ClientAppOther()};
  for (const auto& app : apps) {
    CefSchemeRegistrar registrar;
    app->OnRegisterCustomSchemes(&registrar);
    ASSERT_EQ(registrar.Schemes().size(), 1u);
    const auto& scheme = registrar.Schemes()[0];
    EXPECT_EQ(scheme.name, "client");
    EXPECT_TRUE(scheme.isStandard);
    EXPECT_FALSE(scheme.isLocal);
    EXPECT_FALSE(scheme.isDisplayIsolated);
  }
}

TEST(ClientAppBrowser, IsItsOwnBrowserProcessHandlerAndStartsWithoutEngine) {
  CefRefPtr<client::ClientAppBrowser> app = new client::ClientAppBrowser();
  EXPECT_EQ(app->GetBrowserProcessHandler().get(), static_cast<CefBrowserProcessHandler*>(app.get()));
  EXPECT_EQ(app->GetPrintHandler().get(), nullptr);
  // No engine, so no cookie manager: the step is skipped.
  app->OnContextInitialized();
  app->OnBeforeChildProcessLaunch(CefCommandLine::CreateCommandLine());
  app->OnRenderProcessThreadCreated(CefListValue::Create());
  EXPECT_EQ(app->DelegateCount(), 0u);
  EXPECT_EQ(app->GetPrintHandler().get(), nullptr);
  // The handler pointers handed out above were temporary. One reference left means none of the
  // calls kept another, which would stop the application from being deleted.
  EXPECT_TRUE(app->HasOneRef());
}

}  // namespace
