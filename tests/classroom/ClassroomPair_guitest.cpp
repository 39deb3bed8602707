// Two real clients under one X display: the teacher build entered as the lesson's assistant and the
// student build, against one local broker and a loopback HTTP server whose login pages hand the
// lesson over with veko://toLive. The lesson's teacher is this test, a plain messaging client on
// the broker: it begins and ends the class, opens the raise-hand mode, admits the raised hand and
// pushes a course card. The student raises its hand and the assistant gives it the microphone and
// mutes it with clicks on the windows, where a user clicks. Screenshots land in the build folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Globals.h"
#include "classroom/CMainWindow.h"
#include "media/im/UserManager.h"
#include "platform/im/MqttTransport.h"
#include "tests/fixtures/LoopbackHttpServer.h"
#include "platform/win32/Utf8.h"
#include "tests/im/ImTestClient.h"
#include "tools/broker/LocalBroker.h"

// Last: Xlib's macros (None, Bool, Status) would otherwise change the headers above.
#include <X11/Xlib.h>

#ifdef CLASSROOM_PAIR_WITHOUT_CLIENTS
#define VEKO_CLIENT_PROGRAM ""
#define VEKO_CLIENT_TEACHER_PROGRAM ""
#define VEKO_CLIENT_PROGRAM_DIR ""
#define CLASSROOM_TEST_OUTPUT_DIR ""
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kGroup[] = "G1";
constexpr char kTeacher[] = "t_100";
constexpr char kAssistant[] = "a_200";
constexpr char kStudent[] = "s_301";

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

std::string Base64(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                       (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// The lesson as the school's page hands it over: Base64 of "\uXXXX" escapes of its UTF-16 units.
std::string ToLiveData(const std::string& own, const std::string& signature) {
  const std::string lesson = R"({"code":"1","items":{"user":{"user_id":9,"id":")" + own + R"(","sig":")" + signature +
                             R"("},"course":{"lecture_id":42,"course_name":"数学","lecture_name":"第一讲",
    "rest_time":-60,"course_length":2700,"course_time":"2024-03-05 19:00","group_id":"G1",
    "t_list":[{"id":"t_100","name":"王老师","type":1,"sex":1,"alive":1},{"id":"a_200","name":"李助教","type":2,"sex":0,"alive":1}],
    "s_list":[{"id":"s_301","name":"张三","sex":1,"alive":1}]}}})";
  const std::wstring wide = Utf8::ToWide(lesson);
  std::string escapes;
  char unit[16];
  for (wchar_t c : wide) {
    auto put = [&](unsigned value) {
      std::snprintf(unit, sizeof unit, "\\u%04x", value);
      escapes += unit;
    };
    const auto code = static_cast<unsigned>(c);
    if (code > 0xFFFF) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  return Base64(escapes);
}

vekotest::HttpReply LoginPage(const std::string& data) {
  vekotest::HttpReply page = vekotest::HttpReply::Ok(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>课程</title></head><body>进入课堂"
      "<script>cefQuery({request: 'veko://toLive?data=" +
      data + "'});</script></body></html>");
  page.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
  return page;
}

// One client program in a program folder of its own.
class Client {
 public:
  Client(const std::string& program, const std::string& config) {
    char pattern[] = "/tmp/veko-pair-XXXXXX";
    folder_ = std::string(::mkdtemp(pattern)) + "/";
    const fs::path built = VEKO_CLIENT_PROGRAM_DIR;
    fs::create_directories(folder_ + "config");
    std::ofstream(folder_ + "config/config.ini") << config;
    for (const char* entry : {"ZIPRES-101.zip", "cef-extensions", "web", "emoji", "qavsdk.so", "ImageOleCtrl.so"}) {
      std::error_code ignored;
      fs::create_symlink(built / entry, fs::path(folder_) / entry, ignored);
    }
    fs::create_directories(folder_ + "res");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("VEKO_PROGRAM_FOLDER=", 0) != 0 && entry.rfind("VEKO_EXIT_AFTER_MS=", 0) != 0) env.push_back(entry);
    }
    env.push_back("VEKO_PROGRAM_FOLDER=" + folder_);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string file = program;
    char* argv[] = {file.data(), nullptr};
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder_.c_str()) != 0) _exit(126);
      ::execve(argv[0], argv, envp.data());
      _exit(127);
    }
  }
  ~Client() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!std::getenv("VEKO_KEEP_PROGRAM_FOLDER")) fs::remove_all(folder_, ignored);
  }

  std::string Log() const {
    std::string all;
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(folder_ + "log", ec)) {
      if (!entry.is_regular_file() || entry.path().filename().string().rfind("1_LogFile", 0) != 0) continue;
      std::ifstream in(entry.path());
      all += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return all;
  }
  bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

  int WaitExit(std::chrono::milliseconds limit) {
    int status = 0;
    if (!WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  std::string folder_;
  pid_t pid_ = -1;
};

// The client's X window by its title.
struct ScreenWindow {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
  static ScreenWindow Find(const std::string& title) {
    ScreenWindow window;
    const std::string ids = Run("xdotool search --name '^" + title + "$' 2>/dev/null");
    window.id = ids.substr(0, ids.find('\n'));
    if (window.id.empty()) return window;
    const std::string geometry = Run("xdotool getwindowgeometry --shell " + window.id);
    std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d", &window.x);
    std::sscanf(geometry.c_str() + geometry.find("Y="), "Y=%d", &window.y);
    std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &window.width);
    std::sscanf(geometry.c_str() + geometry.find("HEIGHT="), "HEIGHT=%d", &window.height);
    return window;
  }
  void Raise() const { Run("xdotool windowraise " + id); }
  // A click at a point of the window's client area (the windows have no frame).
  // raise: false for a point of a popup that lies over the window (raising would cover it).
  void Click(POINT at, bool raise = true) const {
    if (raise) Raise();
    Run("xdotool mousemove --sync " + std::to_string(x + at.x) + " " + std::to_string(y + at.y) + " click 1");
  }
  // What the window manager sends for its close button.
  void Close() const {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(id);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
  }
};

