// The built client program, started as a user starts it: its own program folder holding the skin,
// the icons and a config\config.ini that points the student pages at a loopback server, and a
// working directory of its own. It must open the student's login page below its caption, end with
// code 0 when the window is closed (by the exit hook or by the window manager's close), and leave
// its start and end in the log of the program folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/LoopbackHttpServer.h"

// Last: Xlib's macros (None, Bool, Status) would otherwise change the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr char kStudentTitle[] = "Vantory-学生端";
constexpr char kLoginPath[] = "/student/main/toLogin";
constexpr char kTeacherTitle[] = "Vantory-老师端";
constexpr char kTeacherLoginPath[] = "/teacher/main/toLogin";
// The page's background; nothing else on the screen has this colour.
constexpr unsigned long kPageColour = 0x22AA66;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The text of a log line after its "[time]\t" stamp.
std::string LogText(const std::string& line) {
  const auto tab = line.find('\t');
  return tab == std::string::npos ? line : line.substr(tab + 1);
}

// The client's X window, read through its own connection to the display.
class XScreenReader {
 public:
  // Windows of other programs come and go while the tree is walked: a vanished one is no error.
  XScreenReader() : display_(XOpenDisplay(nullptr)) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XScreenReader() {
    if (display_) XCloseDisplay(display_);
  }
  bool Open() const { return display_ != nullptr; }

  unsigned long Pixel(int x, int y) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // The screen's size, read from the display (never assumed).
  int ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
  int ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

  // The window's top-left corner on the screen.
  bool Origin(Window window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) != 0;
  }

  // The top-level window of that title (UTF-8 _NET_WM_NAME), or 0.
  Window FindByTitle(const std::string& title) { return Find(DefaultRootWindow(display_), title, 0); }

  // What the window manager sends for its close button.
  void RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

 private:
  Window Find(Window window, const std::string& title, int depth) {
    if (Title(window) == title) return window;
    if (depth > 2) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = Find(children[i], title, depth + 1);
    if (children) XFree(children);
    return found;
  }

  std::string Title(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display_, "UTF8_STRING", False), &type, &format, &items, &after,
                           &data) == Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    return title;
  }

  Display* display_;
};

class ClientRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veko-client-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    programFolder_ = root_ / "program";
    workFolder_ = root_ / "work";
    fs::create_directories(programFolder_ / "config");
    fs::create_directories(workFolder_);
    // Pages still load without the page extension; with it the run is the real one.
    std::error_code ignored;
    fs::create_directory_symlink(VEKO_CLIENT_EXTENSIONS, programFolder_ / "cef-extensions", ignored);
    fs::create_symlink(fs::path(VEKO_CLIENT_PROGRAM_DIR) / "ZIPRES-101.zip", programFolder_ / "ZIPRES-101.zip", ignored);
    fs::create_directory_symlink(fs::path(VEKO_CLIENT_PROGRAM_DIR) / "res", programFolder_ / "res", ignored);
    std::ofstream(programFolder_ / "config" / "config.ini")
        << "[Config]\r\nStudentUrl=" << server_.BaseUrl() << "/student\r\nTeacherUrl=" << server_.BaseUrl()
        << "/teacher\r\n";

    vekotest::HttpReply page = vekotest::HttpReply::Ok(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>登录</title></head>"
        "<body style=\"margin:0;background:#22AA66;color:#fff;font:48px sans-serif\">学生登录 toLogin</body></html>");
    page.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
    server_.Set(kLoginPath, page);
    server_.Set(kTeacherLoginPath, page);
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void Start(int exitAfterMs, const std::string& programFile = VEKO_CLIENT_PROGRAM, bool withDisplay = true) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("VEKO_PROGRAM_FOLDER=", 0) != 0 && entry.rfind("VEKO_EXIT_AFTER_MS=", 0) != 0 &&
          (withDisplay || entry.rfind("DISPLAY=", 0) != 0))
        env.push_back(entry);
    }
    env.push_back("VEKO_PROGRAM_FOLDER=" + programFolder_.string() + "/");
    env.push_back("VEKO_EXIT_AFTER_MS=" + std::to_string(exitAfterMs));
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = programFile;
    char* argv[] = {program.data(), nullptr};
    const std::string work = workFolder_.string();

    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (chdir(work.c_str()) != 0) _exit(126);
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
  }

  // The exit status, or -1 when the program has not ended in time (it is then killed by TearDown).
  int WaitForExit(std::chrono::milliseconds limit) {
    int status = 0;
    const bool ended = WaitFor(
        [&] {
          if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
          pid_ = -1;
          return true;
        },
        limit);
    if (!ended) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    const fs::path day = programFolder_ / "log" / Today();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(day, error)) {
      if (entry.path().filename().string().rfind("1_LogFile", 0) != 0) continue;
      for (const auto& line : ReadLines(entry.path())) texts.push_back(LogText(line));
    }
    return texts;
  }

  vekotest::LoopbackHttpServer server_;
  fs::path root_, programFolder_, workFolder_;
  pid_t pid_ = -1;
};

}  // namespace

