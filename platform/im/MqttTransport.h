// MQTT 5 over libmosquitto to a broker. Login is a connection authenticated by identifier and
// user signature; the newest login of an identifier holds the retained claim on veko/s/<id>
// and older sessions stand down (forced offline). A group is the topics veko/g/<escaped group>/<sender>;
// the broker lets a client publish only under its own identifier. A persistent session (QoS 1, session expiry) plus our own outbox make delivery at
// least once across link losses; the client drops repeats by message id.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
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
  MqttTransport(std::string host, int port);
  ~MqttTransport() override;

  void Start(const ImCredentials& credentials, ImTransportEvents* events) override;
  void Join(const std::string& group) override;
  void Publish(std::uint64_t token, const std::string& group, const std::string& payload) override;
  void Stop() override;

  static std::string GroupTopic(const std::string& group, const std::string& sender);
  // Splits veko/g/<escaped group>/<sender>; false for any other topic.
  static bool ParseTopic(const std::string& topic, std::string* group, std::string* sender);

 private:
  enum class Link { Down, Connecting, Up };
  struct Outgoing {
    std::uint64_t token;
    std::string topic;
    std::string payload;
  };

  void Run();
  void Wake();
  void JoinThread();
  // Both run on the network thread.
  void LinkDown(int reason);
  void PumpCommands(mosquitto* mosq);
  void ClaimSession();
  ImTransportEvents* Events();

  static void OnConnectCb(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
  static void OnDisconnectCb(mosquitto*, void* self, int rc, const mosquitto_property*);
  static void OnPublishCb(mosquitto*, void* self, int mid, int reason, const mosquitto_property*);
  static void OnMessageCb(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*);

  const std::string host_;
  const int port_;
  int wake_fd_ = -1;
  std::thread thread_;

  std::mutex mutex_;
  ImTransportEvents* events_ = nullptr;
  ImCredentials credentials_;
  std::set<std::string> groups_;
  std::set<std::string> unsubscribed_;
  std::deque<Outgoing> unsent_;  // in send order
  bool stop_requested_ = false;
  bool quiet_ = false;  // destruction: no more events

  // Network thread only (credentials_ is written by Start before the thread runs).
  std::map<std::uint64_t, Outgoing> inflight_;  // by token, i.e. in send order
  std::unordered_map<int, std::uint64_t> token_of_mid_;
  mosquitto* mosq_ = nullptr;
  std::string session_nonce_;
  Link link_ = Link::Down;
  bool ever_up_ = false;
  bool claim_pending_ = false;  // (re)subscribe to the claim after a CONNACK
  bool claim_publish_ = false;  // and, after the first one, publish ours
  bool reported_down_ = false;
  bool finished_ = false;
  bool kicked_ = false;
};

}  // namespace veko::im
