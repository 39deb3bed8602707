// For tests and benchmarks: a mosquitto broker on a free loopback port, run through broker.py, with its
// files (and persistence) in a temporary folder.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "veko/BuildConfig.h"

namespace imtest {

class LocalBroker {
 public:
  explicit LocalBroker(const std::vector<std::string>& users) {
    char tmpl[] = "/tmp/veko_broker_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    users_ = users;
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
    const std::string out = Run(cmd);
    port_ = std::atoi(out.c_str());
    return port_ > 0;
  }
  void Stop() { Run(Script() + " stop --dir " + dir_); }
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
  static std::string Script() { return std::string("python3 ") + VEKO_SOURCE_DIR + "/tools/broker/broker.py"; }

  std::string dir_;
  std::vector<std::string> users_;
  int port_ = 0;
};

}  // namespace imtest
