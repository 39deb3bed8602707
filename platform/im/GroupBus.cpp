#include "platform/im/GroupBus.h"

#include "platform/im/ImTransportEvents.h"
#include "platform/im/TIMTypes.h"

namespace veko::im {

void GroupBus::FailNextLogin(const std::string& identifier, int code) {
  std::lock_guard lock(mutex_);
  fail_login_[identifier] = code;
}

void GroupBus::FailNextSend(const std::string& identifier, int code) {
  std::lock_guard lock(mutex_);
  fail_send_[identifier] = code;
}

void GroupBus::RequireSignature(const std::string& identifier, const std::string& signature) {
  std::lock_guard lock(mutex_);
  signatures_[identifier] = signature;
}

void GroupBus::SetPacketFilter(const std::string& identifier, PacketFilter filter) {
  std::lock_guard lock(mutex_);
  if (filter) {
    filters_[identifier] = std::move(filter);
  } else {
    filters_.erase(identifier);
  }
}

void GroupBus::Attach(const std::shared_ptr<Endpoint>& endpoint) {
  std::lock_guard lock(mutex_);
  endpoints_.push_back(endpoint);
}

std::vector<std::shared_ptr<GroupBus::Endpoint>> GroupBus::LiveLocked() {
  std::vector<std::shared_ptr<Endpoint>> live;
  for (auto it = endpoints_.begin(); it != endpoints_.end();) {
    if (auto ep = it->lock()) {
      live.push_back(std::move(ep));
      ++it;
    } else {
      it = endpoints_.erase(it);
    }
  }
  return live;
}

std::shared_ptr<GroupBus::Endpoint> GroupBus::FindLocked(const std::string& identifier) {
  for (auto& ep : LiveLocked()) {
    std::lock_guard lock(ep->mutex);
    if (ep->logged_in && ep->identifier == identifier) return ep;
  }
  return nullptr;
}

void GroupBus::Login(const std::shared_ptr<Endpoint>& endpoint, const std::string& signature) {
  int code = TIM_SUCC;
  std::shared_ptr<Endpoint> previous;
  {
    std::lock_guard lock(mutex_);
    if (auto it = fail_login_.find(endpoint->identifier); it != fail_login_.end()) {
      code = it->second;
      fail_login_.erase(it);
    } else if (auto sig = signatures_.find(endpoint->identifier); sig != signatures_.end() && sig->second != signature) {
      code = TIM_ERR_AUTH;
    }
    if (code == TIM_SUCC) previous = FindLocked(endpoint->identifier);
  }
  if (previous && previous != endpoint) {
    std::lock_guard lock(previous->mutex);
    previous->logged_in = false;
    if (previous->events) previous->events->OnKicked();
  }
  std::lock_guard lock(endpoint->mutex);
  endpoint->logged_in = code == TIM_SUCC;
  endpoint->link_up = true;
  if (endpoint->events) endpoint->events->OnLoginResult(code, code == TIM_SUCC ? "" : "login refused");
}

void GroupBus::Logout(const std::shared_ptr<Endpoint>& endpoint) {
  std::lock_guard lock(endpoint->mutex);
  endpoint->logged_in = false;
  endpoint->held_in.clear();
  endpoint->held_out.clear();
  if (endpoint->events) endpoint->events->OnStopped();
}

void GroupBus::Deliver(const std::shared_ptr<Endpoint>& to, const std::string& group, const std::string& sender,
                       const std::string& payload) {
  std::lock_guard lock(to->mutex);
  if (!to->logged_in || !to->events || !to->groups.count(group)) return;
  if (to->link_up) {
    to->events->OnPacket(group, sender, payload);
  } else {
    to->held_in.push_back({group, sender, payload});
  }
}

void GroupBus::Publish(const std::shared_ptr<Endpoint>& endpoint, std::uint64_t token, const std::string& group,
                       const std::string& payload) {
  std::lock_guard send_lock(endpoint->send_mutex);
  std::string identifier;
  {
    std::lock_guard lock(endpoint->mutex);
    if (!endpoint->logged_in) return;
    if (!endpoint->link_up) {
      endpoint->held_out.push_back({token, group, payload});
      return;
    }
    identifier = endpoint->identifier;
  }
  PublishNow(endpoint, identifier, token, group, payload);
}

void GroupBus::PublishNow(const std::shared_ptr<Endpoint>& from, const std::string& identifier, std::uint64_t token,
                          const std::string& group, const std::string& payload) {
  int code = TIM_SUCC;
  std::vector<std::shared_ptr<Endpoint>> receivers;
  std::vector<std::string> delivered{payload};
  {
    std::lock_guard lock(mutex_);
    // Token 0: the layer's own control packets, which are no sends of the caller's.
    if (auto it = fail_send_.find(identifier); token != 0 && it != fail_send_.end()) {
      code = it->second;
      fail_send_.erase(it);
      delivered.clear();
    } else {
      receivers = LiveLocked();
      if (auto f = filters_.find(identifier); f != filters_.end()) delivered = f->second(payload);
    }
  }
  for (const auto& p : delivered) {
    for (const auto& to : receivers) Deliver(to, group, identifier, p);
  }
  std::lock_guard lock(from->mutex);
  if (from->events) from->events->OnPublished(token, code);
}

void GroupBus::DropLink(const std::string& identifier) {
  std::shared_ptr<Endpoint> ep;
  {
    std::lock_guard lock(mutex_);
    ep = FindLocked(identifier);
  }
  if (!ep) return;
  std::lock_guard lock(ep->mutex);
  if (!ep->link_up) return;
  ep->link_up = false;
  if (ep->events) ep->events->OnLinkLost();
}

void GroupBus::RestoreLink(const std::string& identifier) {
  std::shared_ptr<Endpoint> ep;
  {
    std::lock_guard lock(mutex_);
    ep = FindLocked(identifier);
  }
  if (!ep) return;
  std::lock_guard send_lock(ep->send_mutex);
  std::vector<Endpoint::Outgoing> out;
  {
    std::lock_guard lock(ep->mutex);
    if (ep->link_up) return;
    ep->link_up = true;
    if (ep->events) {
      ep->events->OnLinkBack();
      for (const auto& in : ep->held_in) ep->events->OnPacket(in.group, in.sender, in.payload);
    }
    ep->held_in.clear();
    out.swap(ep->held_out);
  }
  for (const auto& o : out) PublishNow(ep, identifier, o.token, o.group, o.payload);
}

}  // namespace veko::im
