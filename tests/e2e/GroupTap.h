// What goes over the lesson's group on the broker, as one reader of veko/g/# sees it
// (mosquitto_sub logged in as the assistant, who may read every group): for checks that a
// command went out, whatever the clients made of it.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace e2e {

class GroupTap {
 public:
  GroupTap(int brokerPort, const std::string& user, const std::string& signature, std::string file)
      : file_(std::move(file)) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      std::FILE* out = std::fopen(file_.c_str(), "w");
      if (out) ::dup2(::fileno(out), 1);
      const std::string port = std::to_string(brokerPort);
      ::execlp("mosquitto_sub", "mosquitto_sub", "-V", "mqttv5", "-p", port.c_str(), "-u", user.c_str(), "-P",
               signature.c_str(), "-t", "veko/g/#", "-v", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~GroupTap() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  GroupTap(const GroupTap&) = delete;
  GroupTap& operator=(const GroupTap&) = delete;

  std::string Seen() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      if (Seen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

 private:
  std::string file_;
  pid_t pid_ = 0;
};

}  // namespace e2e