POINT Centre(const CControlUI* control) {
  const RECT& rc = control->GetPos();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Where a user clicks: the same skin laid out headless in this process, as the real window lays it
// out (same size, same state of the toolbar and the side panel).
struct Targets {
  POINT raiseHand{};
  POINT studentMemberTab{};
  POINT closeSys{};
  POINT confirmOk{};     // in the leave confirmation, centred over the classroom window
  SIZE confirmSize{};
  POINT memberTab{};
  POINT giveMic{};
  POINT forbid{};
};

Targets LayOut() {
  Targets targets;
  for (int skinRole : {3, 1}) {
    g_userManager.SetRole(skinRole);
    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
    auto window = std::make_unique<CMainWindow>();
    g_mainWindow = window.get();
    window->Create(nullptr, CMainWindow::TitleFor(skinRole), WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
    g_uiState = 2;
    window->SendMessage(WM_MOVE, 0, 0);
    CPaintManagerUI& manager = window->GetPaintManager();
    if (skinRole == 3) {
      manager.UpdateLayout();
      targets.raiseHand = Centre(window->Ui().btnAllowRaiseHand);
      targets.studentMemberTab = Centre(window->Ui().btnMember);
      targets.closeSys = Centre(window->Ui().btnCloseSys);
      CPaintManagerUI& confirm = window->m_classOverOrBeforeDlg.GetPaintManager();
      confirm.UpdateLayout();
      if (CControlUI* ok = confirm.FindControl(L"btnOK")) targets.confirmOk = Centre(ok);
      RECT frame{};
      ::GetClientRect(window->m_classOverOrBeforeDlg.GetHWND(), &frame);
      targets.confirmSize = SIZE{frame.right - frame.left, frame.bottom - frame.top};
    } else {
      // The assistant's member page after the mode opened: the seats above the members.
      g_userManager.SetRole(2);
      g_userManager.SetTeacherId(CString(L"t_100"));
      g_userManager.SetListedIds({CString(L"a_200")});
      manager.UpdateLayout();
      targets.memberTab = Centre(window->Ui().btnMember);
      window->OnMemberClick();
      window->Ui().QuestionSeats->SetVisible(true);
      for (const char* id : {kTeacher, kAssistant, kStudent}) window->AddMemberListRow(id, id);
      window->AddRaiseHandRow(kStudent, kStudent, false);
      manager.UpdateLayout();
      manager.UpdateLayout();
      CControlUI* row = window->Ui().members->FindNode(L"s_301")->GetData().listElement;
      targets.giveMic = Centre(manager.FindSubControlByName(row, L"btnGiveMic"));
      // The press selects the row, which scrolls it into view: the ban button is where it is then.
      window->Ui().members->SelectItem(2);
      manager.UpdateLayout();
      targets.forbid = Centre(manager.FindSubControlByName(row, L"btnForbidden"));
    }
    window->KillAllTimers();
    g_mainWindow = nullptr;
    window.reset();
  }
  g_uiState = 1;
  g_userManager.ResetClassroom();
  g_userManager.SetRole(3);
  return targets;
}

std::vector<std::string> Heard(imtest::TestClient& teacher, const std::string& sender) {
  std::vector<std::string> out;
  for (const TIMMessage& message : teacher.Messages()) {
    if (message.GetSender() != sender) continue;
    for (int i = 0; i < message.GetElemCount(); ++i) {
      if (message.GetElem(i)->type() == kElemCustom) out.push_back(static_cast<const TIMCustomElem*>(message.GetElem(i))->data());
    }
  }
  return out;
}

bool HeardNative(imtest::TestClient& teacher, const std::string& sender, const std::string& command, const std::string& id) {
  for (const std::string& data : Heard(teacher, sender)) {
    if (data.find("\"type\":\"" + command + "\"") != std::string::npos && data.find("\"userid\":\"" + id + "\"") != std::string::npos)
      return true;
  }
  return false;
}

void Screenshot(const ScreenWindow& window, const std::string& name) {
  window.Raise();
  std::this_thread::sleep_for(300ms);  // the raised window's first paint; only the picture waits
  Run("import -window root " CLASSROOM_TEST_OUTPUT_DIR + name + " 2>/dev/null");
}

// The broker, the loopback login pages and where a user clicks; skipped without the programs, a
// display or mosquitto.
class ClassroomPair : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef CLASSROOM_PAIR_WITHOUT_CLIENTS
    GTEST_SKIP() << "the client programs are not part of this build";
#endif
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (broker_.port() <= 0) GTEST_SKIP() << "no broker (mosquitto) on this machine";
    targets_ = LayOut();
  }

  // The teacher build enters as teacherBuildId, the student build as the student.
  std::string ServeLessons(const char* teacherBuildId) {
    server_.Set("/teacher/main/toLogin", LoginPage(ToLiveData(teacherBuildId, broker_.Sign(teacherBuildId))));
    server_.Set("/student/main/toLogin", LoginPage(ToLiveData(kStudent, broker_.Sign(kStudent))));
    return "[Config]\r\nStudentUrl=" + server_.BaseUrl() + "/student\r\nTeacherUrl=" + server_.BaseUrl() +
           "/teacher\r\nAvBackend=local\r\nImHost=127.0.0.1\r\nImPort=" + std::to_string(broker_.port()) + "\r\n";
  }

  // A plain messaging client of the lesson's group.
  std::unique_ptr<imtest::TestClient> RawMember(const char* id) {
    const int port = broker_.port();
    auto member = std::make_unique<imtest::TestClient>(
        id, [port] { return std::make_unique<veko::im::MqttTransport>("127.0.0.1", port); });
    EXPECT_EQ(0, member->Login(broker_.Sign(id)));
    member->Group(kGroup);
    return member;
  }

  imtest::LocalBroker broker_{{kTeacher, kAssistant, kStudent}};
  vekotest::LoopbackHttpServer server_;
  Targets targets_;
};

