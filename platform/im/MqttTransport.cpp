#include "platform/im/MqttTransport.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

#include "platform/im/ImNames.h"
#include "platform/im/ImTransportEvents.h"
#include "platform/im/TIMTypes.h"

namespace veko::im {
namespace {

constexpr int kKeepAliveSeconds = 10;
constexpr std::uint32_t kSessionExpirySeconds = 600;
constexpr auto kLoginTimeout = std::chrono::seconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(2);
constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLastRetry = std::chrono::milliseconds(2000);
const std::string kTopicPrefix = "veko/g/";
const std::string kSessionPrefix = "veko/s/";

void InitLibraryOnce() {
  static const int rc = mosquitto_lib_init();
  (void)rc;
}

using Clock = std::chrono::steady_clock;

}  // namespace

MqttTransport::MqttTransport(std::string host, int port) : host_(std::move(host)), port_(port) {
  InitLibraryOnce();
  wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

MqttTransport::~MqttTransport() {
  {
    std::lock_guard lock(mutex_);
    quiet_ = true;
    stop_requested_ = true;
  }
  Wake();
  JoinThread();
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

std::string MqttTransport::GroupTopic(const std::string& group, const std::string& sender) {
  return kTopicPrefix + EncodeTopicLevel(group) + "/" + sender;
}

bool MqttTransport::ParseTopic(const std::string& topic, std::string* group, std::string* sender) {
  if (topic.compare(0, kTopicPrefix.size(), kTopicPrefix) != 0) return false;
  const auto slash = topic.find('/', kTopicPrefix.size());
  if (slash == std::string::npos || slash == kTopicPrefix.size()) return false;
  if (topic.find('/', slash + 1) != std::string::npos || slash + 1 == topic.size()) return false;
  *sender = topic.substr(slash + 1);
  return DecodeTopicLevel(std::string_view(topic).substr(kTopicPrefix.size(), slash - kTopicPrefix.size()), group);
}

void MqttTransport::Wake() {
  if (wake_fd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake_fd_, &one, sizeof one);
}

void MqttTransport::JoinThread() {
  if (thread_.joinable()) thread_.join();
}

ImTransportEvents* MqttTransport::Events() {
  std::lock_guard lock(mutex_);
  return quiet_ ? nullptr : events_;
}

void MqttTransport::Start(const ImCredentials& credentials, ImTransportEvents* events) {
  JoinThread();
  {
    std::lock_guard lock(mutex_);
    events_ = events;
    credentials_ = credentials;
    stop_requested_ = false;
    unsent_.clear();
  }
  inflight_.clear();
  token_of_mid_.clear();
  link_ = Link::Down;
  ever_up_ = false;
  claim_pending_ = false;
  claim_publish_ = false;
  reported_down_ = false;
  finished_ = false;
  kicked_ = false;
  thread_ = std::thread([this] { Run(); });
}

void MqttTransport::Join(const std::string& group) {
  {
    std::lock_guard lock(mutex_);
    if (!groups_.insert(group).second) return;
    unsubscribed_.insert(group);
  }
  Wake();
}

void MqttTransport::Publish(std::uint64_t token, const std::string& group, const std::string& payload) {
  {
    std::lock_guard lock(mutex_);
    unsent_.push_back({token, GroupTopic(group, credentials_.identifier), payload});
  }
  Wake();
}

void MqttTransport::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_requested_ = true;
  }
  Wake();
}

void MqttTransport::OnConnectCb(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  if (rc != 0) {
    // Refused: wrong identifier or signature. Before the first login it ends the attempt; later
    // it is retried like any other link loss.
    if (!t->ever_up_) {
      t->finished_ = true;
      if (auto* ev = t->Events()) ev->OnLoginResult(TIM_ERR_AUTH, "the server refused identifier or signature");
    } else {
      t->LinkDown(rc);
    }
    return;
  }
  t->link_ = Link::Up;
  {
    // Resend whatever the server has not acknowledged, ahead of newer sends.
    std::lock_guard lock(t->mutex_);
    t->unsubscribed_ = t->groups_;
    for (auto it = t->inflight_.rbegin(); it != t->inflight_.rend(); ++it) t->unsent_.push_front(std::move(it->second));
  }
  t->inflight_.clear();
  t->token_of_mid_.clear();
  const bool first = !t->ever_up_;
  t->ever_up_ = true;
  // Published from the loop, not inside libmosquitto's callback.
  t->claim_pending_ = true;
  t->claim_publish_ = t->claim_publish_ || first;
  if (auto* ev = t->Events()) {
    if (first) {
      ev->OnLoginResult(TIM_SUCC, {});
    } else if (t->reported_down_) {
      ev->OnLinkBack();
    }
  }
  t->reported_down_ = false;
}

void MqttTransport::ClaimSession() {
  // The retained claim names the newest login of this identifier. Publishing before
  // subscribing means a new login sees its own claim, and any older session sees the newer one
  // (now, or when it comes back after a link loss) and stands down.
  const std::string topic = kSessionPrefix + credentials_.identifier;
  if (claim_publish_) {
    claim_publish_ = false;
    mosquitto_publish_v5(mosq_, nullptr, topic.c_str(), static_cast<int>(session_nonce_.size()), session_nonce_.data(),
                         1, true, nullptr);
  }
  mosquitto_subscribe_v5(mosq_, nullptr, topic.c_str(), 1, 0, nullptr);
  claim_pending_ = false;
}

void MqttTransport::OnDisconnectCb(mosquitto*, void* self, int rc, const mosquitto_property*) {
  static_cast<MqttTransport*>(self)->LinkDown(rc);
}

void MqttTransport::LinkDown(int reason) {
  if (link_ == Link::Down) return;
  link_ = Link::Down;
  bool stopping = false;
  {
    std::lock_guard lock(mutex_);
    stopping = stop_requested_;
  }
  if (stopping || finished_) return;
  ImTransportEvents* ev = Events();
  if (reason == MQTT_RC_SESSION_TAKEN_OVER) {
    // Reconnecting would take the session back from the newer login.
    finished_ = true;
    kicked_ = true;
    if (ev) ev->OnKicked();
    return;
  }
  if (!ever_up_) {
    finished_ = true;
    if (ev) ev->OnLoginResult(TIM_ERR_NETWORK, "the server closed the link during login");
    return;
  }
  if (!reported_down_) {
    reported_down_ = true;
    if (ev) ev->OnLinkLost();
  }
}

void MqttTransport::OnPublishCb(mosquitto*, void* self, int mid, int reason, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  const auto it = t->token_of_mid_.find(mid);
  if (it == t->token_of_mid_.end()) return;  // the session claim, or a resend of an old connection
  const std::uint64_t token = it->second;
  t->token_of_mid_.erase(it);
  t->inflight_.erase(token);
  if (auto* ev = t->Events()) ev->OnPublished(token, reason < 0x80 ? TIM_SUCC : TIM_ERR_DENIED);
}

void MqttTransport::OnMessageCb(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  if (!msg->topic) return;
  const std::string payload(static_cast<const char*>(msg->payload), static_cast<std::size_t>(msg->payloadlen));
  if (msg->topic == kSessionPrefix + t->credentials_.identifier) {
    if (payload.empty() || payload == t->session_nonce_ || t->finished_) return;
    t->finished_ = true;
    t->kicked_ = true;
    if (auto* ev = t->Events()) ev->OnKicked();
    return;
  }
  std::string group, sender;
  if (!ParseTopic(msg->topic, &group, &sender)) return;
  if (auto* ev = t->Events()) ev->OnPacket(group, sender, payload);
}

void MqttTransport::PumpCommands(mosquitto* mosq) {
  std::set<std::string> subscribe;
  std::deque<Outgoing> unsent;
  {
    std::lock_guard lock(mutex_);
    subscribe.swap(unsubscribed_);
    unsent.swap(unsent_);
  }
  for (const auto& group : subscribe) {
    const std::string topic = kTopicPrefix + EncodeTopicLevel(group) + "/+";
    if (mosquitto_subscribe_v5(mosq, nullptr, topic.c_str(), 1, 0, nullptr) != MOSQ_ERR_SUCCESS) {
      std::lock_guard lock(mutex_);
      unsubscribed_.insert(group);
    }
  }
  while (!unsent.empty()) {
    Outgoing& o = unsent.front();
    int mid = 0;
    if (link_ != Link::Up ||
        mosquitto_publish_v5(mosq, &mid, o.topic.c_str(), static_cast<int>(o.payload.size()), o.payload.data(), 1,
                             false, nullptr) != MOSQ_ERR_SUCCESS) {
      break;
    }
    token_of_mid_[mid] = o.token;
    inflight_.emplace(o.token, std::move(o));
    unsent.pop_front();
  }
  if (unsent.empty()) return;
  // The link went: the rest goes after the reconnect, still ahead of anything sent meanwhile.
  std::lock_guard lock(mutex_);
  for (auto it = unsent.rbegin(); it != unsent.rend(); ++it) unsent_.push_front(std::move(*it));
}

void MqttTransport::Run() {
  ImCredentials credentials;
  {
    std::lock_guard lock(mutex_);
    credentials = credentials_;
  }
  // The client id carries a nonce: two logins of one identifier are two broker sessions, and the
  // retained session claim (ClaimSession) decides which one stays.
  {
    std::random_device rd;
    char nonce[40];
    std::snprintf(nonce, sizeof nonce, "%08x%08x%08x", rd(), rd(), rd());
    session_nonce_ = nonce;
  }
  const std::string client_id = credentials.identifier + "~" + session_nonce_;
  mosquitto* mosq = mosquitto_new(client_id.c_str(), false, this);
  mosq_ = mosq;
  if (!mosq) {
    if (auto* ev = Events()) ev->OnLoginResult(TIM_ERR_FAILED, "cannot create the MQTT client");
    return;
  }
  mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);  // small messages: no Nagle delay
  mosquitto_username_pw_set(mosq, credentials.identifier.c_str(), credentials.signature.c_str());
  mosquitto_connect_v5_callback_set(mosq, &OnConnectCb);
  mosquitto_disconnect_v5_callback_set(mosq, &OnDisconnectCb);
  mosquitto_publish_v5_callback_set(mosq, &OnPublishCb);
  mosquitto_message_v5_callback_set(mosq, &OnMessageCb);

