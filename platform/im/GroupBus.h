// The in-process messaging server of the tests: clients of one process log in, join groups and
// publish through it. It can refuse logins and sends and cut a client's link on request.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace veko::im {

class ImTransportEvents;

class GroupBus {
 public:
  // One client's place on the bus; its BusTransport owns it.
  struct Endpoint {
    struct Incoming {
      std::string group, sender, payload;
    };
    struct Outgoing {
      std::uint64_t token;
      std::string group, payload;
    };
    std::mutex send_mutex;  // keeps one client's sends in order across a link restore
    std::mutex mutex;
    ImTransportEvents* events = nullptr;  // null once the transport is gone
    std::string identifier;
    bool logged_in = false;
    bool link_up = true;
    std::set<std::string> groups;
    std::vector<Incoming> held_in;   // arrived while the link was down
    std::vector<Outgoing> held_out;  // sent while the link was down
  };

  // Error injection: the next login or message send of `identifier` fails with `code`.
  void FailNextLogin(const std::string& identifier, int code);
  void FailNextSend(const std::string& identifier, int code);
  // Cut and restore the link of `identifier`: OnDisconnected, then OnConnected; what was sent
  // meanwhile in either direction is delivered on restore, in order.
  void DropLink(const std::string& identifier);
  void RestoreLink(const std::string& identifier);
  // From then on a login of `identifier` must present exactly this signature.
  void RequireSignature(const std::string& identifier, const std::string& signature);
  // What a broker that loses, reorders or repeats packets would deliver: every packet `identifier`
  // publishes (its sender still hears success) goes through `filter`, and the packets it returns
  // are delivered in its place, in that order: none drops it, two repeat it, and packets held
  // from earlier calls may come back later. An empty filter removes it. It runs under the bus's
  // lock: it must not call the bus.
  using PacketFilter = std::function<std::vector<std::string>(const std::string& payload)>;
  void SetPacketFilter(const std::string& identifier, PacketFilter filter);

  // For BusTransport.
  void Attach(const std::shared_ptr<Endpoint>& endpoint);
  void Login(const std::shared_ptr<Endpoint>& endpoint, const std::string& signature);
  void Logout(const std::shared_ptr<Endpoint>& endpoint);
  void Publish(const std::shared_ptr<Endpoint>& endpoint, std::uint64_t token, const std::string& group,
               const std::string& payload);

 private:
  std::vector<std::shared_ptr<Endpoint>> LiveLocked();
  std::shared_ptr<Endpoint> FindLocked(const std::string& identifier);
  void PublishNow(const std::shared_ptr<Endpoint>& from, const std::string& identifier, std::uint64_t token,
                  const std::string& group, const std::string& payload);
  static void Deliver(const std::shared_ptr<Endpoint>& to, const std::string& group, const std::string& sender,
                      const std::string& payload);

  std::mutex mutex_;
  std::vector<std::weak_ptr<Endpoint>> endpoints_;
  std::map<std::string, int> fail_login_;
  std::map<std::string, int> fail_send_;
  std::map<std::string, std::string> signatures_;
  std::map<std::string, PacketFilter> filters_;
};

}  // namespace veko::im
