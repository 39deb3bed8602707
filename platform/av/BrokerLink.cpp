/*
 * Carries one room over an MQTT connection: it joins, publishes the member's state, sound and
 * frames, and turns what other members publish into RoomLinkEvents. The mosquitto callbacks run on
 * the library's network thread, the outage bound and the sweep come from the timer, and the public
 * methods are called from outside, so the connection state is guarded by mutex_ and the member
 * table by members_mutex_. A join succeeds only when the broker grants the member topics'
 * subscription. After a loss the library reconnects by itself, while the timer decides when to
 * stop waiting. Code here never takes members_mutex_ while holding mutex_, and that order must be
 * kept.
 */
#include "platform/av/BrokerLink.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "platform/av/JpegCodec.h"
#include "platform/av/SdkLog.h"

namespace av::detail {
namespace {

// Members that say nothing this long after the connection came back left during the outage.
constexpr auto kSweepAfterResume = std::chrono::seconds(3);

int StateEvent(int src_type, bool on) {
  switch (src_type) {
    case VIDEO_SRC_TYPE_CAMERA: return on ? EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO : EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO;
    case VIDEO_SRC_TYPE_SCREEN: return on ? EVENT_ID_ENDPOINT_HAS_SCREEN_VIDEO : EVENT_ID_ENDPOINT_NO_SCREEN_VIDEO;
    default: return on ? EVENT_ID_ENDPOINT_HAS_MEDIA_FILE_VIDEO : EVENT_ID_ENDPOINT_NO_MEDIA_FILE_VIDEO;
  }
}

const char* ViewName(int src_type) {
  switch (src_type) {
    case VIDEO_SRC_TYPE_CAMERA: return "camera";
    case VIDEO_SRC_TYPE_SCREEN: return "screen";
    case VIDEO_SRC_TYPE_MEDIA: return "media";
    default: return nullptr;
  }
}

// Inverse of ViewName; 0 stands for an unknown name, which OnMessage uses to drop the message.
int ViewSource(const std::string& name) {
  for (int src = 1; src <= 3; ++src)
    if (name == ViewName(src)) return src;
  return 0;
}

// Makes the client id unique per join: an MQTT broker closes an existing session when a second
// client connects with the same id. Two 32-bit values give 16 hex digits, plus the terminator.
std::string RandomSuffix() {
  std::random_device rd;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
  return buf;
}

}  // namespace

std::string BrokerLink::ViewTopic(const std::string& identifier, int src_type) const {
  return room_topic_ + "/" + identifier + "/" + ViewName(src_type);
}

// The result comes through OnLinkJoined, either from inside this call when the setup fails, or
// later from the network thread through ReportJoin.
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
    // sending_, audio_right_ and views_ are not reset, so what was switched on before the join
    // goes out with the first presence. The announced sizes are cleared below, which makes the
    // next frame of each view announce itself again.
    joined_ = connected_ = lost_ = given_up_ = leaving_ = reported_ = false;
    join_mid_ = -1;
    sent_views_ = {};
  }
  {
    std::lock_guard lock(members_mutex_);
    members_.clear();
  }
  const std::string own_topic = room_topic_ + "/" + identifier_;
  mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_username_pw_set(mosq, who.identifier.c_str(), who.user_sig.c_str());
  // The will has to be set before connecting. The broker publishes this "B" when the connection
  // ends without a normal disconnect, so the others drop the member although it could not say
  // goodbye.
  mosquitto_will_set_v5(mosq, own_topic.c_str(), 1, "B", 0, false, nullptr);
  // Retried at 1 s, then every 2 s, while the room waits for the broker.
  mosquitto_reconnect_delay_set(mosq, 1, 2, true);
  mosquitto_connect_v5_callback_set(mosq, &BrokerLink::OnConnect);
  mosquitto_subscribe_v5_callback_set(mosq, &BrokerLink::OnSubscribe);
  mosquitto_disconnect_v5_callback_set(mosq, &BrokerLink::OnDisconnect);
  mosquitto_message_v5_callback_set(mosq, &BrokerLink::OnMessage);
  // Success here means only that the connection was opened; the broker's answer to the login
  // reaches OnConnect once the loop thread runs.
  const int rc = mosquitto_connect_bind_v5(mosq, settings_.broker_host.c_str(), settings_.broker_port, 20, nullptr,
                                           nullptr);
  if (rc != MOSQ_ERR_SUCCESS || mosquitto_loop_start(mosq) != MOSQ_ERR_SUCCESS) {
    {
      // The handle is withdrawn under the lock before it is destroyed, so senders find null. The
      // failure is then reported through the parameter, since events_ is already cleared.
      std::lock_guard lock(mutex_);
      mosq_ = nullptr;
      events_ = nullptr;
    }
    mosquitto_destroy(mosq);
    SdkLog::Write("room %u: the broker %s:%d does not answer", room_id, settings_.broker_host.c_str(),
                  settings_.broker_port);
    events->OnLinkJoined(AV_ERR_FAILED);
  }
}

