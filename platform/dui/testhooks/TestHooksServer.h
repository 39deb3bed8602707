// Test hooks only (VEKO_TEST_HOOKS): a Unix socket (mode 0600) at the path given by the setting
// VEKO_TEST_HOOKS_SOCKET, answered on the main thread's loop. One request line per connection,
// one JSON line back (ControlQuery). Without the setting nothing listens.
#pragma once

#include <string>

namespace dui::testhooks {

class TestHooksServer {
 public:
  // Binds and listens; false (and one line on stderr) when the socket cannot be made.
  bool Listen(const std::string& path);

 private:
  static int OnListenReady(int fd, unsigned condition, void* self);
  static int OnClientReady(int fd, unsigned condition, void* state);
};

}  // namespace dui::testhooks
