// A classroom window of a role in a lesson over the in-process group bus: the window's own
// messaging client (the process's TIMManager) is logged in on the bus, the video view's session
// flags say "logged in, in the room" (no audio/video here), and the lesson entered through the
// window's lesson entry, so its real pumps, dispatcher and heartbeat run. The other members are
// plain messaging clients on the same bus. The program folder is a temporary one holding the
// build's skin archive, so the lesson's config/ files go there.
//
// The lesson: teacher "t_100", assistant "a_200", students "s_301" ... (as many as asked), group
// "G1", lecture 42, dated 2024-03-05.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Globals.h"
#include "app/Log.h"
#include "classroom/CMainWindow.h"
#include "classroom/ClassroomDispatcher.h"
#include "classroom/ClassroomThreads.h"
#include "media/im/MessageManager.h"
#include "media/im/UserManager.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/im/BusTransport.h"
#include "tests/classroom/MainWindowFixture.h"
#include "platform/im/TIMManager.h"
#include "platform/win32/Clock.h"
#include "tests/im/ImTestClient.h"

namespace classcontroltest {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kTeacher = "t_100";
constexpr const char* kAssistant = "a_200";
constexpr const char* kGroup = "G1";

inline std::string Student(int n) { return "s_" + std::to_string(300 + n); }

// A program folder of the test program's own with the build's skin archive in it; set before
// anything asks for the program folder (decided once per process), removed at exit.
inline const std::string& ProgramFolder() {
  static const std::string* folder = [] {
    const char* build = std::getenv("VEKO_PROGRAM_FOLDER");  // the build's, set by the test command
    char pattern[] = "/tmp/veko_classcontrol_XXXXXX";
    auto* made = new std::string(std::string(::mkdtemp(pattern)) + "/");
    std::error_code ec;
    if (build) {
      for (const char* entry : {"ZIPRES-101.zip", "web"})
        fs::create_symlink(fs::path(build) / entry, fs::path(*made) / entry, ec);
    }
    fs::create_directories(fs::path(*made) / "res", ec);
    ::setenv("VEKO_PROGRAM_FOLDER", made->c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      if (!std::getenv("VEKO_KEEP_PROGRAM_FOLDER")) fs::remove_all(ProgramFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}
inline const bool kProgramFolderReady = !ProgramFolder().empty();

// The lesson as the page hands it over.
inline std::string LessonJson(const std::string& own, int students, int restTime = -60) {
  std::string list;
  for (int n = 1; n <= students; ++n) {
    if (n > 1) list += ",";
    list += R"({"id":")" + Student(n) + R"(","name":"学生)" + std::to_string(n) + R"(","sex":1,"alive":1})";
  }
  return R"({"code":"1","items":{"user":{"user_id":9,"id":")" + own + R"(","sig":"sig"},
    "course":{"lecture_id":42,"course_name":"数学","lecture_name":"第一讲","rest_time":)" +
         std::to_string(restTime) + R"(,"course_length":2700,"course_time":"2024-03-05 19:00","group_id":"G1",
      "t_list":[{"id":"t_100","name":"王老师","type":1,"sex":1,"alive":1},
                {"id":"a_200","name":"李助教","type":2,"sex":0,"alive":1}],
      "s_list":[)" + list + "]}}}";
}

// The classroom messages a peer received from one sender, as "<type>" or "native:<command>:<userid>".
inline std::vector<std::string> CommandsFrom(imtest::TestClient& peer, const std::string& sender) {
  std::vector<std::string> out;
  for (const TIMMessage& message : peer.Messages()) {
    if (message.GetSender() != sender) continue;
    for (int i = 0; i < message.GetElemCount(); ++i) {
      const TIMElem* elem = message.GetElem(i);
      if (elem->type() == kElemText) out.push_back("chat:" + static_cast<const TIMTextElem*>(elem)->content());
      if (elem->type() != kElemCustom) continue;
      const std::string data = static_cast<const TIMCustomElem*>(elem)->data();
      auto field = [&](const std::string& key, size_t from) {
        const size_t at = data.find("\"" + key + "\":\"", from);
        if (at == std::string::npos) return std::string();
        const size_t start = at + key.size() + 4;
        return data.substr(start, data.find('"', start) - start);
      };
      const size_t inner = data.find("\"data\":{");
      if (data.find("\"type\":\"native\"") != std::string::npos && inner != std::string::npos) {
        out.push_back("native:" + field("type", inner) + ":" + field("userid", inner));
      } else {
        const size_t type = data.rfind("\"type\":\"");
        out.push_back(data.substr(type + 8, data.find('"', type + 8) - type - 8));
      }
    }
  }
  return out;
}

inline bool Contains(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& entry : list)
    if (entry == item) return true;
  return false;
}

// Position of the first item in list, or -1.
inline int IndexOf(const std::vector<std::string>& list, const std::string& item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == item) return static_cast<int>(i);
  return -1;
}