void BrokerLink::Leave() {
  timer_.Cancel();
  mosquitto* mosq;
  bool announce;
  std::string own_topic;
  {
    std::lock_guard lock(mutex_);
    mosq = mosq_;
    announce = joined_ && connected_;
    // From here Events() returns null and Lost() ignores the disconnect that follows, so leaving
    // is not taken for an outage.
    leaving_ = true;
    own_topic = room_topic_ + "/" + identifier_;
  }
  if (!mosq) return;
  // A normal disconnect makes the broker discard the will, so the goodbye has to be published
  // explicitly.
  if (announce) mosquitto_publish_v5(mosq, nullptr, own_topic.c_str(), 1, "B", 1, false, nullptr);
  mosquitto_disconnect_v5(mosq, MQTT_RC_NORMAL_DISCONNECTION, nullptr);
  // Waits for the network thread to end, which the disconnect above brings about. mutex_ must not
  // be held here: a callback waiting for it would never finish.
  mosquitto_loop_stop(mosq, false);
  mosquitto_destroy(mosq);
  // A callback that was already past its leaving_ check may have armed the timer after the first
  // Cancel. With the network thread ended, none can do so any more.
  timer_.Cancel();
  std::lock_guard lock(mutex_);
  mosq_ = nullptr;
  events_ = nullptr;
  joined_ = connected_ = false;
}

// The change is recorded even outside a room; ReportJoin then publishes it on joining. Slot 0 of
// the per-source arrays is unused because source types start at 1.
void BrokerLink::SetSending(int src_type, bool on) {
  if (src_type < 1 || src_type > 3) return;
  {
    std::lock_guard lock(mutex_);
    if (sending_[src_type] == on) return;
    sending_[src_type] = on;
    // Forgetting the size makes the first frame after a restart announce it again, even if it is
    // unchanged.
    if (!on) sent_views_[src_type] = {};
    if (!joined_) return;
  }
  PublishState(false);
}

void BrokerLink::SetAudioRight(bool on) {
  {
    std::lock_guard lock(mutex_);
    if (audio_right_ == on) return;
    audio_right_ = on;
    if (!joined_) return;
  }
  PublishState(false);
}

// Sends the broker only the difference between the old and new sets. Going from {ann camera, bob
// camera} to {bob camera, bob screen} unsubscribes ann's camera, subscribes bob's screen and
// leaves bob's camera alone. While the connection is lost the set is just stored, and Resumed
// subscribes to all of it.
void BrokerLink::SetViews(const std::set<ViewKey>& views) {
  std::lock_guard lock(mutex_);
  if (mosq_ && connected_) {
    for (const auto& v : views_)
      if (!views.count(v) && ViewName(v.second)) {
        const std::string topic = ViewTopic(v.first, v.second);
        mosquitto_unsubscribe_v5(mosq_, nullptr, topic.c_str(), nullptr);
      }
    for (const auto& v : views)
      if (!views_.count(v) && ViewName(v.second)) {
        const std::string topic = ViewTopic(v.first, v.second);
        mosquitto_subscribe_v5(mosq_, nullptr, topic.c_str(), 0, 0, nullptr);
      }
  }
  views_ = views;
}

