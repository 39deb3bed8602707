// One hooked client for the end-to-end tests, started as a user starts it: its own program folder
// (tools/demo/make-program-folder.sh: own config/, log/, res/, the rest hard-linked from the build),
// its own XDG folders, the test-hooks socket. Ended by pid, with every process it started.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HooksClient.h"
#include "tests/e2e/XDesk.h"
#include "veko/BuildConfig.h"

extern char** environ;

namespace e2e {

class E2eClient {
 public:
  // role: "student" or "teacher" (the folder's name); exe: the hooked build of that role.
  E2eClient(std::string role, std::string exe, const std::string& runDir)
      : role_(std::move(role)), exe_(std::move(exe)), dir_(runDir + "/" + role_), hooks_(runDir + "/" + role_ + ".hooks"),
        marker_(runDir + "/" + role_) {}
  ~E2eClient() { Kill(); }
  E2eClient(const E2eClient&) = delete;
  E2eClient& operator=(const E2eClient&) = delete;

  bool Start(const std::string& officeUrl, int brokerPort) {
    const std::string tools = std::string(VEKO_SOURCE_DIR) + "/tools/demo/";
    const std::string ini = dir_ + ".ini";
    if (std::system(("bash " + tools + "config-ini.sh " + officeUrl + " " + std::to_string(brokerPort) + " > " + ini).c_str()) != 0 ||
        std::system(("bash " + tools + "make-program-folder.sh " + E2E_PROGRAM_DIR + " " + dir_ + " " + exe_ + " " + ini).c_str()) != 0)
      return false;
    for (const char* sub : {"/xdg/config", "/xdg/data", "/xdg/cache", "/xdg/runtime"})
      std::filesystem::create_directories(dir_ + sub);
    std::filesystem::permissions(dir_ + "/xdg/runtime", std::filesystem::perms::owner_all);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      // The tests' program-folder setting would send the client to the build's folder.
      if (entry.rfind("VEKO_PROGRAM_FOLDER=", 0) != 0 && entry.rfind("XDG_", 0) != 0) env.push_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + dir_ + "/xdg/config");
    env.push_back("XDG_DATA_HOME=" + dir_ + "/xdg/data");
    env.push_back("XDG_CACHE_HOME=" + dir_ + "/xdg/cache");
    env.push_back("XDG_RUNTIME_DIR=" + dir_ + "/xdg/runtime");
    env.push_back("VEKO_TEST_HOOKS_SOCKET=" + hooks_path());
    env.push_back("VEKO_E2E_RUN=" + marker_);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      std::vector<char*> envp;
      for (auto& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      const std::string program = dir_ + "/VekoLiveClient";
      char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
    return pid_ > 0;
  }

  const HooksClient& hooks() const { return hooks_client_; }
  std::string hooks_path() const { return hooks_; }
  int pid() const { return pid_; }
  const std::string& dir() const { return dir_; }
  std::string Title() const { return role_ == "student" ? "Vantory-学生端" : "Vantory-老师端"; }

  // The client's top-level window, waited for up to `limit`; 0 when it does not show.
  unsigned long Window(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!window_ && std::chrono::steady_clock::now() < end && Running()) {
      window_ = XDesk::FindWindow(Title(), pid_);
      if (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return window_;
  }

  bool Running() {
    if (pid_ <= 0 || exit_code_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return false;
    }
    return true;
  }
  // The exit code once the client has ended, waited for up to `limit`.
  std::optional<int> WaitExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return exit_code_;
  }

  // Processes this client started that still run (web processes and the like carry its marker).
  std::vector<int> ProcessesLeft() const {
    std::vector<int> out;
    const std::string wanted = "VEKO_E2E_RUN=" + marker_;
    DIR* proc = ::opendir("/proc");
    if (!proc) return out;
    while (dirent* entry = ::readdir(proc)) {
      const int pid = std::atoi(entry->d_name);
      if (pid <= 0 || pid == ::getpid()) continue;
      std::ifstream in(std::string("/proc/") + entry->d_name + "/environ", std::ios::binary);
      std::string variable;
      while (std::getline(in, variable, '\0'))
        if (variable == wanted) {
          out.push_back(pid);
          break;
        }
    }
    ::closedir(proc);
    return out;
  }

  // Every line the client's log folder holds (all days, all starts).
  std::string LogText() const {
    std::string out;
    std::error_code ec;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir_ + "/log", ec)) {
      if (!f.is_regular_file()) continue;
      std::ifstream in(f.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      out += text.str();
    }
    return out;
  }
  bool LogHas(const std::string& text) const { return LogText().find(text) != std::string::npos; }

  void Kill() {
    if (Running()) {
      ::kill(pid_, SIGTERM);
      if (!WaitExit(std::chrono::seconds(5))) {
        ::kill(pid_, SIGKILL);
        WaitExit(std::chrono::seconds(5));
      }
    }
    for (int pid : ProcessesLeft()) ::kill(pid, SIGKILL);
  }

 private:
  std::string role_;
  std::string exe_;
  std::string dir_;
  std::string hooks_;
  std::string marker_;
  HooksClient hooks_client_{hooks_};
  pid_t pid_ = 0;
  std::optional<int> exit_code_;
  unsigned long window_ = 0;
};

}  // namespace e2e