// The lines of the daily log that this process wrote.
inline std::string LogText() {
  std::string all;
  std::error_code ec;
  for (auto& entry : fs::recursive_directory_iterator(ProgramFolder() + "log", ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    all += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return all;
}

inline size_t CountInLog(const std::string& what) {
  const std::string text = LogText();
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ClassControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_ = std::make_shared<veko::im::GroupBus>();
    std::error_code ec;
    fs::remove_all(ProgramFolder() + "config", ec);  // every test starts without stored bans
  }

  // A window of the role, logged in on the bus as own and entered into a lesson of `students`.
  CMainWindow* Enter(int role, const std::string& own, int students = 3, int restTime = -60) {
    if (!Open(role)) return nullptr;
    TIMManager& im = TIMManager::get();
    auto bus = bus_;
    im.SetTransportFactory([bus] { return std::make_unique<veko::im::BusTransport>(bus); });
    im.SetPictureFolder(ProgramFolder() + "pictures");
    im.Init();
    im.SetMessageCallBack(&g_messageManager.m_messageCallBack);
    imtest::Events events;
    imtest::RecordingResult login(events);
    im.Login(1400000001, TIMUser{"815", "1400000001", own}, "sig", &login);
    if (!events.WaitFor([&] { return !login.results.empty(); }) || login.results[0].code != 0) return nullptr;
    im.GetConversation(kCnvGroup, kGroup);
    imLoggedIn_ = true;
    // The session as a real login leaves it: logged in and in the room (the view's Login then
    // does nothing).
    window_->VideoView().m_imLoggedIn = true;
    window_->VideoView().m_inAvRoom = true;
    window_->InitClassroom(LessonJson(own, students, restTime));
    return g_uiState == 2 ? window_.get() : nullptr;
  }

  // The headless window of the role, no lesson.
  CMainWindow* Open(int role) {
    g_userManager.SetRole(role);
    g_userManager.SetLoginInfo(LoginInfo());
    g_uiState = 1;
    g_classState = 0;
    g_speakMode = 1;
    g_quitRequested = false;
    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath());
    window_ = std::make_unique<CMainWindow>();
    g_mainWindow = window_.get();
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    if (!window_->Create(nullptr, CMainWindow::TitleFor(role), style, 0, 0, 0, 0, 0)) return nullptr;
    return window_.get();
  }

  // A member of the lesson on the bus; it has heard the window once this returns.
  std::unique_ptr<imtest::TestClient> Peer(const std::string& id) {
    auto bus = bus_;
    auto peer = std::make_unique<imtest::TestClient>(
        id, [bus] { return std::make_unique<veko::im::BusTransport>(bus); }, ProgramFolder() + "peer_" + id);
    EXPECT_EQ(0, peer->Login("sig"));
    peer->Group(kGroup);
    return peer;
  }

  // Serves the window (the dispatcher sends to it) until pred holds; false after the bound.
  template <class Pred>
  bool WaitUntil(Pred pred, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Drain();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(2ms);
    }
  }

  // Dispatches every message that is due; true when WM_QUIT was among them.
  static bool Drain() { return mainwindowtest::DrainMessages(); }

  // A native classroom command from a peer to the lesson's group.
  void SendNative(imtest::TestClient& peer, const std::string& command, const std::string& userId) {
    peer.SendCustom(kGroup, "{\"data\":{\"type\":\"" + command + "\",\"userid\":\"" + userId + "\"},\"type\":\"native\"}\n");
  }

  bool SeatsAre(const std::vector<std::wstring>& ids) {
    std::vector<std::wstring> seats;
    for (const MemberListRow& seat : window_->m_raiseHandRows) seats.push_back(seat.userId.str());
    return seats == ids;
  }

  const MemberInfo* Row(const std::wstring& id) {
    for (const MemberInfo& row : window_->m_memberRows)
      if (row.userId == id.c_str()) return &row;
    return nullptr;
  }

  void TearDown() override {
    if (window_) window_->KillAllTimers();
    g_classroomThreads.StopAll(std::chrono::seconds(10));
    if (imLoggedIn_) TIMManager::get().Uninit();
    imLoggedIn_ = false;
    peers_.clear();
    if (window_) {
      window_->VideoView().m_imLoggedIn = false;
      window_->VideoView().m_inAvRoom = false;
    }
    g_mainWindow = nullptr;
    g_messageManager.SetMainWindowHandle(nullptr);
    window_.reset();
    Drain();
    g_messageManager.ClearForLesson();
    g_userManager.ResetClassroom();
    g_userManager.SetRole(3);
    g_uiState = 1;
    g_classState = 0;
    Clock::UseReal();
  }

  std::shared_ptr<veko::im::GroupBus> bus_;
  std::unique_ptr<CMainWindow> window_;
  std::vector<std::unique_ptr<imtest::TestClient>> peers_;
  bool imLoggedIn_ = false;
};

}  // namespace classcontroltest
