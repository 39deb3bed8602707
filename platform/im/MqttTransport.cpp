#include "platform/im/MqttTransport.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/im/ImNames.h"
#include "platform/im/ImTransportEvents.h"
#include "platform/im/TIMTypes.h"
#include "platform/win32/ExceptionFilter.h"

namespace veko::im {
namespace {

constexpr std::uint32_t kSessionExpirySeconds = 600;
constexpr auto kLoginTimeout = std::chrono::seconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(2);
constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLastRetry = std::chrono::milliseconds(2000);
// Packets read in one turn before the loop looks at its other work.
constexpr int kReadsPerTurn = 64;
const std::string kTopicPrefix = "veko/g/";
const std::string kSessionPrefix = "veko/s/";

void InitLibraryOnce() {
  static const int rc = mosquitto_lib_init();
  (void)rc;
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

}  // namespace

MqttTransport::MqttTransport(std::string host, int port, int keep_alive_seconds)
    : host_(std::move(host)), port_(port), keep_alive_seconds_(std::max(5, keep_alive_seconds)) {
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

ImTransportEvents* MqttTransport::EventsLocked() const { return quiet_ ? nullptr : events_; }

void MqttTransport::Start(const ImCredentials& credentials, ImTransportEvents* events) {
  JoinThread();
  {
    std::lock_guard lock(mutex_);
    events_ = events;
    credentials_ = credentials;
    stop_requested_ = false;
    unsent_.clear();
    inflight_.clear();
    token_of_mid_.clear();
    link_ = Link::Down;
    ever_up_ = false;
    claim_publish_ = true;
    connected_ = false;
    reported_down_ = false;
    finished_ = false;
    kicked_ = false;
  }
  thread_ = std::thread([this] { Run(); });
}

void MqttTransport::Join(const std::string& group) {
  std::lock_guard lock(mutex_);
  if (!groups_.insert(group).second) return;
  unsubscribed_.insert(group);
  // Subscribed here while the link is up, so that it goes out ahead of what the caller publishes
  // next (an answer to that could otherwise come before the subscription).
  if (link_ == Link::Up && !stop_requested_) {
    PumpCommandsLocked();
    if (!mosquitto_want_write(mosq_) && unsubscribed_.empty()) return;
  }
  Wake();
}

void MqttTransport::Publish(std::uint64_t token, const std::string& group, const std::string& payload) {
  std::lock_guard lock(mutex_);
  Outgoing o{token, GroupTopic(group, credentials_.identifier), payload};
  // Straight onto the socket unless older sends still wait for the link.
  if (link_ == Link::Up && unsent_.empty() && !stop_requested_ && SendNowLocked(o)) {
    if (mosquitto_want_write(mosq_)) Wake();  // the socket took part of it: the loop writes the rest
    return;
  }
  unsent_.push_back(std::move(o));
  Wake();
}

void MqttTransport::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_requested_ = true;
  }
  Wake();
}

bool MqttTransport::SendNowLocked(Outgoing& o) {
  int mid = 0;
  if (mosquitto_publish_v5(mosq_, &mid, o.topic.c_str(), static_cast<int>(o.payload.size()), o.payload.data(), 1,
                           false, nullptr) != MOSQ_ERR_SUCCESS) {
    return false;
  }
  token_of_mid_[mid] = o.token;
  inflight_.emplace(o.token, std::move(o));
  return true;
}

// ---- libmosquitto callbacks: on the network thread, inside a call made under mutex_ -------

void MqttTransport::OnConnectCb(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  std::lock_guard lock(t->mutex_);
  if (rc != 0) {
    // Refused: wrong identifier or signature. Before the first login it ends the attempt; later
    // it is retried like any other link loss.
    if (!t->ever_up_) {
      t->finished_ = true;
      if (auto* ev = t->EventsLocked()) ev->OnLoginResult(TIM_ERR_AUTH, "the server refused identifier or signature");
    } else {
      t->LinkDownLocked(rc);
    }
    return;
  }
  t->link_ = Link::Up;
  // Resend whatever the server has not acknowledged, ahead of newer sends.
  t->unsubscribed_ = t->groups_;
  for (auto it = t->inflight_.rbegin(); it != t->inflight_.rend(); ++it) t->unsent_.push_front(std::move(it->second));
  t->inflight_.clear();
  t->token_of_mid_.clear();
  const bool first = !t->ever_up_;
  t->ever_up_ = true;
  // The claim, the subscriptions and the resends go out right after this callback, before the
  // lock is given up: ahead of anything a caller publishes once it hears of the link. (Not from
  // inside libmosquitto's callback: that takes its locks in another order.)
  t->connected_ = true;
  if (auto* ev = t->EventsLocked()) {
    if (first) {
      ev->OnLoginResult(TIM_SUCC, {});
    } else if (t->reported_down_) {
      ev->OnLinkBack();
    }
  }
  t->reported_down_ = false;
}

void MqttTransport::OnDisconnectCb(mosquitto*, void* self, int rc, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  std::lock_guard lock(t->mutex_);
  t->LinkDownLocked(rc);
}

void MqttTransport::OnPublishCb(mosquitto*, void* self, int mid, int reason, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  std::lock_guard lock(t->mutex_);
  const auto it = t->token_of_mid_.find(mid);
  if (it == t->token_of_mid_.end()) return;  // the session claim, or a resend of an old connection
  const std::uint64_t token = it->second;
  t->token_of_mid_.erase(it);
  t->inflight_.erase(token);
  if (auto* ev = t->EventsLocked()) ev->OnPublished(token, reason < 0x80 ? TIM_SUCC : TIM_ERR_DENIED);
}

void MqttTransport::OnMessageCb(mosquitto*, void* self, const mosquitto_message* msg, const mosquitto_property*) {
  auto* t = static_cast<MqttTransport*>(self);
  if (!msg->topic) return;
  std::lock_guard lock(t->mutex_);
  const std::string payload(static_cast<const char*>(msg->payload), static_cast<std::size_t>(msg->payloadlen));
  if (msg->topic == kSessionPrefix + t->credentials_.identifier) {
    if (payload.empty() || payload == t->session_nonce_ || t->finished_) return;
    t->finished_ = true;
    t->kicked_ = true;
    if (auto* ev = t->EventsLocked()) ev->OnKicked();
    return;
  }
  std::string group, sender;
  if (!ParseTopic(msg->topic, &group, &sender)) return;
  if (auto* ev = t->EventsLocked()) ev->OnPacket(group, sender, payload);
}

// ---- with mutex_ held ------------------------------------------------------------------------

void MqttTransport::ClaimSessionLocked() {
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
}

void MqttTransport::LinkDownLocked(int reason) {
  if (link_ == Link::Down) return;
  link_ = Link::Down;
  if (stop_requested_ || finished_) return;
  ImTransportEvents* ev = EventsLocked();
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

void MqttTransport::PumpCommandsLocked() {
  std::set<std::string> subscribe;
  subscribe.swap(unsubscribed_);
  for (const auto& group : subscribe) {
    const std::string topic = kTopicPrefix + EncodeTopicLevel(group) + "/+";
    if (mosquitto_subscribe_v5(mosq_, nullptr, topic.c_str(), 1, 0, nullptr) != MOSQ_ERR_SUCCESS) {
      unsubscribed_.insert(group);
    }
  }
  while (!unsent_.empty() && link_ == Link::Up) {
    if (!SendNowLocked(unsent_.front())) break;  // the link went: the rest waits for the reconnect
    unsent_.pop_front();
  }
}

void MqttTransport::SayGoodbyeLocked() {
  // Expiry 0: the broker forgets the session instead of queueing for it.
  mosquitto_property* bye = nullptr;
  mosquitto_property_add_int32(&bye, MQTT_PROP_SESSION_EXPIRY_INTERVAL, 0);
  mosquitto_disconnect_v5(mosq_, MQTT_RC_NORMAL_DISCONNECTION, bye);
  mosquitto_property_free_all(&bye);
}

// ---- network thread --------------------------------------------------------------------------

mosquitto* MqttTransport::CreateClient() {
  ImCredentials credentials;
  {
    std::lock_guard lock(mutex_);
    credentials = credentials_;
  }
  // The client id carries a nonce: two logins of one identifier are two broker sessions, and the
  // retained session claim decides which one stays.
  std::random_device rd;
  char nonce[40];
  std::snprintf(nonce, sizeof nonce, "%08x%08x%08x", rd(), rd(), rd());
  const std::string client_id = credentials.identifier + "~" + nonce;
  mosquitto* mosq = mosquitto_new(client_id.c_str(), false, this);
  if (!mosq) {
    std::lock_guard lock(mutex_);
    if (auto* ev = EventsLocked()) ev->OnLoginResult(TIM_ERR_FAILED, "cannot create the MQTT client");
    return nullptr;
  }
  mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);  // small messages: no Nagle delay
  mosquitto_username_pw_set(mosq, credentials.identifier.c_str(), credentials.signature.c_str());
  mosquitto_connect_v5_callback_set(mosq, &OnConnectCb);
  mosquitto_disconnect_v5_callback_set(mosq, &OnDisconnectCb);
  mosquitto_publish_v5_callback_set(mosq, &OnPublishCb);
  mosquitto_message_v5_callback_set(mosq, &OnMessageCb);
  std::lock_guard lock(mutex_);
  session_nonce_ = nonce;
  mosq_ = mosq;
  return mosq;
}

bool MqttTransport::ConnectFirstTime(mosquitto* mosq) {
  // Nobody else touches the handle before the link is up: the blocking connect runs unlocked.
  mosquitto_property* props = nullptr;
  mosquitto_property_add_int32(&props, MQTT_PROP_SESSION_EXPIRY_INTERVAL, kSessionExpirySeconds);
  const int rc = mosquitto_connect_bind_v5(mosq, host_.c_str(), port_, keep_alive_seconds_, nullptr, props);
  mosquitto_property_free_all(&props);
  std::lock_guard lock(mutex_);
  if (rc != MOSQ_ERR_SUCCESS) {
    mosq_ = nullptr;
    mosquitto_destroy(mosq);
    if (auto* ev = EventsLocked()) ev->OnLoginResult(TIM_ERR_NETWORK, "the server cannot be reached");
    return false;
  }
  link_ = Link::Connecting;
  return true;
}

void MqttTransport::Run() {
  UseAlternateSignalStack();
  mosquitto* mosq = CreateClient();
  if (!mosq || !ConnectFirstTime(mosq)) {
    // A logout that came meanwhile still gets its answer.
    std::lock_guard lock(mutex_);
    if (stop_requested_) {
      if (auto* ev = EventsLocked()) ev->OnStopped();
    }
    return;
  }
  const auto now = Clock::now();
  Timers t{now, kFirstRetry, now, now, std::nullopt};
  while (Turn(t)) {
  }
  CloseSession();
}

bool MqttTransport::Turn(Timers& t) {
  pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {-1, 0, 0}};
  int timeout_ms = 0;
  bool stopping = false;
  {
    std::lock_guard lock(mutex_);
    if (finished_) return false;
    stopping = stop_requested_;
    const auto now = Clock::now();
    if (stopping && !t.stop_deadline) {
      t.stop_deadline = now + kStopTimeout;
      if (link_ != Link::Up) return false;
      SayGoodbyeLocked();
    }
    if (t.stop_deadline && (link_ == Link::Down || now > *t.stop_deadline)) return false;
    if (link_ == Link::Up && !stopping) PumpCommandsLocked();
    if (!ever_up_ && now - t.started > kLoginTimeout) {
      finished_ = true;
      if (auto* ev = EventsLocked()) ev->OnLoginResult(TIM_ERR_NETWORK, "no answer from the server");
      return false;
    }
    const int sock = mosquitto_socket(mosq_);
    if (link_ != Link::Down && sock >= 0) {
      fds[1].fd = sock;
      fds[1].events = static_cast<short>(POLLIN | (mosquitto_want_write(mosq_) ? POLLOUT : 0));
    }
    timeout_ms = PollTimeoutLocked(t, now);
  }
  ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
  if (fds[0].revents & POLLIN) {
    std::uint64_t value = 0;
    [[maybe_unused]] const ssize_t n = ::read(wake_fd_, &value, sizeof value);
  }
  {
    std::lock_guard lock(mutex_);
    if (link_ != Link::Down) {
      ServiceSocketLocked(fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)), t);
      return true;
    }
  }
  if (!stopping) ReconnectIfDue(t);
  return true;
}

