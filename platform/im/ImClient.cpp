#include "platform/im/ImClient.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/im/ImNames.h"
#include "platform/im/MessageCodec.h"
#include "platform/im/TIMCallBack.h"
#include "platform/im/TIMConnCallBack.h"
#include "platform/im/TIMForceOfflineCallBack.h"
#include "platform/im/TIMImageElem.h"
#include "platform/im/TIMMessage.h"
#include "platform/im/TIMMessageCallBack.h"
#include "platform/win32/ExceptionFilter.h"

namespace veko::im {

ImClient::ImClient() : callbacks_(&UseAlternateSignalStack) {
  std::random_device rd;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x%08x", static_cast<unsigned>(rd()), static_cast<unsigned>(rd()));
  id_prefix_ = buf;
}

ImClient::~ImClient() {
  std::shared_ptr<ImTransport> transport;
  {
    std::lock_guard lock(mutex_);
    ++generation_;  // queued callbacks are not run any more
    transport = std::move(transport_);
  }
  transport.reset();
}

void ImClient::SetTransportFactory(TransportFactory factory) {
  std::lock_guard lock(mutex_);
  factory_ = std::move(factory);
}

void ImClient::SetPictureFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  pictures_.SetFolder(folder);
}

std::string ImClient::PictureFolder() const {
  std::lock_guard lock(mutex_);
  return pictures_.Folder();
}

void ImClient::SetLogPath(const std::string& path) {
  std::lock_guard lock(mutex_);
  log_path_ = path;
}

int ImClient::Init() {
  TransportFactory factory;
  {
    std::lock_guard lock(mutex_);
    if (initialised_) return TIM_SUCC;
    factory = factory_;
  }
  // Built outside the lock: a transport may take locks that its events later hold.
  std::shared_ptr<ImTransport> transport = factory ? factory() : nullptr;
  if (!transport) return TIM_ERR_NOT_INITIALISED;
  std::lock_guard lock(mutex_);
  if (initialised_) return TIM_SUCC;
  transport_ = std::move(transport);
  initialised_ = true;
  state_ = State::LoggedOut;
  return TIM_SUCC;
}

int ImClient::Uninit() {
  std::shared_ptr<ImTransport> transport;
  {
    std::lock_guard lock(mutex_);
    if (!initialised_) return TIM_SUCC;
    ++generation_;
    initialised_ = false;
    state_ = State::LoggedOut;
    link_down_ = false;
    pending_sends_.clear();
    login_cbs_.clear();
    logout_cbs_.clear();
    groups_.clear();
    seen_.Clear();
    transport = std::move(transport_);
  }
  // Outside the lock: the transport's threads may be waiting for it in an event.
  transport.reset();
  return TIM_SUCC;
}

void ImClient::SetMessageCallBack(TIMMessageCallBack* cb) {
  std::lock_guard lock(mutex_);
  message_cb_ = cb;
}

void ImClient::SetConnCallBack(TIMConnCallBack* cb) {
  std::lock_guard lock(mutex_);
  conn_cb_ = cb;
}

void ImClient::SetForceOfflineCallback(TIMForceOfflineCallBack* cb) {
  std::lock_guard lock(mutex_);
  offline_cb_ = cb;
}

void ImClient::Post(std::function<void()> fn) {
  const std::uint64_t generation = generation_;
  callbacks_.Post([this, generation, fn = std::move(fn)] {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    fn();
  });
}

void ImClient::PostResult(TIMCallBack* cb, int code, const std::string& desc) {
  if (!cb) return;
  Post([cb, code, desc] {
    if (code == TIM_SUCC) {
      cb->OnSuccess();
    } else {
      cb->OnError(code, desc);
    }
  });
}

void ImClient::FailPendingSendsLocked(int code, const char* desc) {
  for (const auto& [token, cb] : pending_sends_) PostResult(cb, code, desc);
  pending_sends_.clear();
}

void ImClient::FinishLoginLocked(int code, const std::string& desc) {
  for (TIMCallBack* cb : login_cbs_) PostResult(cb, code, desc);
  login_cbs_.clear();
}

std::string ImClient::NextMessageId() { return id_prefix_ + "-" + std::to_string(next_seq_++); }

void ImClient::Login(int sdk_app_id, const TIMUser& user, const std::string& user_sig, TIMCallBack* cb) {
  std::shared_ptr<ImTransport> transport;
  ImCredentials credentials{sdk_app_id, user.identifier, user_sig};
  {
    std::lock_guard lock(mutex_);
    if (!initialised_) return PostResult(cb, TIM_ERR_NOT_INITIALISED, "Init was not called");
    if (state_ == State::LoggingIn && user.identifier == identifier_) {
      // The same login again: it shares the pending one's result.
      if (cb) login_cbs_.push_back(cb);
      return;
    }
    if (state_ == State::LoggedIn && user.identifier == identifier_) return PostResult(cb, TIM_SUCC, {});
    if (state_ != State::LoggedOut) return PostResult(cb, TIM_ERR_FAILED, "another login is active");
    if (!IsValidIdentifier(user.identifier)) return PostResult(cb, TIM_ERR_INVALID_PARAM, "invalid identifier");
    if (user_sig.empty()) return PostResult(cb, TIM_ERR_AUTH, "empty user signature");
    state_ = State::LoggingIn;
    link_down_ = false;
    login_cbs_.clear();
    if (cb) login_cbs_.push_back(cb);
    identifier_ = user.identifier;
    transport = transport_;
  }
  transport->Start(credentials, this);
}

