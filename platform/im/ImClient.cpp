/*
 * Turns API calls and transport events into steps of one login state machine, and moves received
 * packets from the transport's threads to the callback thread. A send gets its stream number, is
 * kept in history_ and is published, all under send_mutex_; its result comes back by token through
 * OnPublished. A received packet passes OnPacket, HandlePacket, order_ and Apply, which logs
 * losses, asks for repairs, delivers and arms the repair timer. Init must come before Login, and a
 * successful login before SendMsg.
 */
#include "platform/im/ImClient.h"

#include <cstdio>
#include <random>

#include "platform/im/Envelope.h"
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
namespace {

// Tails are asked for after a join, a login and a reconnect; everyone reads the answers, so a
// sender answers at most once in this time however many ask (after a broker restart, all do).
constexpr auto kTailAnswerInterval = std::chrono::milliseconds(250);

// Every word adds eight zero-padded hex digits, so RandomHex(2) gives 16 characters and
// RandomHex(3) gives 24.
std::string RandomHex(int words) {
  std::random_device rd;
  std::string out;
  char buf[16];
  for (int i = 0; i < words; ++i) {
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(rd()));
    out += buf;
  }
  return out;
}

// A single number stands alone and a run is joined: 7 and 7 give "7", 7 and 9 give "7-9".
std::string RangeText(std::uint64_t first, std::uint64_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

ImClient::ImClient() : id_prefix_(RandomHex(2)), callbacks_(&UseAlternateSignalStack) {}

ImClient::~ImClient() {
  std::shared_ptr<ImTransport> transport;
  {
    std::lock_guard lock(mutex_);
    ++generation_;  // queued callbacks are not run any more
    transport = std::move(transport_);
  }
  // The transport is let go while the members its events use still exist; callbacks_ is joined
  // only after this body, when the members are destroyed.
  transport.reset();
}

// Only Init reads the factory, so a change after a successful Init waits for Uninit and the next
// Init.
void ImClient::SetTransportFactory(TransportFactory factory) {
  std::lock_guard lock(mutex_);
  factory_ = std::move(factory);
}

void ImClient::SetPictureFolder(const std::string& folder) { pictures_.SetFolder(folder); }

std::string ImClient::PictureFolder() const { return pictures_.Folder(); }

void ImClient::SetLogPath(const std::string& path) { log_.SetFolder(path); }

void ImClient::SetLimits(const ImLimits& limits) {
  {
    std::lock_guard send(send_mutex_);
    history_.SetLimits(limits);
  }
  pictures_.SetLimits(limits);
  // order_ belongs to the callback thread, so the limits travel there as a task. It is posted
  // without a generation, so an Uninit in between does not cancel it.
  callbacks_.Post([this, limits] { order_.SetLimits(limits); });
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
  if (const int removed = pictures_.CleanOld(); removed > 0) {
    log_.Write("removed " + std::to_string(removed) + " old received pictures from " + pictures_.Folder());
  }
  std::lock_guard lock(mutex_);
  // Two threads can both pass the first check and build a transport; the later one ends here and
  // its own transport is dropped.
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
    // Results already queued carry the old generation and are dropped, and the lists below are
    // emptied without a report: after Uninit, callers still waiting hear nothing.
    ++generation_;
    initialised_ = false;
    state_ = State::LoggedOut;
    link_down_ = false;
    pending_sends_.clear();
    login_cbs_.clear();
    logout_cbs_.clear();
    groups_.clear();
    transport = std::move(transport_);
  }
  // seen_ is cleared here and not in ResetReceipt, so message ids already seen are remembered
  // across a plain logout.
  callbacks_.Post([this] {
    ResetReceipt();
    seen_.Clear();
  });
  // Outside the lock: the transport's threads may be waiting for it in an event.
  transport.reset();
  return TIM_SUCC;
}

void ImClient::SetMessageCallBack(TIMMessageCallBack* cb) {
  std::lock_guard lock(mutex_);
  message_cb_ = cb;
}

// The pointer is copied into the task when the link changes, so a report already queued still goes
// to the old object, which must live until then. message_cb_ is read just before delivery instead.
void ImClient::SetConnCallBack(TIMConnCallBack* cb) {
  std::lock_guard lock(mutex_);
  conn_cb_ = cb;
}

void ImClient::SetForceOfflineCallback(TIMForceOfflineCallBack* cb) {
  std::lock_guard lock(mutex_);
  offline_cb_ = cb;
}

