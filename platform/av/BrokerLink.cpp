#include "platform/av/BrokerLink.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "platform/av/JpegCodec.h"

namespace av::detail {
namespace {

int StateEvent(int src_type, bool on) {
  switch (src_type) {
    case VIDEO_SRC_TYPE_CAMERA: return on ? EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO : EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO;
    case VIDEO_SRC_TYPE_SCREEN: return on ? EVENT_ID_ENDPOINT_HAS_SCREEN_VIDEO : EVENT_ID_ENDPOINT_NO_SCREEN_VIDEO;
    default: return on ? EVENT_ID_ENDPOINT_HAS_MEDIA_FILE_VIDEO : EVENT_ID_ENDPOINT_NO_MEDIA_FILE_VIDEO;
  }
}

std::string RandomSuffix() {
  std::random_device rd;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
  return buf;
}

}  // namespace

void BrokerLink::Join(std::uint32_t room_id, const StartParam& who, RoomLinkEvents* events) {
  Leave();
  static std::once_flag init;
  std::call_once(init, [] { mosquitto_lib_init(); });

  const std::string client_id = who.identifier + "~av~" + RandomSuffix();
  mosquitto* mosq = mosquitto_new(client_id.c_str(), true, this);
  if (!mosq) {
    events->OnLinkJoined(AV_ERR_FAILED);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    mosq_ = mosq;
    events_ = events;
    identifier_ = who.identifier;
    room_topic_ = "veko/g/av~" + std::to_string(room_id);
    joined_ = leaving_ = reported_ = false;
    members_.clear();
  }
  const std::string own_topic = room_topic_ + "/" + identifier_;
  mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_username_pw_set(mosq, who.identifier.c_str(), who.user_sig.c_str());
  mosquitto_will_set_v5(mosq, own_topic.c_str(), 1, "B", 0, false, nullptr);
  mosquitto_connect_v5_callback_set(mosq, &BrokerLink::OnConnect);
  mosquitto_subscribe_v5_callback_set(mosq, &BrokerLink::OnSubscribe);
  mosquitto_disconnect_v5_callback_set(mosq, &BrokerLink::OnDisconnect);
  mosquitto_message_v5_callback_set(mosq, &BrokerLink::OnMessage);
  const int rc = mosquitto_connect_bind_v5(mosq, settings_.broker_host.c_str(), settings_.broker_port, 20, nullptr,
                                           nullptr);
  if (rc != MOSQ_ERR_SUCCESS || mosquitto_loop_start(mosq) != MOSQ_ERR_SUCCESS) {
    {
      std::lock_guard lock(mutex_);
      mosq_ = nullptr;
      events_ = nullptr;
    }
    mosquitto_destroy(mosq);
    events->OnLinkJoined(AV_ERR_FAILED);
  }
}

void BrokerLink::Leave() {
  mosquitto* mosq;
  bool joined;
  std::string own_topic;
  {
    std::lock_guard lock(mutex_);
    mosq = mosq_;
    joined = joined_;
    leaving_ = true;
    own_topic = room_topic_ + "/" + identifier_;
  }
  if (!mosq) return;
  if (joined) mosquitto_publish_v5(mosq, nullptr, own_topic.c_str(), 1, "B", 1, false, nullptr);
  mosquitto_disconnect_v5(mosq, MQTT_RC_NORMAL_DISCONNECTION, nullptr);
  mosquitto_loop_stop(mosq, false);
  mosquitto_destroy(mosq);
  std::lock_guard lock(mutex_);
  mosq_ = nullptr;
  events_ = nullptr;
  joined_ = false;
}

void BrokerLink::SetSending(int src_type, bool on) {
  if (src_type < 1 || src_type > 3) return;
  {
    std::lock_guard lock(mutex_);
    if (sending_[src_type] == on) return;
    sending_[src_type] = on;
    if (!joined_) return;
  }
  PublishState(false);
}

void BrokerLink::SendFrame(const VideoFrame& frame) {
  const int src = frame.desc.src_type;
  if (src < 1 || src > 3 || !frame.data || frame.desc.width <= 0 || frame.desc.height <= 0 ||
      frame.data_size != static_cast<std::uint32_t>(frame.desc.width) * frame.desc.height * 3)
    return;
  mosquitto* mosq;
  std::string topic;
  {
    std::lock_guard lock(mutex_);
    if (!joined_ || !sending_[src]) return;
    // A modest rate: the broker carries every frame to every member.
    const auto now = std::chrono::steady_clock::now();
    const int fps = src == VIDEO_SRC_TYPE_CAMERA ? settings_.camera_fps : 10;
    if (now - last_sent_[src] < std::chrono::milliseconds(1000 / fps) - std::chrono::milliseconds(5)) return;
    last_sent_[src] = now;
    mosq = mosq_;
    topic = room_topic_ + "/" + identifier_;
  }
  std::vector<std::uint8_t> jpeg;
  if (!EncodeJpeg(frame.data, frame.desc.width, frame.desc.height, settings_.jpeg_quality, &jpeg)) return;
  char header[96];
  const int n = std::snprintf(header, sizeof header, "F %d %d %d %llu\n", src, frame.desc.width, frame.desc.height,
                              static_cast<unsigned long long>(frame.time_stamp_us));
  std::vector<std::uint8_t> payload(header, header + n);
  payload.insert(payload.end(), jpeg.begin(), jpeg.end());
  std::lock_guard lock(mutex_);
  if (mosq_ == mosq && joined_)
    mosquitto_publish_v5(mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 0, false,
                         nullptr);
}

void BrokerLink::PublishState(bool hello) {
  std::lock_guard lock(mutex_);
  if (!mosq_) return;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "S %d %d %d %d", sending_[1] ? 1 : 0, sending_[2] ? 1 : 0,
                              sending_[3] ? 1 : 0, hello ? 1 : 0);
  const std::string topic = room_topic_ + "/" + identifier_;
  mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), n, text, 1, false, nullptr);
}

