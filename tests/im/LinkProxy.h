// For tests: a TCP relay on a free loopback port in front of the broker, so that one client can
// be taken offline (Cut: its connections close and new ones are refused) and brought back
// (Restore) while the others stay connected.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace imtest {

// Relays bytes between clients and a broker on loopback, from one background thread. Run() polls
// the listener and both ends of each pair, accepts new clients and copies what arrives to the
// other end. Cut() and Restore() are called from the test's thread and change the same sockets, so
// both sides take mutex_, and Run() checks after each poll that its list still matches.
class LinkProxy {
 public:
  explicit LinkProxy(int target_port) : target_port_(target_port) {
    // Listens before the thread starts, so port() is valid as soon as the object exists.
    Listen(0);
    thread_ = std::thread([this] { Run(); });
  }
  ~LinkProxy() {
    stop_ = true;
    // The thread must have ended before the sockets are closed for good; it notices stop_ within
    // about one poll timeout.
    thread_.join();
    std::lock_guard lock(mutex_);
    CloseAllLocked();
    if (listener_ >= 0) ::close(listener_);
  }

  int port() const { return port_; }

  void Cut() {
    std::lock_guard lock(mutex_);
    CloseAllLocked();
    if (listener_ >= 0) ::close(listener_);
    // -1 marks the proxy as cut. poll skips negative descriptors, so Run() keeps going without a
    // listener.
    listener_ = -1;
  }
  void Restore() {
    std::lock_guard lock(mutex_);
    // Takes the old port again, so clients can reconnect to the address they already have. Does
    // nothing if the proxy isn't cut.
    if (listener_ < 0) Listen(port_);
  }

 private:
  void Listen(int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets Restore() bind the port again while old connections on it are still in TIME_WAIT.
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    // With port 0 the system picks a free one, which is read back here.
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }

  int ConnectTarget() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(target_port_));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  // The caller holds mutex_.
  void CloseAllLocked() {
    for (auto& [a, b] : pairs_) {
      ::close(a);
      ::close(b);
    }
    pairs_.clear();
  }

  void Run() {
    char buf[65536];
    while (!stop_) {
      std::vector<pollfd> fds;
      {
        // Held only while the list is built, not during the poll, so Cut() doesn't have to wait
        // for traffic.
        std::lock_guard lock(mutex_);
        fds.push_back({listener_, POLLIN, 0});
        for (const auto& [a, b] : pairs_) {
          fds.push_back({a, POLLIN, 0});
          fds.push_back({b, POLLIN, 0});
        }
      }
      ::poll(fds.data(), fds.size(), 20);
      std::lock_guard lock(mutex_);
      // Cut() may have run during the poll, so the polled descriptor must still be the current
      // listener.
      if (fds[0].fd == listener_ && listener_ >= 0 && (fds[0].revents & POLLIN)) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int target = client >= 0 ? ConnectTarget() : -1;
        if (target >= 0) {
          pairs_.emplace_back(client, target);
        } else if (client >= 0) {
          ::close(client);
        }
      }
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        // Entry 0 is the listener, so entries 1 and 2 belong to pair 0, and 3 and 4 to pair 1.
        const std::size_t pair = (i - 1) / 2;
        // Skips entries whose pair was closed during the poll or earlier in this loop.
        if (pair >= pairs_.size() || (fds[i].fd != pairs_[pair].first && fds[i].fd != pairs_[pair].second)) continue;
        const int from = fds[i].fd;
        const int to = from == pairs_[pair].first ? pairs_[pair].second : pairs_[pair].first;
        const ssize_t n = ::read(from, buf, sizeof buf);
        // End of stream or an error on one side closes both. MSG_NOSIGNAL turns a write to a
        // closed peer into an error instead of a SIGPIPE that would end the test process.
        if (n <= 0 || ::send(to, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
          ::close(pairs_[pair].first);
          ::close(pairs_[pair].second);
          // Marked and not erased, because erasing here would shift the later pairs away from
          // their poll entries.
          pairs_[pair] = {-1, -1};
        }
      }
      std::erase_if(pairs_, [](const auto& p) { return p.first < 0; });
    }
  }

  const int target_port_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  int listener_ = -1;
  std::vector<std::pair<int, int>> pairs_;
  std::thread thread_;
};

}  // namespace imtest