// The task runs only if the generation is unchanged: queued at 4, it is dropped once Uninit has
// made it 5. The lock is released before fn, because fn may take send_mutex_, which comes first in
// the lock order, or run application code that calls the API again.
void ImClient::PostLocked(std::function<void()> fn) {
  const std::uint64_t generation = generation_;
  callbacks_.Post([this, generation, fn = std::move(fn)] {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    fn();
  });
}

// Takes mutex_ itself, so unlike PostLocked it must be called without it.
void ImClient::PostDelayed(std::chrono::milliseconds delay, std::function<void()> fn) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
  }
  callbacks_.PostDelayed(delay, [this, generation, fn = std::move(fn)] {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    fn();
  });
}

// Needs mutex_ held. The result is queued even when it is known at once, so application code does
// not run under the lock; a null cb means nobody wants the result.
void ImClient::PostResult(TIMCallBack* cb, int code, const std::string& desc) {
  if (!cb) return;
  PostLocked([cb, code, desc] {
    if (code == TIM_SUCC) {
      cb->OnSuccess();
    } else {
      cb->OnError(code, desc);
    }
  });
}

// Emptying the map gives each send one result: an OnPublished that comes later for the same token
// finds nothing.
void ImClient::FailPendingSendsLocked(int code, const char* desc) {
  for (const auto& [token, send] : pending_sends_) PostResult(send.cb, code, desc);
  pending_sends_.clear();
}

void ImClient::FinishLoginLocked(int code, const std::string& desc) {
  for (TIMCallBack* cb : login_cbs_) PostResult(cb, code, desc);
  login_cbs_.clear();
}

// The counter is atomic because SendMsg calls this without a lock. Neither prefix nor counter
// restarts at a login, since receivers drop a repeated id of the same sender as a duplicate.
std::string ImClient::NextMessageId() { return id_prefix_ + "-" + std::to_string(next_seq_++); }

// Only a logged-out client starts a new login. The same identifier joins a pending login or
// succeeds at once if already logged in; another identifier is refused until logout has finished.
void ImClient::Login(int sdk_app_id, const TIMUser& user, const std::string& user_sig, TIMCallBack* cb) {
  std::shared_ptr<ImTransport> transport;
  ImCredentials credentials{sdk_app_id, user.identifier, user_sig};
  {
    std::lock_guard send(send_mutex_);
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
    // A new session: every group's stream starts again at 1.
    session_ = RandomHex(3);
    // Session name and history change together under send_mutex_, so no packet can carry the new
    // session with a number of the old stream.
    history_.Reset();
    transport = transport_;
  }
  // Called without mutex_, which OnLoginResult takes: a transport may report from inside Start.
  // The local shared_ptr keeps the transport alive if Uninit runs meanwhile.
  transport->Start(credentials, this);
}

// Only begins the logout; OnStopped or OnKicked completes it and answers everyone in logout_cbs_,
// including callers who join while it is under way.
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
        // The login callers get their error now; a login result that still arrives finds the state
        // changed and is ignored.
        FinishLoginLocked(TIM_ERR_FAILED, "logged out before the login completed");
        break;
      case State::LoggedIn:
        break;
    }
    state_ = State::LoggingOut;
    if (cb) logout_cbs_.push_back(cb);
    transport = transport_;
    // The next login starts every sender's stream afresh.
    PostLocked([this] { ResetReceipt(); });
  }
  transport->Stop();
}

// Joins a group on its first use after Init; later calls find it in groups_ and only build the
// object. Other conversation types and invalid ids also get an object, but nothing is joined.
TIMConversation ImClient::GetConversation(TIMConversationType type, const std::string& peer) {
  std::shared_ptr<ImTransport> transport;
  if (type == kCnvGroup && IsValidGroupId(peer)) {
    std::lock_guard lock(mutex_);
    if (initialised_ && groups_.insert(peer).second) transport = transport_;
  }
  if (!transport) return TIMConversation(type, peer, weak_from_this());
  transport->Join(peer);
  std::lock_guard lock(mutex_);
  // Without a login nothing is announced here; OnLoginResult does it for every group in groups_.
  if (state_ == State::LoggedIn) PostLocked([this, peer] { AnnounceTail(peer, true); });
  return TIMConversation(type, peer, weak_from_this());
}

