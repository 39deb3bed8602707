// For tests and benchmarks: a mosquitto broker on a free loopback port, run through broker.py, with its
// files (and persistence) in a temporary folder.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "veko/BuildConfig.h"

namespace imtest {

class LocalBroker {
 public:
  // `start_options`: more options of broker.py start (fault tests: "--autosave-seconds 60").
  explicit LocalBroker(const std::vector<std::string>& users, std::string start_options = {})
      : users_(users), start_options_(std::move(start_options)) {
    char tmpl[] = "/tmp/veko_broker_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    Start();
  }
  ~LocalBroker() {
    Stop();
    std::error_code ec;
    if (!std::getenv("VEKO_KEEP_BROKER")) std::filesystem::remove_all(dir_, ec);
  }

  bool Start() {
    std::string cmd = Script() + " start --dir " + dir_ + " --owner-pid " + std::to_string(::getpid());
    for (const auto& u : users_) cmd += " --user " + u;
    if (!start_options_.empty()) cmd += " " + start_options_;
    const std::string out = Run(cmd);
    port_ = std::atoi(out.c_str());
    return port_ > 0;
  }
  void Stop() { Run(Script() + " stop --dir " + dir_); }

  // Fault injection. Kill: kill -9, nothing saved beyond what the broker had written; Start
  // brings it back on the same port with what it had saved. Pause and Resume: kill -STOP and
  // -CONT, the broker holds its connections but answers nothing meanwhile.
  bool Kill() {
    const pid_t pid = Pid();
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0) return false;
    for (int i = 0; i < 200 && Alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !Alive(pid);
  }
  bool Pause() { return Signal(SIGSTOP); }
  bool Resume() { return Signal(SIGCONT); }
  pid_t Pid() const {
    std::ifstream in(dir_ + "/broker.pid");
    long pid = 0;
    return (in >> pid) ? static_cast<pid_t>(pid) : 0;
  }
  std::string Sign(const std::string& identifier) {
    std::string sig = Run(Script() + " sign --secret-file " + dir_ + "/secret " + identifier);
    while (!sig.empty() && (sig.back() == '\n' || sig.back() == '\r')) sig.pop_back();
    return sig;
  }

  int port() const { return port_; }
  const std::string& dir() const { return dir_; }

  static std::string Run(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    return out;
  }

 private:
  bool Signal(int sig) const {
    const pid_t pid = Pid();
    return pid > 0 && ::kill(pid, sig) == 0;
  }
  // Not a zombie: the broker is not our child, its parent reaps it.
  static bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && (stat >> field); ++i) {
    }
    return stat && field != "Z";
  }
  static std::string Script() { return std::string("python3 ") + VEKO_SOURCE_DIR + "/tools/broker/broker.py"; }

  std::string dir_;
  std::vector<std::string> users_;
  std::string start_options_;
  int port_ = 0;
};

}  // namespace imtest