int MqttTransport::PollTimeoutLocked(const Timers& t, Clock::time_point now) const {
  // Idle, the loop sleeps until the next keep-alive check; down, until the next retry.
  Clock::time_point wake = link_ == Link::Down ? t.next_retry : t.next_misc;
  if (!ever_up_) wake = std::min(wake, t.started + kLoginTimeout);
  if (t.stop_deadline) wake = std::min(wake, *t.stop_deadline);
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 60000));
}

void MqttTransport::ServiceSocketLocked(bool readable, Timers& t) {
  int io = MOSQ_ERR_SUCCESS;
  if (readable) {
    io = mosquitto_loop_read(mosq_, 1);
    // A burst: read on while packets wait, but come back to the rest of the loop now and then.
    for (int i = 1; i < kReadsPerTurn && io == MOSQ_ERR_SUCCESS && link_ != Link::Down && Readable(mosquitto_socket(mosq_));
         ++i) {
      io = mosquitto_loop_read(mosq_, 1);
    }
  }
  if (connected_ && link_ == Link::Up) {
    connected_ = false;
    ClaimSessionLocked();
    PumpCommandsLocked();
  }
  if (io == MOSQ_ERR_SUCCESS && link_ != Link::Down && mosquitto_want_write(mosq_)) io = mosquitto_loop_write(mosq_, 1);
  const auto now = Clock::now();
  if (now >= t.next_misc) {
    // libmosquitto pings after a keep-alive of silence and drops a link that does not answer.
    t.next_misc = now + std::chrono::milliseconds(keep_alive_seconds_ * 1000 / 4);
    if (io == MOSQ_ERR_SUCCESS && link_ != Link::Down) io = mosquitto_loop_misc(mosq_);
  }
  if (io != MOSQ_ERR_SUCCESS) LinkDownLocked(io);
  if (link_ == Link::Up) {
    t.retry_delay = kFirstRetry;
  } else if (link_ == Link::Down) {
    ScheduleRetryLocked(t);  // lost, or refused on reconnect
  }
}

