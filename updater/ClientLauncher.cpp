/*
 * Hands over from the updater to the client: the parent process is recognised by its program name
 * in /proc, its end is seen as a change of getppid, and the new program is spawned from the
 * current folder.
 */
#include "updater/ClientLauncher.h"

#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

pid_t ClientLauncher::StartingClient() {
  const pid_t parent = ::getppid();
  // Parent 1 is the init process, which adopts orphans, so no client is waiting.
  if (parent <= 1) return 0;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(parent) + "/exe", ec);
  return !ec && exe.filename() == "VekoLiveClient" ? parent : 0;
}

bool ClientLauncher::WaitForEnd(pid_t client, std::chrono::milliseconds limit) {
  if (client <= 0) return true;
  const auto until = std::chrono::steady_clock::now() + limit;
  // An ended parent hands its children to another process.
  while (::getppid() == client) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

pid_t ClientLauncher::Start(const std::string& root) {
  const std::string program = root + "/current/VekoLiveClient";
  std::vector<char*> env;
  for (char** e = environ; e && *e; ++e) {
    // The 20 characters include the "=", so only that exact variable is dropped; a longer name
    // with the same beginning stays.
    if (std::strncmp(*e, "VEKO_PROGRAM_FOLDER=", 20) != 0) env.push_back(*e);
  }
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // posix_spawn returns its error code directly, with 0 for success.
  const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv, env.data());
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : 0;
}