RoomLinkEvents* BrokerLink::Events() {
  std::lock_guard lock(mutex_);
  return leaving_ ? nullptr : events_;
}

void BrokerLink::OnConnect(mosquitto* mosq, void* self, int rc, int, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  if (rc != 0) {
    // Refused (bad signature, unknown identifier): report once and stop retrying.
    bool report;
    {
      std::lock_guard lock(link->mutex_);
      report = !link->reported_;
      link->reported_ = true;
    }
    mosquitto_disconnect(mosq);
    if (report)
      if (auto* events = link->Events()) events->OnLinkJoined(AV_ERR_FAILED);
    return;
  }
  std::string filter;
  {
    std::lock_guard lock(link->mutex_);
    filter = link->room_topic_ + "/+";
  }
  if (mosquitto_subscribe_v5(mosq, nullptr, filter.c_str(), 1, MQTT_SUB_OPT_NO_LOCAL, nullptr) == MOSQ_ERR_SUCCESS)
    return;
  bool report;
  {
    std::lock_guard lock(link->mutex_);
    report = !link->reported_;
    link->reported_ = true;
  }
  mosquitto_disconnect(mosq);
  if (report)
    if (auto* events = link->Events()) events->OnLinkJoined(AV_ERR_FAILED);
}

void BrokerLink::OnSubscribe(mosquitto*, void* self, int, int count, const int* qos, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  const bool granted = count > 0 && qos[0] < 128;
  bool report;
  {
    std::lock_guard lock(link->mutex_);
    report = !link->reported_;
    link->reported_ = true;
    link->joined_ = granted && report;
  }
  if (!report) return;
  if (granted) link->PublishState(true);
  if (auto* events = link->Events()) events->OnLinkJoined(granted ? AV_OK : AV_ERR_FAILED);
}

void BrokerLink::OnDisconnect(mosquitto* mosq, void* self, int rc, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  bool lost;
  {
    std::lock_guard lock(link->mutex_);
    lost = link->joined_ && !link->leaving_;
    if (lost) link->joined_ = false;
  }
  if (!lost) return;
  mosquitto_disconnect(mosq);  // no silent reconnect: the client decides what follows
  if (auto* events = link->Events()) events->OnLinkLost(rc, "broker connection lost");
}

void BrokerLink::OnMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  if (!msg || !msg->topic || msg->payloadlen <= 0) return;
  const std::string topic = msg->topic;
  std::string prefix, own;
  {
    std::lock_guard lock(link->mutex_);
    prefix = link->room_topic_ + "/";
    own = link->identifier_;
  }
  if (topic.compare(0, prefix.size(), prefix) != 0) return;
  const std::string sender = topic.substr(prefix.size());
  if (sender.empty() || sender == own || sender.find('/') != std::string::npos) return;
  link->HandleMessage(sender, static_cast<const std::uint8_t*>(msg->payload), static_cast<std::size_t>(msg->payloadlen));
}

void BrokerLink::HandleMessage(const std::string& sender, const std::uint8_t* data, std::size_t size) {
  RoomLinkEvents* events = Events();
  if (!events) return;
  const char kind = static_cast<char>(data[0]);
  if (kind == 'S') {
    const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 31));
    int c = 0, s = 0, m = 0, hello = 0;
    if (std::sscanf(text.c_str(), "S %d %d %d %d", &c, &s, &m, &hello) != 4) return;
    const std::array<bool, 4> state{false, c != 0, s != 0, m != 0};
    auto it = members_.find(sender);
    const bool known = it != members_.end();
    const std::array<bool, 4> before = known ? it->second : std::array<bool, 4>{};
    members_[sender] = state;
    if (!known) events->OnLinkMember(EVENT_ID_ENDPOINT_ENTER, sender);
    for (int src = 1; src <= 3; ++src)
      if (state[src] != before[src]) events->OnLinkMember(StateEvent(src, state[src]), sender);
    if (hello) PublishState(false);
  } else if (kind == 'B') {
    if (members_.erase(sender)) events->OnLinkMember(EVENT_ID_ENDPOINT_EXIT, sender);
  } else if (kind == 'F') {
    if (!members_.count(sender)) return;
    const auto* nl = static_cast<const std::uint8_t*>(std::memchr(data, '\n', std::min<std::size_t>(size, 96)));
    if (!nl) return;
    const std::string header(reinterpret_cast<const char*>(data), static_cast<std::size_t>(nl - data));
    int src = 0, w = 0, h = 0;
    unsigned long long ts = 0;
    if (std::sscanf(header.c_str(), "F %d %d %d %llu", &src, &w, &h, &ts) != 4 || src < 1 || src > 3) return;
    std::vector<std::uint8_t> bgr;
    int dw = 0, dh = 0;
    const std::size_t offset = static_cast<std::size_t>(nl - data) + 1;
    if (!DecodeJpeg(nl + 1, size - offset, kMaxSide, &bgr, &dw, &dh) || dw != w || dh != h) return;
    VideoFrame frame;
    frame.desc.color_format = COLOR_FORMAT_RGB24;
    frame.desc.width = dw;
    frame.desc.height = dh;
    frame.desc.src_type = src;
    frame.identifier = sender;
    frame.data = bgr.data();
    frame.data_size = static_cast<std::uint32_t>(bgr.size());
    frame.time_stamp_us = ts;
    events->OnLinkFrame(frame);
  }
}

}  // namespace av::detail