void BrokerLink::SendFrame(const VideoFrame& frame) {
  const int src = frame.desc.src_type;
  const int w = frame.desc.width, h = frame.desc.height;
  // Only tightly packed 24-bit frames pass: 640x480 must come with exactly 921600 bytes.
  if (src < 1 || src > 3 || !frame.data || w <= 0 || h <= 0 ||
      frame.data_size != static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h) * 3)
    return;
  const int fps = src == VIDEO_SRC_TYPE_CAMERA ? settings_.camera_fps : 10;
  const ViewSpec spec{w, h, fps};
  if (!spec.Valid()) return;
  bool announce = false;
  {
    std::lock_guard lock(mutex_);
    if (!joined_ || !connected_ || !sending_[src]) return;
    const auto now = std::chrono::steady_clock::now();
    // The 5 ms allowance keeps a frame that arrives slightly early from being dropped. At 10 fps
    // the gap must be at least 95 ms, so a frame after 97 ms goes out and one after 90 ms does
    // not.
    if (now - last_sent_[src] < std::chrono::milliseconds(1000 / fps) - std::chrono::milliseconds(5)) return;
    last_sent_[src] = now;
    if (!(sent_views_[src] == spec)) {
      sent_views_[src] = spec;  // the receivers take only frames of the size announced
      announce = true;
    }
  }
  // The announcement is published ahead of the frame, because HandleFrame on the other side checks
  // the frame against it. It waits until the lock is released since PublishState takes mutex_
  // itself.
  if (announce) PublishState(false);
  // Encoding runs without the lock, so sound and state changes are not held up by it.
  std::vector<std::uint8_t> jpeg;
  if (!EncodeJpeg(frame.data, w, h, settings_.jpeg_quality, &jpeg)) return;
  char header[96];
  const int n = std::snprintf(header, sizeof header, "F %d %d %d %llu\n", src, w, h,
                              static_cast<unsigned long long>(frame.time_stamp_us));
  std::vector<std::uint8_t> payload(header, header + n);
  payload.insert(payload.end(), jpeg.begin(), jpeg.end());
  // The room may have been left or the connection lost during encoding, so the state is checked
  // again.
  std::lock_guard lock(mutex_);
  if (mosq_ && joined_ && connected_)
    mosquitto_publish_v5(mosq_, nullptr, ViewTopic(identifier_, src).c_str(), static_cast<int>(payload.size()),
                         payload.data(), 0, false, nullptr);
}

// Published at QoS 0: a lost block is not repeated. Block 7 captured at 1000 us starts with the
// text "A 7 1000" and a newline, and the Opus bytes follow directly.
void BrokerLink::SendAudio(const AudioPacket& packet) {
  char header[48];
  const int n = std::snprintf(header, sizeof header, "A %u %llu\n", packet.seq,
                              static_cast<unsigned long long>(packet.captured_us));
  std::vector<std::uint8_t> payload(header, header + n);
  payload.insert(payload.end(), packet.opus.begin(), packet.opus.end());
  std::lock_guard lock(mutex_);
  if (!mosq_ || !joined_ || !connected_) return;
  const std::string topic = room_topic_ + "/" + identifier_;
  mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 0, false,
                       nullptr);
}

// Sends the complete state each time, not a change, so receivers find the differences themselves.
// With `hello` set, each receiver answers with its own state. Callers must not hold mutex_, which
// is not recursive.
void BrokerLink::PublishState(bool hello) {
  std::lock_guard lock(mutex_);
  if (!mosq_ || !connected_) return;
  Presence p;
  p.video = sending_;
  p.views = sent_views_;
  p.audio = audio_right_;
  p.hello = hello;
  const std::string text = p.Format();
  const std::string topic = room_topic_ + "/" + identifier_;
  mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), 1, false, nullptr);
}

// Null once the room is being left or has been given up, which silences late callbacks. It takes
// mutex_, so callers fetch the pointer before they lock members_mutex_.
RoomLinkEvents* BrokerLink::Events() {
  std::lock_guard lock(mutex_);
  return leaving_ || given_up_ ? nullptr : events_;
}

// Several paths can end a join, such as a refused login followed by its disconnect; the first one
// decides and later ones do nothing.
void BrokerLink::ReportJoin(int result) {
  bool report;
  {
    std::lock_guard lock(mutex_);
    report = !reported_;
    reported_ = true;
    if (report) joined_ = result == AV_OK;
  }
  if (!report) return;
  // The hello goes out before the success is reported, so the members already present start
  // answering with their state.
  if (result == AV_OK) PublishState(true);
  if (auto* events = Events()) events->OnLinkJoined(result);
}

// ---- Connection -------------------------------------------------------------------------------

