// What a transport reports to its client. Called on the transport's own threads (or, for the
// in-process bus, on the thread of the sending client); the client only records and hands over.
#pragma once

#include <cstdint>
#include <string>

namespace veko::im {

class ImTransportEvents {
 public:
  virtual ~ImTransportEvents() = default;
  // The answer to Start: TIM_SUCC, or the reason the server refused or could not be reached.
  virtual void OnLoginResult(int code, const std::string& desc) = 0;
  virtual void OnLinkLost() = 0;
  virtual void OnLinkBack() = 0;
  // Another login with the same identifier took the session; the transport has stopped.
  virtual void OnKicked() = 0;
  // `sender` comes from the server's routing, never from the payload.
  virtual void OnPacket(const std::string& group, const std::string& sender, const std::string& payload) = 0;
  virtual void OnPublished(std::uint64_t token, int code) = 0;
  // The answer to Stop: the session is closed.
  virtual void OnStopped() = 0;
};

}  // namespace veko::im
