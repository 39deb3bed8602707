// The end-to-end tests' questions to a hooked client: where a control of its toolkit lies on the
// screen, its text, whether it is visible and enabled (the client's test-hooks socket).
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

namespace e2e {

struct Control {
  std::string window;
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;
  bool visible = false;
  bool enabled = false;
  int CentreX() const { return x + w / 2; }
  int CentreY() const { return y + h / 2; }
};

class HooksClient {
 public:
  explicit HooksClient(std::string socketPath) : path_(std::move(socketPath)) {}

  // Every control of that name ("name" or "WINDOW_CLASS/name"); empty when the client does not
  // answer (not started yet, or gone).
  std::vector<Control> Query(const std::string& request) const {
    std::vector<Control> out;
    const std::string reply = Ask(request);
    Json::Value all;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (reply.empty() || !reader->parse(reply.data(), reply.data() + reply.size(), &all, &errors) || !all.isArray())
      return out;
    for (const auto& v : all)
      out.push_back({v["window"].asString(), v["name"].asString(), v["x"].asInt(), v["y"].asInt(), v["w"].asInt(),
                     v["h"].asInt(), v["text"].asString(), v["visible"].asBool(), v["enabled"].asBool()});
    return out;
  }

  // The first visible control of that name that satisfies `ready`, waited for up to `limit`.
  std::optional<Control> WaitVisible(const std::string& request, std::chrono::milliseconds limit,
                                     const std::function<bool(const Control&)>& ready = {}) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      for (const auto& c : Query(request))
        if (c.visible && c.w > 0 && c.h > 0 && (!ready || ready(c))) return c;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

 private:
  std::string Ask(const std::string& request) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      const std::string line = request + "\n";
      if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<size_t>(n));
      }
    }
    ::close(fd);
    return reply;
  }

  std::string path_;
};

}  // namespace e2e
