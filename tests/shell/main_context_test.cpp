/*
 * Builds the browser-process context from made-up command lines and checks what it derives from
 * them: start address, background colour, engine, browser and off-screen settings, and file paths.
 * No engine runs here; the one test that tries to start it expects the start to fail. The context
 * registers itself in a process-wide slot, so the tests hold contexts as locals and the
 * registration test relies on that slot being empty when it begins. Two tests also change
 * environment variables, which the code under test reads from the same process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "shell/browser/ClientAppBrowser.h"
#include "shell/browser/MainContextImpl.h"
#include "veko/BuildConfig.h"

namespace {

using client::MainContext;
using client::MainContextImpl;

// The first word takes the place of the program name, so the switches start after it. An empty
// text gives a command line without switches.
CefRefPtr<CefCommandLine> Line(const std::string& text) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromString("VekoLiveClient " + text);
  return line;
}

TEST(MainContextImpl, StartUrlAndBackgroundFromSwitches) {
  // Colours are alpha, red, green, blue from the top byte down. In the rgba row, 0.5 of 255 is
  // 127.5, which rounds up to 0x80, and blue fills the lowest byte: 0x800000FF. A switch with an
  // empty or unreadable value counts as absent: the start page is the built-in one and the
  // background opaque white.
  const struct {
    const char* commandLine;
    const char* url;  // null: the built-in start page
    cef_color_t background;
  } cases[] = {
      {"", nullptr, 0xFFFFFFFF},
      {"--url=http://127.0.0.1:8860/main/toLogin", "http://127.0.0.1:8860/main/toLogin", 0xFFFFFFFF},
      {"--url=", nullptr, 0xFFFFFFFF},
      {"--background-color=red", nullptr, 0xFFFF0000},
      {"--background-color=#00ff00", nullptr, 0xFF00FF00},
      {"--background-color=rgba(0,0,255,0.5)", nullptr, 0x800000FF},
      {"--background-color=not-a-colour", nullptr, 0xFFFFFFFF},
      {"--background-color=", nullptr, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    MainContextImpl context(Line(c.commandLine), true);
    EXPECT_EQ(context.StartUrl(), c.url ? c.url : VEKO_DEFAULT_START_URL);
    EXPECT_EQ(context.PageBackgroundColor(), c.background);
  }
}

TEST(MainContextImpl, FillsEngineBrowserAndOffscreenSettings) {
  MainContextImpl plain(Line(""), true);
  // The same settings object goes through both contexts, so the second fill must overwrite what
  // the first one left.
  CefSettings settings;
  plain.FillEngineSettings(settings);
  EXPECT_FALSE(settings.multi_threaded_message_loop);
  EXPECT_TRUE(settings.cache_path.empty());
  EXPECT_FALSE(settings.windowless_rendering_enabled);
  EXPECT_EQ(settings.background_color, 0xFFFFFFFFu);
  CefBrowserSettings browser;
  browser.windowless_frame_rate = 25;
  plain.FillBrowserSettings(browser);
  EXPECT_EQ(browser.windowless_frame_rate, 25);  // untouched without the switch

  // The background stays opaque black although transparent painting is on: transparency travels as
  // its own flag and does not clear the alpha of the colour.
  MainContextImpl all(Line("--multi-threaded-message-loop --cache-path=/tmp/veko-cache --off-screen-rendering-enabled "
                           "--background-color=black --transparent-painting-enabled --show-update-rect"),
                      true);
  all.FillEngineSettings(settings);
  EXPECT_TRUE(settings.multi_threaded_message_loop);
  EXPECT_EQ(settings.cache_path.ToString(), "/tmp/veko-cache");
  EXPECT_TRUE(settings.windowless_rendering_enabled);
  EXPECT_EQ(settings.background_color, 0xFF000000u);
  client::OsrRendererSettings osr;
  all.FillOffscreenSettings(osr);
  EXPECT_TRUE(osr.transparent);
  EXPECT_TRUE(osr.show_update_rect);
  EXPECT_EQ(osr.background_color, 0xFF000000u);

  // Leading digits count and the rest is dropped, so "60fps" gives 60. A value without leading
  // digits gives 0.
  const struct {
    const char* value;
    int rate;
  } rates[] = {{"30", 30}, {"abc", 0}, {"", 0}, {"60fps", 60}};
  for (const auto& r : rates) {
    MainContextImpl context(Line(std::string("--off-screen-frame-rate=") + r.value), true);
    CefBrowserSettings s;
    // A start value that no row expects tells a written 0 from a field left alone.
    s.windowless_frame_rate = 99;
    context.FillBrowserSettings(s);
    EXPECT_EQ(s.windowless_frame_rate, r.rate) << r.value;
  }
}

TEST(MainContextImpl, PathsEndInTheFolderSeparator) {
  MainContextImpl context(Line(""), true);
  std::string wd = context.WorkingDirectoryPath();
  ASSERT_FALSE(wd.empty());
  EXPECT_EQ(wd.back(), '/');
  // Paths compare element by element, and a trailing separator adds an empty last element. The
  // slash is therefore added to the current folder before comparing.
  EXPECT_EQ(std::filesystem::path(wd), std::filesystem::path(std::filesystem::current_path().string() + "/"));
  EXPECT_EQ(context.ConsoleLogFilePath(), wd + "console.log");
}

// The documents folder is the one the desktop names (XDG user directories), not an environment
// variable that is normally unset.
TEST(MainContextImpl, DownloadPathIsInTheDesktopsDocumentsFolderWhichIsCreated) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto home = std::filesystem::temp_directory_path() / ("veko-home-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/我的文档\"\n";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // The home must be in place before the path is asked for. XDG_CONFIG_HOME is removed because it
  // would take precedence over the .config folder written above.
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  MainContextImpl context(Line(""), true);
  EXPECT_EQ(context.DownloadFilePath("lesson.pdf"), (home / "我的文档").string() + "/lesson.pdf");
  // Only .config was created beforehand, so the documents folder exists because DownloadFilePath
  // made it.
  EXPECT_TRUE(std::filesystem::is_directory(home / "我的文档"));
  setenv("HOME", oldHome.c_str(), 1);
  std::filesystem::remove_all(home);
}

// The inner block ends the context's life, so the last check sees the slot after the destructor
// has run. Before Initialize there is no window manager.
TEST(MainContext, RegistersItselfForItsLifetime) {
  EXPECT_EQ(MainContext::Get(), nullptr);
  {
    MainContextImpl context(Line(""), true);
    EXPECT_EQ(MainContext::Get(), &context);
    EXPECT_EQ(context.WindowManager(), nullptr);
  }
  EXPECT_EQ(MainContext::Get(), nullptr);
}

// Without a display the engine cannot start; the context stays uninitialised without a manager.
TEST(MainContextImpl, FailedEngineStartLeavesNoWindowManager) {
  // Both variables have to go, since either one can lead the toolkit to a display.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  MainContextImpl context(Line(""), true);
  CefSettings settings;
  settings.no_sandbox = true;
  EXPECT_FALSE(context.Initialize(CefMainArgs(), settings, new client::ClientAppBrowser(), nullptr));
  EXPECT_FALSE(context.IsInitialized());
  EXPECT_EQ(context.WindowManager(), nullptr);
}

}  // namespace