TEST_F(ClassroomPair, TeacherAssistantAndStudentThroughAClass) {
  const std::string config = ServeLessons(kAssistant);
  const auto rawTeacher = RawMember(kTeacher);
  imtest::TestClient& teacher = *rawTeacher;
  const Targets& targets = targets_;
  auto command = [&](const std::string& type, const std::string& userId) {
    teacher.SendCustom(kGroup, "{\"data\":{\"type\":\"" + type + "\",\"userid\":\"" + userId + "\"},\"type\":\"native\"}\n");
  };

  Client assistant(VEKO_CLIENT_TEACHER_PROGRAM, config);
  Client student(VEKO_CLIENT_PROGRAM, config);
  // Both entered the lesson, logged in and entered the room: each announced itself.
  ASSERT_TRUE(WaitFor([&] { return !Heard(teacher, kAssistant).empty() && !Heard(teacher, kStudent).empty(); }, 60s))
      << "assistant entered: " << assistant.Logged("InitClassroom: lesson text")
      << ", student entered: " << student.Logged("InitClassroom: lesson text");
  const ScreenWindow assistantWindow = ScreenWindow::Find("Vantory-老师端");
  const ScreenWindow studentWindow = ScreenWindow::Find("Vantory-学生端");
  ASSERT_FALSE(assistantWindow.id.empty());
  ASSERT_FALSE(studentWindow.id.empty());

  command("beginclass", "");
  command("allowraisehand", "");
  ASSERT_TRUE(WaitFor([&] { return student.Logged("CMainWindow::OnAllowraisehand") && assistant.Logged("CMainWindow::OnAllowraisehand"); }, 15s));
  EXPECT_TRUE(student.Logged("CMainWindow::OnBeginclass"));
  Screenshot(studentWindow, "pair_student_may_raise.png");

  // The student raises its hand with a click; the teacher admits it.
  studentWindow.Click(targets.raiseHand);
  ASSERT_TRUE(WaitFor([&] { return HeardNative(teacher, kStudent, "applyraisehand", kStudent); }, 15s));
  command("raisehandsuccess", kStudent);
  ASSERT_TRUE(WaitFor([&] { return assistant.Logged("CMainWindow::OnRaisehandsuccess"); }, 15s));

  // The assistant gives the student the microphone from its member list, then mutes it.
  assistantWindow.Click(targets.memberTab);
  assistantWindow.Click(targets.giveMic);
  ASSERT_TRUE(WaitFor([&] { return HeardNative(teacher, kAssistant, "openmic", kStudent); }, 15s));
  ASSERT_TRUE(WaitFor([&] { return student.Logged("CMainWindow::OnOpenmic s_301"); }, 15s));
  Screenshot(assistantWindow, "pair_assistant_gave_the_microphone.png");
  Screenshot(studentWindow, "pair_student_speaking.png");
  assistantWindow.Click(targets.forbid);
  ASSERT_TRUE(WaitFor([&] { return HeardNative(teacher, kAssistant, "bantext", kStudent); }, 15s));
  ASSERT_TRUE(WaitFor([&] { return student.Logged("CMainWindow::OnBantext"); }, 15s));
  Screenshot(assistantWindow, "pair_assistant_muted.png");

  // A course card pushed, then the end of the class.
  teacher.SendCustom(kGroup, R"({"info":"{\"code\":\"1\",\"items\":{\"title\":\"物理入门\",\"intro\":\"新课\",\"img\":\"\",\"url\":\"https://example.org/c\"}}","nickname":"王老师","type":"pushclass","url":"https://example.org/c"})" "\n");
  ASSERT_TRUE(WaitFor([&] { return student.Logged("CMainWindow::OnPushclass"); }, 15s));
  command("endclass", "");
  ASSERT_TRUE(WaitFor([&] { return student.Logged("CMainWindow::OnEndclass") && assistant.Logged("CMainWindow::OnEndclass"); }, 15s));
  Screenshot(studentWindow, "pair_student_class_over.png");

  // Both close as a user closes them, and end.
  studentWindow.Close();
  assistantWindow.Close();
  EXPECT_EQ(0, student.WaitExit(20s));
  EXPECT_EQ(0, assistant.WaitExit(20s));
  EXPECT_TRUE(student.Logged("------------ExeEnd-----------"));
  EXPECT_TRUE(assistant.Logged("------------ExeEnd-----------"));
}