void ImClient::Logout(TIMCallBack* cb) {
  std::shared_ptr<ImTransport> transport;
  {
    std::lock_guard lock(mutex_);
    switch (state_) {
      case State::LoggedOut:
        return PostResult(cb, TIM_SUCC, {});
      case State::LoggingOut:
        if (cb) logout_cbs_.push_back(cb);
        return;
      case State::LoggingIn:
        FinishLoginLocked(TIM_ERR_FAILED, "logged out before the login completed");
        break;
      case State::LoggedIn:
        break;
    }
    state_ = State::LoggingOut;
    if (cb) logout_cbs_.push_back(cb);
    transport = transport_;
  }
  transport->Stop();
}

TIMConversation ImClient::GetConversation(TIMConversationType type, const std::string& peer) {
  std::shared_ptr<ImTransport> transport;
  if (type == kCnvGroup && IsValidGroupId(peer)) {
    std::lock_guard lock(mutex_);
    if (initialised_ && groups_.insert(peer).second) transport = transport_;
  }
  if (transport) transport->Join(peer);
  return TIMConversation(type, peer, weak_from_this());
}

void ImClient::SendMsg(const TIMConversation& conversation, const TIMMessage& msg, TIMCallBack* cb) {
  if (conversation.type() != kCnvGroup || !IsValidGroupId(conversation.peer())) {
    std::lock_guard lock(mutex_);
    return PostResult(cb, TIM_ERR_INVALID_PARAM, "only group conversations with a valid id");
  }
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::LoggedIn) return PostResult(cb, TIM_ERR_NOT_LOGGED_IN, "not logged in");
  }
  std::string error;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string payload = MessageCodec::Encode(
      msg, NextMessageId(), static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()),
      &error);
  std::shared_ptr<ImTransport> transport;
  std::uint64_t token = 0;
  {
    std::lock_guard lock(mutex_);
    if (payload.empty()) return PostResult(cb, TIM_ERR_INVALID_PARAM, error);
    if (state_ != State::LoggedIn) return PostResult(cb, TIM_ERR_NOT_LOGGED_IN, "not logged in");
    token = next_token_++;
    pending_sends_[token] = cb;
    transport = transport_;
  }
  transport->Publish(token, conversation.peer(), payload);
}

void ImClient::OnLoginResult(int code, const std::string& desc) {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggingIn) return;
  state_ = code == TIM_SUCC ? State::LoggedIn : State::LoggedOut;
  FinishLoginLocked(code, desc);
}

void ImClient::OnLinkLost() {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggedIn || link_down_) return;
  link_down_ = true;
  if (TIMConnCallBack* cb = conn_cb_) Post([cb] { cb->OnDisconnected(); });
}

void ImClient::OnLinkBack() {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggedIn || !link_down_) return;
  link_down_ = false;
  if (TIMConnCallBack* cb = conn_cb_) Post([cb] { cb->OnConnected(); });
}

void ImClient::OnKicked() {
  std::lock_guard lock(mutex_);
  if (state_ == State::LoggingIn) {
    state_ = State::LoggedOut;
    FinishLoginLocked(TIM_ERR_KICKED_OFFLINE, "another login of this identifier took the session");
    return;
  }
  if (state_ == State::LoggingOut) {
    // The session is gone either way: the logout is done.
    state_ = State::LoggedOut;
    FailPendingSendsLocked(TIM_ERR_KICKED_OFFLINE, "forced offline");
    for (TIMCallBack* cb : logout_cbs_) PostResult(cb, TIM_SUCC, {});
    logout_cbs_.clear();
    return;
  }
  if (state_ != State::LoggedIn) return;
  state_ = State::LoggedOut;
  FailPendingSendsLocked(TIM_ERR_KICKED_OFFLINE, "forced offline");
  if (TIMForceOfflineCallBack* cb = offline_cb_) Post([cb] { cb->OnForceOffline(); });
}

void ImClient::OnPacket(const std::string& group, const std::string& sender, const std::string& payload) {
  if (!IsValidGroupId(group) || !IsValidIdentifier(sender)) return;
  std::optional<DecodedMessage> decoded = MessageCodec::Decode(payload);
  if (!decoded) return;
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggedIn || !message_cb_) return;
  TIMMessage& msg = decoded->message;
  if (!seen_.FirstSight(sender, msg.msg_id_)) return;
  for (PictureBlob& picture : decoded->pictures) {
    auto* image = static_cast<TIMImageElem*>(msg.elems_[static_cast<std::size_t>(picture.elem_index)].get());
    const std::string url = pictures_.Save(picture.bytes, picture.extension);
    if (!url.empty()) image->AddImage(TIMImage(url, picture.bytes.size()));
  }
  msg.sender_ = sender;
  msg.conversation_ = TIMConversation(kCnvGroup, group, weak_from_this());
  TIMMessageCallBack* cb = message_cb_;
  Post([cb, batch = std::vector<TIMMessage>{std::move(msg)}] { cb->OnNewMessage(batch); });
}

void ImClient::OnPublished(std::uint64_t token, int code) {
  std::lock_guard lock(mutex_);
  const auto it = pending_sends_.find(token);
  if (it == pending_sends_.end()) return;
  PostResult(it->second, code, code == TIM_SUCC ? std::string() : "the server did not take the message");
  pending_sends_.erase(it);
}

void ImClient::OnStopped() {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggingOut) return;
  state_ = State::LoggedOut;
  link_down_ = false;
  FailPendingSendsLocked(TIM_ERR_NOT_LOGGED_IN, "logged out before the server took it");
  for (TIMCallBack* cb : logout_cbs_) PostResult(cb, TIM_SUCC, {});
  logout_cbs_.clear();
}

}  // namespace veko::im