void ImClient::SendMsg(const TIMConversation& conversation, const TIMMessage& msg, TIMCallBack* cb) {
  const std::string& group = conversation.peer();
  if (conversation.type() != kCnvGroup || !IsValidGroupId(group)) {
    std::lock_guard lock(mutex_);
    return PostResult(cb, TIM_ERR_INVALID_PARAM, "only group conversations with a valid id");
  }
  {
    std::lock_guard lock(mutex_);
    // An early check that saves encoding the message; the state is checked again below because it
    // can change while no lock is held.
    if (state_ != State::LoggedIn) return PostResult(cb, TIM_ERR_NOT_LOGGED_IN, "not logged in");
  }
  std::string error;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::string content = MessageCodec::Encode(
      msg, NextMessageId(), static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()),
      &error);
  // Held from taking the number to the publish, so two threads sending to one group cannot publish
  // 6 before 5.
  std::lock_guard send(send_mutex_);
  const std::uint64_t seq = history_.NextSeq(group);
  std::shared_ptr<ImTransport> transport;
  std::uint64_t token = 0;
  {
    std::lock_guard lock(mutex_);
    if (content.empty()) return PostResult(cb, TIM_ERR_INVALID_PARAM, error);
    if (state_ != State::LoggedIn) return PostResult(cb, TIM_ERR_NOT_LOGGED_IN, "not logged in");
    token = next_token_++;
    // Registered before Publish, because OnPublished may arrive before that call returns and needs
    // the token to find cb.
    pending_sends_[token] = PendingSend{cb, group, seq};
    transport = transport_;
  }
  std::string packet = Envelope::Data(session_, seq, std::move(content)).Encode();
  history_.Add(group, seq, packet, Clock::now());
  transport->Publish(token, group, packet);
}

// Drops the packet silently when not logged in. Token 0 matches no pending send, as next_token_
// starts at 1, so OnPublished ignores its result.
void ImClient::PublishControlLocked(const std::string& group, const std::string& packet) {
  std::shared_ptr<ImTransport> transport;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::LoggedIn) return;
    transport = transport_;
  }
  transport->Publish(0, group, packet);
}

void ImClient::PublishControl(const std::string& group, const Envelope& envelope) {
  std::lock_guard send(send_mutex_);
  PublishControlLocked(group, envelope.Encode());
}

void ImClient::OnLoginResult(int code, const std::string& desc) {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggingIn) return;
  state_ = code == TIM_SUCC ? State::LoggedIn : State::LoggedOut;
  FinishLoginLocked(code, desc);
  if (code == TIM_SUCC) {
    // Groups joined before the login get their first announcement here; it also asks the other
    // members for their latest numbers.
    for (const auto& group : groups_) PostLocked([this, group] { AnnounceTail(group, true); });
  }
}

void ImClient::OnLinkLost() {
  std::lock_guard lock(mutex_);
  // link_down_ lets one loss through until the link is back, so the application sees
  // OnDisconnected and OnConnected in pairs.
  if (state_ != State::LoggedIn || link_down_) return;
  link_down_ = true;
  if (TIMConnCallBack* cb = conn_cb_) PostLocked([cb] { cb->OnDisconnected(); });
}

void ImClient::OnLinkBack() {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggedIn || !link_down_) return;
  link_down_ = false;
  if (TIMConnCallBack* cb = conn_cb_) PostLocked([cb] { cb->OnConnected(); });
  PostLocked([this] { ResumeAfterLinkBack(); });
}

// What the application hears depends on the state: a pending login fails, a pending logout
// succeeds, and only an established login leads to OnForceOffline, after its unanswered sends have
// failed.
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
  if (TIMForceOfflineCallBack* cb = offline_cb_) PostLocked([cb] { cb->OnForceOffline(); });
}

void ImClient::OnPacket(const std::string& group, const std::string& sender, const std::string& payload) {
  if (!IsValidGroupId(group) || !IsValidIdentifier(sender)) return;
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggedIn) return;
  // Only names and state are checked on the transport's thread; decoding waits for the callback
  // thread, which owns the receiving state.
  PostLocked([this, group, sender, payload] { HandlePacket(group, sender, payload); });
}

void ImClient::OnPublished(std::uint64_t token, int code) {
  std::lock_guard lock(mutex_);
  const auto it = pending_sends_.find(token);
  // Reached for control packets and for sends that a kick or logout has already failed.
  if (it == pending_sends_.end()) return;
  PostResult(it->second.cb, code, code == TIM_SUCC ? std::string() : "the server did not take the message");
  if (code != TIM_SUCC) {
    // Its sender was told it failed: a repair must not bring it back.
    PostLocked([this, group = it->second.group, seq = it->second.seq] {
      std::lock_guard send(send_mutex_);
      history_.Forget(group, seq);
    });
  }
  pending_sends_.erase(it);
}