// The teacher build entered as the lesson's teacher beside the student: both show their member
// pages (the teacher's lists its members, a student's none); the student ends with code 0 after its
// close button and the confirmation's OK, the teacher after the window manager's close.
TEST_F(ClassroomPair, TeacherAndStudentShowTheirMemberPagesAndEnd) {
  const std::string config = ServeLessons(kTeacher);
  const auto rawAssistant = RawMember(kAssistant);
  imtest::TestClient& listener = *rawAssistant;
  const Targets& targets = targets_;

  Client teacher(VEKO_CLIENT_TEACHER_PROGRAM, config);
  Client student(VEKO_CLIENT_PROGRAM, config);
  ASSERT_TRUE(WaitFor([&] { return !Heard(listener, kTeacher).empty() && !Heard(listener, kStudent).empty(); }, 60s))
      << "teacher entered: " << teacher.Logged("InitClassroom: lesson text")
      << ", student entered: " << student.Logged("InitClassroom: lesson text");
  const ScreenWindow teacherWindow = ScreenWindow::Find("Vantory-老师端");
  const ScreenWindow studentWindow = ScreenWindow::Find("Vantory-学生端");
  ASSERT_FALSE(teacherWindow.id.empty());
  ASSERT_FALSE(studentWindow.id.empty());

  teacherWindow.Click(targets.memberTab);
  studentWindow.Click(targets.studentMemberTab);
  Screenshot(teacherWindow, "pair_teacher_members.png");
  Screenshot(studentWindow, "pair_student_members.png");

  // The student closes with its close button and confirms; the teacher through the window manager.
  studentWindow.Click(targets.closeSys);
  std::this_thread::sleep_for(500ms);  // the confirmation is shown and painted
  ::Run("import -window root " CLASSROOM_TEST_OUTPUT_DIR "pair_student_close_confirm.png 2>/dev/null");
  studentWindow.Click(POINT{(studentWindow.width - targets.confirmSize.cx) / 2 + targets.confirmOk.x,
                            (studentWindow.height - targets.confirmSize.cy) / 2 + targets.confirmOk.y},
                     false);
  EXPECT_EQ(0, student.WaitExit(20s)) << "confirmation at " << targets.confirmOk.x << "," << targets.confirmOk.y << " of "
                                      << targets.confirmSize.cx << "x" << targets.confirmSize.cy;
  teacherWindow.Close();
  EXPECT_EQ(0, teacher.WaitExit(20s));
}

}  // namespace