void BrokerLink::OnConnect(mosquitto* mosq, void* self, int rc, int, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  bool joined;
  {
    std::lock_guard lock(link->mutex_);
    joined = link->joined_;
  }
  if (rc != 0) {
    // Refused (bad signature, unknown identifier). A room being resumed keeps trying until its
    // bound; a first join fails at once.
    if (joined) return;
    SdkLog::Write("room: the broker refused the login (%d)", rc);
    // An explicit disconnect also ends the library's own reconnecting, which would otherwise
    // repeat the refused login.
    mosquitto_disconnect(mosq);
    link->ReportJoin(AV_ERR_FAILED);
    return;
  }
  if (joined) link->Resumed();
  else link->Connected();
}

// The join stays open here: OnSubscribe completes it when the answer carrying join_mid_ arrives.
void BrokerLink::Connected() {
  {
    std::lock_guard lock(mutex_);
    connected_ = true;
    // "+" matches exactly one level: veko/g/av~5/+ covers veko/g/av~5/ann but not
    // veko/g/av~5/ann/camera, so frames arrive only through the subscriptions made for views.
    const std::string filter = room_topic_ + "/+";
    if (mosquitto_subscribe_v5(mosq_, &join_mid_, filter.c_str(), 1, MQTT_SUB_OPT_NO_LOCAL, nullptr) ==
        MOSQ_ERR_SUCCESS)
      return;
    mosquitto_disconnect(mosq_);
  }
  ReportJoin(AV_ERR_FAILED);
}

// The broker came back: the session starts clean, so subscriptions and presence are made anew.
void BrokerLink::Resumed() {
  timer_.Cancel();
  {
    std::lock_guard lock(members_mutex_);
    // Everyone must prove their presence again. The hello below draws an answer from those still
    // there, HandlePresence confirms them, and the sweep removes the rest.
    for (auto& [id, member] : members_) member.confirmed = false;
  }
  {
    std::lock_guard lock(mutex_);
    // GiveUp may have won the race for the lock and be reporting the room lost, so a connection
    // that returns now is closed again.
    if (given_up_ || leaving_) {
      mosquitto_disconnect(mosq_);
      return;
    }
    connected_ = true;
    // Ends this outage, so a later loss gets the full retry time again.
    lost_ = false;
    const std::string filter = room_topic_ + "/+";
    mosquitto_subscribe_v5(mosq_, nullptr, filter.c_str(), 1, MQTT_SUB_OPT_NO_LOCAL, nullptr);
    for (const auto& v : views_) {
      if (!ViewName(v.second)) continue;
      const std::string topic = ViewTopic(v.first, v.second);
      mosquitto_subscribe_v5(mosq_, nullptr, topic.c_str(), 0, 0, nullptr);
    }
  }
  SdkLog::Write("room: the broker connection is back");
  PublishState(true);
  timer_.Arm(std::chrono::duration_cast<std::chrono::milliseconds>(kSweepAfterResume), [this] { SweepUnconfirmed(); });
}

void BrokerLink::SweepUnconfirmed() {
  RoomLinkEvents* events = Events();
  std::lock_guard lock(members_mutex_);
  for (auto it = members_.begin(); it != members_.end();) {
    if (it->second.confirmed) {
      ++it;
      continue;
    }
    // Copied because erasing the entry destroys the key that the event still needs.
    const std::string gone = it->first;
    it = members_.erase(it);
    if (events) events->OnLinkMember(EVENT_ID_ENDPOINT_EXIT, gone);
  }
}

void BrokerLink::OnSubscribe(mosquitto*, void* self, int mid, int count, const int* qos, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  {
    std::lock_guard lock(link->mutex_);
    // Only the join's subscription counts; answers for view topics and for the subscription made
    // on resuming are ignored.
    if (mid != link->join_mid_ || link->reported_) return;
  }
  // MQTT 5 reason codes from 128 up are failures, lower ones the granted QoS: 1 is a grant, 135 a
  // refusal.
  const bool granted = count > 0 && qos[0] < 128;
  if (!granted) SdkLog::Write("room: the broker refused the room's topics");
  link->ReportJoin(granted ? AV_OK : AV_ERR_FAILED);
}

void BrokerLink::OnDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*) {
  static_cast<BrokerLink*>(self)->Lost(rc);
}

