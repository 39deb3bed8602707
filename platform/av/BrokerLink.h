// Rooms shared through the messaging broker (MQTT 5, libmosquitto). A room is the topics under
// veko/g/av~<room>/: each member publishes on <identifier> (presence, leaving, sound) and on
// <identifier>/camera, /screen, /media (its frames); the broker lets a client publish only under
// its own identifier, so a member cannot speak for another. A member subscribes to the member
// topics, and to a view topic only while it receives that view. Payloads:
//   "S ..." (PresenceMessage)                 presence, video state, authority, announced views
//   "B"                                       the sender left (also the connection's will)
//   "A <seq> <capture us>\n" + Opus           20 ms of sound, on the member topic
//   "F <src> <width> <height> <time us>\n" + JPEG    one video frame, on its view topic
// A lost connection is retried with backoff; presence and views are restored when it comes back,
// and the room is reported lost only when the outage outlasts AvRoomResumeMs.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/av/AvSettings.h"
#include "platform/av/BurstLog.h"
#include "platform/av/FrameGate.h"
#include "platform/av/OneShotTimer.h"
#include "platform/av/PresenceMessage.h"
#include "platform/av/RoomLink.h"
#include "platform/av/RoomStats.h"

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

namespace av::detail {

class BrokerLink final : public RoomLink {
 public:
  BrokerLink(const AvSettings& settings, RoomStats* stats) : settings_(settings), stats_(stats) {}
  ~BrokerLink() override { Leave(); }

  void Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) override;
  void Leave() override;
  void SetSending(int src_type, bool on) override;
  void SetAudioRight(bool on) override;
  void SetViews(const std::set<ViewKey>& views) override;
  void SendFrame(const VideoFrame& frame) override;
  void SendAudio(const AudioPacket& packet) override;

 private:
  struct Member {
    Presence presence;
    std::array<FrameGate, 4> gates;
    bool confirmed = true;  // heard since the connection came back
  };

  static void OnConnect(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
  static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* qos, const mosquitto_property*);
  static void OnDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*);
  static void OnMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*);

  void Connected();
  void Resumed();
  void Lost(int rc);
  void GiveUp(int rc);
  void ReportJoin(int result);
  void SweepUnconfirmed();
  void HandleMemberMessage(const std::string& sender, const std::uint8_t* data, std::size_t size);
  void HandlePresence(const std::string& sender, const std::uint8_t* data, std::size_t size);
  void HandleAudio(const std::string& sender, const std::uint8_t* data, std::size_t size);
  void HandleFrame(const std::string& sender, int view_src, const std::uint8_t* data, std::size_t size);
  void PublishState(bool hello);
  std::string ViewTopic(const std::string& identifier, int src_type) const;
  RoomLinkEvents* Events();

  const AvSettings settings_;
  RoomStats* const stats_;
  BurstLog frame_log_{"frame refused"};
  BurstLog audio_log_{"sound refused: malformed packet"};

  std::mutex mutex_;
  mosquitto* mosq_ = nullptr;
  RoomLinkEvents* events_ = nullptr;
  std::string identifier_;
  std::string room_topic_;  // veko/g/av~<room>
  int join_mid_ = -1;       // the member topics' subscription
  bool joined_ = false;     // the join was reported; the room lives until Leave or GiveUp
  bool connected_ = false;
  bool lost_ = false;       // connection lost while joined, being retried
  bool given_up_ = false;
  bool leaving_ = false;
  bool reported_ = false;   // the join result went out
  bool audio_right_ = false;
  std::array<bool, 4> sending_{};
  std::array<ViewSpec, 4> sent_views_{};
  std::array<std::chrono::steady_clock::time_point, 4> last_sent_{};
  std::set<ViewKey> views_;  // received views: their topics are subscribed while connected

  // Members seen, with their presence. Events are fired under this lock, so they keep their order
  // between the network thread and the timer's sweep.
  std::mutex members_mutex_;
  std::map<std::string, Member> members_;

  OneShotTimer timer_;  // the outage bound while lost; the sweep of silent members after it
};

}  // namespace av::detail
