// Rooms shared through the messaging broker (MQTT 5, libmosquitto). A room is the topics
// veko/g/av~<room>/<identifier>; the broker lets a client publish only under its own identifier,
// so a member cannot speak for another. Payloads:
//   "S <camera> <screen> <media> <hello>"   the sender's video state (0/1 each); hello asks for
//                                           the others' state
//   "B"                                     the sender left (also the connection's will)
//   "F <src> <width> <height> <time us>\n" + JPEG    one video frame
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/AvSettings.h"
#include "platform/av/RoomLink.h"

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

namespace av::detail {

class BrokerLink final : public RoomLink {
 public:
  explicit BrokerLink(const AvSettings& settings) : settings_(settings) {}
  ~BrokerLink() override { Leave(); }

  void Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) override;
  void Leave() override;
  void SetSending(int src_type, bool on) override;
  void SendFrame(const VideoFrame& frame) override;

  // Frames larger than this in either direction are refused on receipt.
  static constexpr int kMaxSide = 8192;

 private:
  static void OnConnect(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
  static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* qos, const mosquitto_property*);
  static void OnDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*);
  static void OnMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*);

  void HandleMessage(const std::string& sender, const std::uint8_t* data, std::size_t size);
  void PublishState(bool hello);
  RoomLinkEvents* Events();

  const AvSettings settings_;
  std::mutex mutex_;
  mosquitto* mosq_ = nullptr;
  RoomLinkEvents* events_ = nullptr;
  std::string identifier_;
  std::string room_topic_;  // veko/g/av~<room>
  bool joined_ = false;
  bool leaving_ = false;
  bool reported_ = false;  // the join result went out
  std::array<bool, 4> sending_{};
  std::array<std::chrono::steady_clock::time_point, 4> last_sent_{};
  // Members seen, with their video state; network thread only.
  std::map<std::string, std::array<bool, 4>> members_;
};

}  // namespace av::detail