// Sorts a disconnect into three cases: one that was asked for is ignored, one before the topics
// were granted fails the join, and one in a joined room starts the outage clock.
void BrokerLink::Lost(int rc) {
  bool first_loss, failed_join;
  int resume_ms = settings_.room_resume_ms;
  {
    std::lock_guard lock(mutex_);
    connected_ = false;
    if (leaving_ || given_up_) return;
    failed_join = !joined_ && !reported_;
    first_loss = joined_ && !lost_;
    if (joined_) lost_ = true;
  }
  if (failed_join) {
    // Lost before the room's topics were granted: the join fails, nothing is retried.
    {
      std::lock_guard lock(mutex_);
      if (mosq_) mosquitto_disconnect(mosq_);
    }
    ReportJoin(AV_ERR_FAILED);
    return;
  }
  // Losing the connection again before Resumed ran does not re-arm the timer, so the bound counts
  // from the first loss.
  if (!first_loss) return;
  SdkLog::Write("room: the broker connection is lost (%d); retrying for %d ms", rc, resume_ms);
  timer_.Arm(std::chrono::milliseconds(resume_ms), [this, rc] { GiveUp(rc); });
}

// Runs from the timer when the retry time is over. If Resumed got the lock first, lost_ is false
// and the room lives on.
void BrokerLink::GiveUp(int rc) {
  RoomLinkEvents* events;
  {
    std::lock_guard lock(mutex_);
    if (!lost_ || leaving_ || given_up_) return;
    // Read directly before given_up_ is set, because Events() returns null from then on and the
    // loss would go unreported.
    events = events_;
    given_up_ = true;
    if (mosq_) mosquitto_disconnect(mosq_);  // no more retries
  }
  SdkLog::Write("room: the broker stayed away; the room is lost");
  if (events) events->OnLinkLost(rc, "broker connection lost");
}

// ---- Receiving --------------------------------------------------------------------------------

void BrokerLink::OnMessage(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*) {
  auto* link = static_cast<BrokerLink*>(self);
  // Empty payloads stop here, which lets HandleMemberMessage read the first byte without a check.
  if (!msg || !msg->topic || msg->payloadlen <= 0) return;
  const std::string topic = msg->topic;
  std::string prefix, own;
  {
    std::lock_guard lock(link->mutex_);
    prefix = link->room_topic_ + "/";
    own = link->identifier_;
  }
  if (topic.compare(0, prefix.size(), prefix) != 0) return;
  const std::string rest = topic.substr(prefix.size());
  const auto slash = rest.find('/');
  // For veko/g/av~5/ann/camera the rest is "ann/camera" and the sender "ann". Without a slash,
  // substr with npos takes the whole rest, and the message is a member message.
  const std::string sender = rest.substr(0, slash);
  // The no-local option works per connection and is not set on view topics, so messages under the
  // own identifier can still arrive and are dropped here.
  if (sender.empty() || sender == own) return;
  const auto* data = static_cast<const std::uint8_t*>(msg->payload);
  const auto size = static_cast<std::size_t>(msg->payloadlen);
  if (slash == std::string::npos) {
    link->HandleMemberMessage(sender, data, size);
    return;
  }
  // Counted before any check, so refused frames are included in the bytes received.
  link->stats_->frame_bytes_received += size;
  if (const int src = ViewSource(rest.substr(slash + 1))) link->HandleFrame(sender, src, data, size);
}

void BrokerLink::HandleMemberMessage(const std::string& sender, const std::uint8_t* data, std::size_t size) {
  switch (data[0]) {
    case 'S':
      stats_->control_bytes_received += size;
      HandlePresence(sender, data, size);
      break;
    case 'B': {
      stats_->control_bytes_received += size;
      RoomLinkEvents* events = Events();
      std::lock_guard lock(members_mutex_);
      // erase returns 0 for a sender not in the table, so a repeated goodbye raises no second exit
      // event.
      if (members_.erase(sender) && events) events->OnLinkMember(EVENT_ID_ENDPOINT_EXIT, sender);
      break;
    }
    case 'A': HandleAudio(sender, data, size); break;
    default: stats_->control_bytes_received += size; break;
  }
}