void ImClient::OnStopped() {
  std::lock_guard lock(mutex_);
  if (state_ != State::LoggingOut) return;
  state_ = State::LoggedOut;
  link_down_ = false;
  // Failures are queued before the logout results, so a caller hears about its open sends first.
  FailPendingSendsLocked(TIM_ERR_NOT_LOGGED_IN, "logged out before the server took it");
  for (TIMCallBack* cb : logout_cbs_) PostResult(cb, TIM_SUCC, {});
  logout_cbs_.clear();
}

// ---- callback thread ----------------------------------------------------------------------

void ImClient::HandlePacket(const std::string& group, const std::string& sender, const std::string& payload) {
  std::string me;
  {
    std::lock_guard lock(mutex_);
    // Checked again because a logout may have come while the packet waited in the queue.
    if (state_ != State::LoggedIn) return;
    me = identifier_;
  }
  const auto now = Clock::now();
  ReceiveOrder::Actions actions;
  if (!Envelope::LooksLikeEnvelope(payload)) {
    // A sender without the envelope: handed on as it comes (repeats dropped by id).
    actions.deliver.push_back({group, sender, payload});
  } else if (std::optional<Envelope> e = Envelope::Decode(payload)) {
    switch (e->kind) {
      case Envelope::Kind::Data:
        order_.OnData(group, sender, e->session, e->seq, e->resent, std::move(e->content), now, actions);
        break;
      case Envelope::Kind::Tail:
        order_.OnTail(group, sender, e->session, e->seq, now, actions);
        // Our own question is not answered, and the answer itself asks nothing, so answers do not
        // set off more answers.
        if (e->ask && sender != me) AnswerTailRequest(group);
        break;
      case Envelope::Kind::Gone:
        order_.OnGone(group, sender, e->session, e->first, e->last, now, actions);
        break;
      case Envelope::Kind::Repair:
        // A repair request is published to the whole group; only the sender it names reacts.
        if (e->target == me) AnswerRepair(group, *e);
        break;
    }
  } else {
    LogOncePerSender(sender, "malformed", "dropped a malformed packet from " + sender + " in group " + group +
                                              " (later ones are dropped without a line)");
  }
  Apply(actions);
}

// Carries out what order_ decided. Arming comes last, once order_ holds the deadlines left by this
// step.
void ImClient::Apply(ReceiveOrder::Actions& actions) {
  for (const auto& s : actions.skipped) {
    log_.Write("messages " + RangeText(s.first, s.last) + " of " + s.sender + " in group " + s.group + " (session " +
               s.session + ") were lost: " + s.why + "; delivered past them");
  }
  for (const auto& r : actions.requests) PublishControl(r.group, Envelope::Repair(r.sender, r.session, r.first, r.last));
  Deliver(actions.deliver);
  ArmRepairTimer();
}

// Hands over all usable messages in one OnNewMessage call. A malformed or repeated message is left
// out without holding back the others.
void ImClient::Deliver(std::vector<ReceiveOrder::Delivery>& ready) {
  if (ready.empty()) return;
  std::vector<TIMMessage> batch;
  for (auto& d : ready) {
    std::optional<DecodedMessage> decoded = MessageCodec::Decode(d.content);
    if (!decoded) {
      LogOncePerSender(d.sender, "malformed", "dropped a malformed message from " + d.sender + " in group " + d.group +
                                                  " (later ones are dropped without a line)");
      continue;
    }
    TIMMessage& msg = decoded->message;
    // Comes before the pictures are saved, so a repeated message neither writes files again nor
    // uses up quota.
    if (!seen_.FirstSight(d.sender, msg.msg_id_)) continue;
    for (PictureBlob& picture : decoded->pictures) {
      // Relies on the codec giving the index of an image element. If saving fails, the message is
      // still delivered, only without that image's address.
      auto* image = static_cast<TIMImageElem*>(msg.elems_[static_cast<std::size_t>(picture.elem_index)].get());
      PictureStore::Refusal refusal = PictureStore::Refusal::None;
      const std::string url = pictures_.Save(d.sender, picture.bytes, picture.extension, &refusal);
      if (!url.empty()) {
        image->AddImage(TIMImage(url, picture.bytes.size()));
      } else if (refusal == PictureStore::Refusal::SenderQuota) {
        LogOncePerSender(d.sender, "quota", "pictures from " + d.sender + " are no longer kept: its quota is used up");
      } else if (refusal == PictureStore::Refusal::TotalQuota) {
        // The empty sender makes this one line for everybody, not one for each sender.
        LogOncePerSender({}, "quota", "received pictures are no longer kept: the cache quota is used up");
      } else {
        log_.Write("cannot write a received picture into " + pictures_.Folder());
      }
    }
    msg.sender_ = d.sender;
    msg.conversation_ = TIMConversation(kCnvGroup, d.group, weak_from_this());
    batch.push_back(std::move(msg));
  }
  if (batch.empty()) return;
  TIMMessageCallBack* cb = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::LoggedIn) return;
    cb = message_cb_;
  }
  // Called without a lock, so the application may send or log out from inside it.
  if (cb) cb->OnNewMessage(batch);
}