TEST_F(ClientRunTest, ShowsTheStudentLoginPageAndEndsOnTheExitHookWithItsLog) {
  XScreenReader screen;
  ASSERT_TRUE(screen.Open()) << "no X display";
  const auto started = std::chrono::steady_clock::now();
  Start(12000);

  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount(kLoginPath) > 0; }, 15s)) << "no GET of the login page";
  EXPECT_EQ("GET", server_.Requests().front().method);
  Window window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = screen.FindByTitle(kStudentTitle)) != 0; }, 5s));
  int left = 0, top = 0;
  ASSERT_TRUE(screen.Origin(window, left, top));
  // The page fills the 1200 x 700 window below its 40 px caption; probes only where the window is
  // on the screen, whatever the screen's size.
  const int right = std::min(left + 1200, screen.ScreenWidth()), bottom = std::min(top + 700, screen.ScreenHeight());
  const int x0 = std::max(left, 0);
  const int midX = (x0 + right) / 2, midY = (std::max(top + 40, 0) + bottom) / 2;
  EXPECT_TRUE(WaitFor([&] { return screen.Pixel(midX, midY) == kPageColour; }, 10s));
  EXPECT_EQ(kPageColour, screen.Pixel(x0 + 2, std::max(top + 42, 0)));
  EXPECT_EQ(kPageColour, screen.Pixel(right - 3, bottom - 1));
  if (top + 38 >= 0) EXPECT_NE(kPageColour, screen.Pixel(midX, top + 38));
  if (left - 4 >= 0) EXPECT_NE(kPageColour, screen.Pixel(left - 4, midY));

  // A picture of the run for people to look at; a missing ImageMagick only loses the picture.
  [[maybe_unused]] const int saved = std::system("import -window root " CLIENT_TEST_OUTPUT_DIR "student_login_page.png");

  EXPECT_EQ(0, WaitForExit(30s));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 11s) << "ended before the exit hook";

  const std::vector<std::string> log = LogTexts();
  ASSERT_GE(log.size(), 3u);
  // The chat-picture component is not there: its failure line, the error number, and the start went on.
  EXPECT_EQ("ImageOle.DLL COM组件注册失败，应用程序无法完成初始化操作！", log[0]);
  EXPECT_EQ("126", log[1]);
  EXPECT_NE(std::find(log.begin(), log.end(), "------------ExeBegin-----------"), log.end());
  EXPECT_EQ("------------ExeEnd-----------", log.back());
  // The log folders belong to the program folder, never to the working directory.
  EXPECT_FALSE(fs::exists(workFolder_ / "log"));
}

TEST_F(ClientRunTest, ClosingTheWindowEndsTheProgram) {
  XScreenReader screen;
  ASSERT_TRUE(screen.Open()) << "no X display";
  Start(60000);
  Window window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = screen.FindByTitle(kStudentTitle)) != 0; }, 15s));
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount(kLoginPath) > 0; }, 15s));

  screen.RequestClose(window);
  EXPECT_EQ(0, WaitForExit(15s));
  const std::vector<std::string> log = LogTexts();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ("------------ExeEnd-----------", log.back());
}

TEST_F(ClientRunTest, TheTeacherBuildStartsAsTeacher) {
  XScreenReader screen;
  ASSERT_TRUE(screen.Open()) << "no X display";
  Start(60000, VEKO_CLIENT_TEACHER_PROGRAM);
  Window window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = screen.FindByTitle(kTeacherTitle)) != 0; }, 15s));
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount(kTeacherLoginPath) > 0; }, 15s));
  EXPECT_EQ(0u, server_.RequestCount(kLoginPath));
  int left = 0, top = 0;
  ASSERT_TRUE(screen.Origin(window, left, top));
  const int midX = (std::max(left, 0) + std::min(left + 1200, screen.ScreenWidth())) / 2;
  const int midY = (std::max(top + 40, 0) + std::min(top + 700, screen.ScreenHeight())) / 2;
  EXPECT_TRUE(WaitFor([&] { return screen.Pixel(midX, midY) == kPageColour; }, 10s));
  [[maybe_unused]] const int saved = std::system("import -window root " CLIENT_TEST_OUTPUT_DIR "teacher_login_page.png");

  screen.RequestClose(window);
  EXPECT_EQ(0, WaitForExit(15s));
  const std::vector<std::string> log = LogTexts();
  auto has = [&](const std::string& text) { return std::find(log.begin(), log.end(), text) != log.end(); };
  EXPECT_TRUE(has("CMainWindow: skin vekoteacher.xml, window class DUI_WINDOWTEACHER"));
  // The teacher's start also registers the capture components, which this machine lacks.
  EXPECT_TRUE(has("screen-capture-recorder.dll COM组件注册失败，应用程序无法完成初始化操作！"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ("------------ExeEnd-----------", log.back());
}

// A client that cannot show its window says so and ends, instead of running on unseen.
TEST_F(ClientRunTest, EndsWithCodeOneWithoutADisplayOrASkin) {
  Start(60000, VEKO_CLIENT_PROGRAM, false);
  EXPECT_EQ(1, WaitForExit(15s));
  std::vector<std::string> log = LogTexts();
  EXPECT_NE(std::find(log.begin(), log.end(), "no display: the classroom window cannot be shown"), log.end());

  fs::remove(programFolder_ / "ZIPRES-101.zip");
  fs::remove_all(programFolder_ / "log");
  Start(60000);
  EXPECT_EQ(1, WaitForExit(30s));
  log = LogTexts();
  EXPECT_NE(std::find(log.begin(), log.end(), "the classroom window could not be created from the skin vekostudent.xml"),
            log.end());
}
