#include "platform/dui/testhooks/TestHooksServer.h"

#include <glib-unix.h>
#include <glib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dui/testhooks/ControlQuery.h"

namespace dui::testhooks {
namespace {

constexpr size_t kMaxRequest = 4096;

struct Client {
  std::string line;
};

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

bool TestHooksServer::Listen(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    std::fprintf(stderr, "test hooks: socket path unusable: %s\n", path.c_str());
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  ::unlink(path.c_str());
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
    std::fprintf(stderr, "test hooks: cannot listen on %s: %s\n", path.c_str(), std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return false;
  }
  g_unix_fd_add(fd, G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(&TestHooksServer::OnListenReady), this);
  return true;
}

int TestHooksServer::OnListenReady(int fd, unsigned, void*) {
  const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (client >= 0)
    g_unix_fd_add(client, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                  reinterpret_cast<GUnixFDSourceFunc>(&TestHooksServer::OnClientReady), new Client);
  return G_SOURCE_CONTINUE;
}

int TestHooksServer::OnClientReady(int fd, unsigned, void* state) {
  auto* client = static_cast<Client*>(state);
  char buffer[512];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
  if (n > 0) client->line.append(buffer, static_cast<size_t>(n));
  const auto end = client->line.find('\n');
  if (end == std::string::npos && n > 0 && client->line.size() < kMaxRequest) return G_SOURCE_CONTINUE;
  if (end != std::string::npos) {
    std::string request = client->line.substr(0, end);
    if (!request.empty() && request.back() == '\r') request.pop_back();
    WriteAll(fd, ControlQuery::Answer(request) + "\n");
  }
  ::close(fd);
  delete client;
  return G_SOURCE_REMOVE;
}

namespace {

// Started before the client's entry runs; the main thread's loop serves it once it iterates.
struct StartFromSetting {
  StartFromSetting() {
    const char* path = std::getenv("VEKO_TEST_HOOKS_SOCKET");
    if (path && *path) (new TestHooksServer)->Listen(path);
  }
} g_startFromSetting;

}  // namespace

}  // namespace dui::testhooks
