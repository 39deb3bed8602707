// Starts the client of the install once the update is in place.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

class ClientLauncher {
 public:
  // The client that started the updater (the parent, when it is a VekoLiveClient), else 0.
  static pid_t StartingClient();
  // Waits until that client has ended (it quits once the updater runs), at most limit.
  static bool WaitForEnd(pid_t client, std::chrono::milliseconds limit);
  // <root>/current/VekoLiveClient in a session of its own, with no arguments and the environment
  // less VEKO_PROGRAM_FOLDER (the new client runs from its own folder); its pid, or 0.
  static pid_t Start(const std::string& root);

  static constexpr std::chrono::seconds kWaitForClient{15};
};
