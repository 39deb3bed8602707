// A mosquitto broker for one test, on a free loopback port, run through tools/broker/broker.py.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "veko/BuildConfig.h"

namespace avtest {

class AvBroker {
 public:
  explicit AvBroker(const std::vector<std::string>& users) {
    char tmpl[] = "/tmp/veko_av_broker_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::string command = Script() + " start --dir " + dir_;
    for (const auto& u : users) command += " --user " + u;
    port_ = std::atoi(Run(command).c_str());
  }
  ~AvBroker() {
    Run(Script() + " stop --dir " + dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  AvBroker(const AvBroker&) = delete;
  AvBroker& operator=(const AvBroker&) = delete;

  int port() const { return port_; }
  // kill -9, as a crash would; Restart brings it back on the same port with its saved state.
  void Kill() {
    std::ifstream in(dir_ + "/broker.pid");
    int pid = 0;
    in >> pid;
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0 && !Zombie(pid); ++i) ::usleep(10000);
  }
  bool Restart() { return std::atoi(Run(Script() + " start --dir " + dir_).c_str()) == port_; }
  std::string Sign(const std::string& identifier) const {
    std::string sig = Run(Script() + " sign --secret-file " + dir_ + "/secret " + identifier);
    while (!sig.empty() && (sig.back() == '\n' || sig.back() == '\r')) sig.pop_back();
    return sig;
  }

 private:
  static bool Zombie(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_text, name, state;
    stat >> pid_text >> name >> state;
    return state == "Z";
  }
  static std::string Script() { return std::string("python3 ") + VEKO_SOURCE_DIR + "/tools/broker/broker.py"; }
  static std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    return out;
  }

  std::string dir_;
  int port_ = 0;
};

}  // namespace avtest
