// A way to the messaging server: the MQTT broker, or the in-process bus of the tests.
#pragma once

#include <cstdint>
#include <string>

namespace veko::im {

class ImTransportEvents;

struct ImCredentials {
  int sdk_app_id = 0;
  std::string identifier;
  std::string signature;
};

class ImTransport {
 public:
  // Destruction closes the session without further events.
  virtual ~ImTransport() = default;
  // Opens the session; OnLoginResult follows. Start again only after a failed login or a stop.
  virtual void Start(const ImCredentials& credentials, ImTransportEvents* events) = 0;
  // Receive the group's messages from now on (kept across reconnects).
  virtual void Join(const std::string& group) = 0;
  // Sends under our own identifier; kept and resent across link losses until the server takes
  // it, then OnPublished(token, result). Token 0: the layer's own packets (repairs, tails), whose
  // result nobody waits for.
  virtual void Publish(std::uint64_t token, const std::string& group, const std::string& payload) = 0;
  // Closes the session; OnStopped follows.
  virtual void Stop() = 0;
};

}  // namespace veko::im
