// MQTT 5 over libmosquitto to a broker. Login is a connection authenticated by identifier and
// user signature; the newest login of an identifier holds the retained claim on veko/s/<id>
// and older sessions stand down (forced offline). A group is the topics veko/g/<escaped group>/<sender>;
// the broker lets a client publish only under its own identifier. A persistent session (QoS 1,
// session expiry) plus our own outbox resend what the broker has not acknowledged; what it
// acknowledged and then lost is the client's to repair.
//
// Threads: a publish is written to the socket on the caller's thread while the link is up (no
// hand-off); the network thread reads, reconnects and keeps the link alive, and wakes only for
// traffic, a keep-alive check or a retry. One lock guards the libmosquitto handle and our state;
// events are reported with it held.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/im/ImTransport.h"

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

namespace veko::im {

class MqttTransport : public ImTransport {
 public:
  // `keep_alive_seconds`: 5 at least (libmosquitto's bound).
  MqttTransport(std::string host, int port, int keep_alive_seconds = 10);
  ~MqttTransport() override;

  void Start(const ImCredentials& credentials, ImTransportEvents* events) override;
  void Join(const std::string& group) override;
  void Publish(std::uint64_t token, const std::string& group, const std::string& payload) override;
  void Stop() override;

  static std::string GroupTopic(const std::string& group, const std::string& sender);
  // Splits veko/g/<escaped group>/<sender>; false for any other topic.
  static bool ParseTopic(const std::string& topic, std::string* group, std::string* sender);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Link { Down, Connecting, Up };
  struct Outgoing {
    std::uint64_t token;
    std::string topic;
    std::string payload;
  };
  // The network thread's timers.
  struct Timers {
    Clock::time_point started;
    std::chrono::milliseconds retry_delay;
    Clock::time_point next_retry;
    Clock::time_point next_misc;
    std::optional<Clock::time_point> stop_deadline;
  };

  // Network thread, in the order of a session.
  void Run();
  mosquitto* CreateClient();
  bool ConnectFirstTime(mosquitto* mosq);
  // One turn of the loop; false when the session is over.
  bool Turn(Timers& t);
  int PollTimeoutLocked(const Timers& t, Clock::time_point now) const;
  void ServiceSocketLocked(bool readable, Timers& t);
  void ReconnectIfDue(Timers& t);
  void ScheduleRetryLocked(Timers& t);
  void CloseSession();

  // With mutex_ held.
  bool SendNowLocked(Outgoing& o);
  void LinkDownLocked(int reason);
  void PumpCommandsLocked();
  void ClaimSessionLocked();
  void SayGoodbyeLocked();
  ImTransportEvents* EventsLocked() const;
  void Wake();
  void JoinThread();

  static void OnConnectCb(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
  static void OnDisconnectCb(mosquitto*, void* self, int rc, const mosquitto_property*);
  static void OnPublishCb(mosquitto*, void* self, int mid, int reason, const mosquitto_property*);
  static void OnMessageCb(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*);

  const std::string host_;
  const int port_;
  const int keep_alive_seconds_;
  int wake_fd_ = -1;
  std::thread thread_;

  // Recursive: libmosquitto calls back into us from inside calls made under the lock.
  mutable std::recursive_mutex mutex_;
  ImTransportEvents* events_ = nullptr;
  ImCredentials credentials_;
  std::set<std::string> groups_;
  std::set<std::string> unsubscribed_;
  std::deque<Outgoing> unsent_;  // in send order
  bool stop_requested_ = false;
  bool quiet_ = false;  // destruction: no more events
  std::map<std::uint64_t, Outgoing> inflight_;  // by token, i.e. in send order
  std::unordered_map<int, std::uint64_t> token_of_mid_;
  mosquitto* mosq_ = nullptr;
  std::string session_nonce_;
  Link link_ = Link::Down;
  bool ever_up_ = false;
  bool claim_publish_ = false;  // publish our claim at the next CONNACK (the first one)
  bool connected_ = false;      // a CONNACK came: claim, subscribe and resend
  bool reported_down_ = false;
  bool finished_ = false;
  bool kicked_ = false;
};

}  // namespace veko::im