void ImClient::AnswerRepair(const std::string& group, const Envelope& request) {
  std::lock_guard send(send_mutex_);
  if (request.target_session != session_) {
    // A session of ours that is over: nothing of it is held any more.
    PublishControlLocked(group, Envelope::Gone(request.target_session, request.first, request.last).Encode());
    return;
  }
  // If 5 to 9 are asked for and Take returns packets 7 to 9 with 5 to 6 gone, three packets go out
  // marked as resent, then one Gone for 5 to 6.
  SendHistory::Answer answer = history_.Take(group, request.first, request.last, Clock::now());
  for (std::string& packet : answer.packets) {
    Envelope::MarkResent(&packet);
    PublishControlLocked(group, packet);
  }
  for (const auto& [first, last] : answer.gone) {
    PublishControlLocked(group, Envelope::Gone(session_, first, last).Encode());
  }
}

void ImClient::AnnounceTail(const std::string& group, bool ask) {
  // Under send_mutex_ the number read is one whose publish has already been tried; otherwise
  // receivers could see a gap for a message still on its way out.
  std::lock_guard send(send_mutex_);
  PublishControlLocked(group, Envelope::Tail(session_, history_.Latest(group), ask).Encode());
}

void ImClient::AnswerTailRequest(const std::string& group) {
  // Everyone reads the answer: one per interval serves every receiver that asked meanwhile.
  const auto now = Clock::now();
  auto [it, first] = tail_answered_.try_emplace(group, now);
  // With an answer at 0 ms, a question at 100 ms gets none and one at 250 ms is answered again.
  if (!first && now - it->second < kTailAnswerInterval) return;
  it->second = now;
  AnnounceTail(group, false);
}

void ImClient::ResumeAfterLinkBack() {
  std::set<std::string> groups;
  {
    std::lock_guard lock(mutex_);
    // Copied because AnnounceTail takes send_mutex_ and then mutex_; calling it with mutex_ held
    // would deadlock.
    groups = groups_;
  }
  // What the broker lost while we were away shows as a gap once the senders' tails are known.
  for (const auto& group : groups) AnnounceTail(group, true);
  // Must come before OnTimer, or the time spent offline would count against gaps nobody could
  // repair.
  order_.ResumeDeadlines(Clock::now());
  ReceiveOrder::Actions actions;
  order_.OnTimer(Clock::now(), actions);
  Apply(actions);
}

void ImClient::ArmRepairTimer() {
  const std::optional<Clock::time_point> due = order_.NextDeadline();
  // Armed for 10 s, a deadline at 12 s needs nothing: the run at 10 s arms the next one. A
  // deadline at 9 s posts a second timer; the first is not cancelled and just causes one more
  // check.
  if (!due || (timer_armed_ && *due >= timer_due_)) return;
  timer_armed_ = true;
  timer_due_ = *due;
  // Rounded up so the timer does not fire early: 0.4 ms left becomes 1 ms. A deadline already past
  // gives zero.
  const auto delay = std::chrono::ceil<std::chrono::milliseconds>(std::max(*due - Clock::now(), Clock::duration::zero()));
  PostDelayed(delay, [this] {
    timer_armed_ = false;
    OnRepairTimer();
  });
}

void ImClient::OnRepairTimer() {
  {
    std::lock_guard lock(mutex_);
    // While the link is down nobody can answer: the time bound resumes with the link.
    if (state_ != State::LoggedIn || link_down_) return;
  }
  ReceiveOrder::Actions actions;
  order_.OnTimer(Clock::now(), actions);
  Apply(actions);
}

// Malformed packets and malformed messages share one key, so a sender gets one line for both until
// ResetReceipt clears the set.
void ImClient::LogOncePerSender(const std::string& sender, const std::string& what, const std::string& line) {
  if (logged_.emplace(sender, what).second) log_.Write(line);
}

// A timer already posted is not withdrawn; with timer_armed_ false, the next deadline arms a new
// one regardless of it.
void ImClient::ResetReceipt() {
  order_.Clear();
  logged_.clear();
  tail_answered_.clear();
  timer_armed_ = false;
}

}  // namespace veko::im