  mosquitto_property* props = nullptr;
  mosquitto_property_add_int32(&props, MQTT_PROP_SESSION_EXPIRY_INTERVAL, kSessionExpirySeconds);
  const int rc = mosquitto_connect_bind_v5(mosq, host_.c_str(), port_, kKeepAliveSeconds, nullptr, props);
  mosquitto_property_free_all(&props);
  if (rc != MOSQ_ERR_SUCCESS) {
    mosquitto_destroy(mosq);
    if (auto* ev = Events()) ev->OnLoginResult(TIM_ERR_NETWORK, "the server cannot be reached");
    return;
  }
  link_ = Link::Connecting;
  const auto started = Clock::now();
  auto retry_delay = kFirstRetry;
  auto next_retry = Clock::now();
  auto last_misc = Clock::now();
  std::optional<Clock::time_point> stop_deadline;

  while (!finished_) {
    bool stop = false;
    {
      std::lock_guard lock(mutex_);
      stop = stop_requested_;
    }
    if (stop && !stop_deadline) {
      stop_deadline = Clock::now() + kStopTimeout;
      if (link_ == Link::Up) {
        // Expiry 0: the broker forgets the session instead of queueing for it.
        mosquitto_property* bye = nullptr;
        mosquitto_property_add_int32(&bye, MQTT_PROP_SESSION_EXPIRY_INTERVAL, 0);
        mosquitto_disconnect_v5(mosq, MQTT_RC_NORMAL_DISCONNECTION, bye);
        mosquitto_property_free_all(&bye);
      } else {
        break;
      }
    }
    if (stop_deadline && (link_ == Link::Down || Clock::now() > *stop_deadline)) break;

    if (link_ == Link::Up && !stop) {
      if (claim_pending_) ClaimSession();
      PumpCommands(mosq);
    }
    if (!ever_up_ && Clock::now() - started > kLoginTimeout) {
      finished_ = true;
      if (auto* ev = Events()) ev->OnLoginResult(TIM_ERR_NETWORK, "no answer from the server");
      break;
    }

    const int sock = mosquitto_socket(mosq);
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {sock, 0, 0}};
    int count = 1;
    if (link_ != Link::Down && sock >= 0) {
      fds[1].events = static_cast<short>(POLLIN | (mosquitto_want_write(mosq) ? POLLOUT : 0));
      count = 2;
    }
    int timeout_ms = 200;
    if (link_ == Link::Down) {
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_retry - Clock::now()).count();
      timeout_ms = static_cast<int>(std::max<long long>(0, std::min<long long>(wait, 200)));
    }
    ::poll(fds, static_cast<nfds_t>(count), timeout_ms);
    if (fds[0].revents & POLLIN) {
      std::uint64_t value = 0;
      [[maybe_unused]] const ssize_t n = ::read(wake_fd_, &value, sizeof value);
    }

    if (link_ != Link::Down) {
      int io = MOSQ_ERR_SUCCESS;
      if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) io = mosquitto_loop_read(mosq, 1);
      if (io == MOSQ_ERR_SUCCESS && link_ != Link::Down && mosquitto_want_write(mosq)) {
        io = mosquitto_loop_write(mosq, 1);
      }
      if (Clock::now() - last_misc > std::chrono::milliseconds(500)) {
        last_misc = Clock::now();
        if (io == MOSQ_ERR_SUCCESS && link_ != Link::Down) io = mosquitto_loop_misc(mosq);
      }
      if (io != MOSQ_ERR_SUCCESS) LinkDown(io);
      if (link_ == Link::Up) {
        retry_delay = kFirstRetry;
      } else if (link_ == Link::Down) {
        // Lost, or refused on reconnect: wait before the next try, longer each time.
        next_retry = Clock::now() + retry_delay;
        retry_delay = std::min<std::chrono::milliseconds>(retry_delay * 2, kLastRetry);
      }
    } else if (!stop && Clock::now() >= next_retry) {
      if (mosquitto_reconnect(mosq) == MOSQ_ERR_SUCCESS) {
        link_ = Link::Connecting;
      } else {
        next_retry = Clock::now() + retry_delay;
        retry_delay = std::min<std::chrono::milliseconds>(retry_delay * 2, kLastRetry);
      }
    }
  }

  if (kicked_ && link_ == Link::Up) {
    // Stand down for good: the broker may forget this session.
    mosquitto_property* bye = nullptr;
    mosquitto_property_add_int32(&bye, MQTT_PROP_SESSION_EXPIRY_INTERVAL, 0);
    mosquitto_disconnect_v5(mosq, MQTT_RC_NORMAL_DISCONNECTION, bye);
    mosquitto_property_free_all(&bye);
    mosquitto_loop_write(mosq, 1);
  }
  mosquitto_destroy(mosq);
  mosq_ = nullptr;
  if (stop_deadline) {
    if (auto* ev = Events()) ev->OnStopped();
  }
}

}  // namespace veko::im