void MqttTransport::ScheduleRetryLocked(Timers& t) {
  t.next_retry = Clock::now() + t.retry_delay;
  t.retry_delay = std::min<std::chrono::milliseconds>(t.retry_delay * 2, kLastRetry);
}

void MqttTransport::ReconnectIfDue(Timers& t) {
  mosquitto* mosq = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (Clock::now() < t.next_retry || link_ != Link::Down) return;
    link_ = Link::Connecting;
    mosq = mosq_;
  }
  // Blocking, unlocked: callers leave the handle alone while the link is not up.
  const int rc = mosquitto_reconnect(mosq);
  std::lock_guard lock(mutex_);
  if (rc == MOSQ_ERR_SUCCESS) {
    t.next_misc = Clock::now() + std::chrono::milliseconds(keep_alive_seconds_ * 1000 / 4);
    return;
  }
  link_ = Link::Down;
  ScheduleRetryLocked(t);
}

void MqttTransport::CloseSession() {
  std::lock_guard lock(mutex_);
  if (kicked_ && link_ == Link::Up) {
    // Stand down for good: the broker may forget this session.
    SayGoodbyeLocked();
    mosquitto_loop_write(mosq_, 1);
  }
  const bool stopped = stop_requested_;
  mosquitto_destroy(mosq_);
  mosq_ = nullptr;
  link_ = Link::Down;
  if (stopped && !finished_) {
    if (auto* ev = EventsLocked()) ev->OnStopped();
  }
}

}  // namespace veko::im