// Reports only what changed since the sender's last presence. A newcomer is compared with a
// default Presence and raises the enter event first, then its audio right, then its video states.
// The handlers run under members_mutex_, so they must not call back into anything that takes it,
// such as Join.
void BrokerLink::HandlePresence(const std::string& sender, const std::uint8_t* data, std::size_t size) {
  const auto presence = Presence::Parse(data, size);
  RoomLinkEvents* events = Events();
  if (!presence || !events) return;
  {
    std::lock_guard lock(members_mutex_);
    auto it = members_.find(sender);
    const bool known = it != members_.end();
    // Copied before the assignment below overwrites the stored state it is compared with.
    const Presence before = known ? it->second.presence : Presence{};
    Member& member = members_[sender];
    member.presence = *presence;
    member.confirmed = true;
    if (!known) events->OnLinkMember(EVENT_ID_ENDPOINT_ENTER, sender);
    if (!known || before.audio != presence->audio) events->OnLinkAudioRight(sender, presence->audio);
    for (int src = 1; src <= 3; ++src)
      if (presence->video[src] != before.video[src]) events->OnLinkMember(StateEvent(src, presence->video[src]), sender);
  }
  // The answer goes out with hello off, otherwise two members would keep answering each other.
  if (presence->hello) PublishState(false);
}

void BrokerLink::HandleAudio(const std::string& sender, const std::uint8_t* data, std::size_t size) {
  // The first newline ends the text header, and the Opus bytes after it may contain more of them.
  // The longest header SendAudio writes is 34 bytes, well within the 48 searched.
  const auto* nl = static_cast<const std::uint8_t*>(std::memchr(data, '\n', std::min<std::size_t>(size, 48)));
  unsigned seq = 0;
  unsigned long long captured = 0;
  // The payload has no terminating zero, so the header is copied into a string before sscanf reads
  // it.
  if (!nl || std::sscanf(std::string(reinterpret_cast<const char*>(data), nl - data).c_str(), "A %u %llu", &seq,
                         &captured) != 2) {
    ++stats_->audio_refused_malformed;
    audio_log_.Count(sender);
    return;
  }
  const std::size_t offset = static_cast<std::size_t>(nl - data) + 1;
  if (auto* events = Events()) events->OnLinkAudio(sender, seq, captured, nl + 1, size - offset);
}

// Checks run from cheap to costly: header, agreement with the topic, the sender's announcement,
// the rate, and only then the JPEG decoding. A frame failing any of them is counted as refused and
// raises no event.
void BrokerLink::HandleFrame(const std::string& sender, int view_src, const std::uint8_t* data, std::size_t size) {
  RoomLinkEvents* events = Events();
  if (!events) return;
  const auto* nl = static_cast<const std::uint8_t*>(std::memchr(data, '\n', std::min<std::size_t>(size, 96)));
  int src = 0, w = 0, h = 0;
  unsigned long long ts = 0;
  const bool parsed = nl && std::sscanf(std::string(reinterpret_cast<const char*>(data), nl - data).c_str(),
                                        "F %d %d %d %llu", &src, &w, &h, &ts) == 4;
  bool admitted = false;
  // view_src is 1 to 3, so requiring equality also keeps the source number from the payload within
  // the arrays indexed below.
  if (parsed && src == view_src) {
    std::lock_guard lock(members_mutex_);
    auto it = members_.find(sender);
    // Only what the member announced: its size, at its rate, before any decoding.
    if (it != members_.end() && it->second.presence.video[src])
      admitted = it->second.gates[src].Admit(it->second.presence.views[src], w, h, std::chrono::steady_clock::now());
  }
  std::vector<std::uint8_t> bgr;
  // Decoding happens after members_mutex_ is released, so it does not block the timer's sweep.
  if (admitted) {
    const std::size_t offset = static_cast<std::size_t>(nl - data) + 1;
    admitted = DecodeJpeg(nl + 1, size - offset, w, h, &bgr);
  }
  if (!admitted) {
    ++stats_->frames_refused;
    frame_log_.Count(sender + " " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  ++stats_->frames_received;
  VideoFrame frame;
  frame.desc.color_format = COLOR_FORMAT_RGB24;
  frame.desc.width = w;
  frame.desc.height = h;
  frame.desc.src_type = src;
  frame.identifier = sender;
  // Points into the local buffer, which is freed on return; a handler that needs the picture later
  // has to copy it.
  frame.data = bgr.data();
  frame.data_size = static_cast<std::uint32_t>(bgr.size());
  frame.time_stamp_us = ts;
  events->OnLinkFrame(frame);
}

}  // namespace av::detail
