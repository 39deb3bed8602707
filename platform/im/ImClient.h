// One messaging client: login state, callbacks, sends and receipts over one transport. The
// TIMManager facade holds one; tests make several in one process.
//
// Delivery is at least once and in order per sender, across a broker crash too: every message
// goes out in an envelope with its number in the sender's stream of that group (Envelope), the
// sender keeps what it sent (SendHistory) and re-publishes what a receiver asks for, and the
// receiver puts each stream back in order (ReceiveOrder), asking for gaps on its own topic. A gap
// nobody can repair is delivered past with one log line.
//
// Threads: the API is called on any thread; transport events arrive on the transport's threads
// and only record and hand over; everything about received packets, repairs and callbacks runs on
// the callback thread. Locks, always taken in this order: send_mutex_, then mutex_; the transport
// may call events under its own lock, so neither is held while calling into it, except
// send_mutex_ around a publish (events never take send_mutex_).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/av/TaskThread.h"
#include "platform/im/DuplicateFilter.h"
#include "platform/im/ImLimits.h"
#include "platform/im/ImLog.h"
#include "platform/im/ImTransport.h"
#include "platform/im/ImTransportEvents.h"
#include "platform/im/PictureStore.h"
#include "platform/im/ReceiveOrder.h"
#include "platform/im/SendHistory.h"
#include "platform/im/TIMConversation.h"
#include "platform/im/TIMUser.h"

class TIMCallBack;
class TIMConnCallBack;
class TIMForceOfflineCallBack;
class TIMMessage;
class TIMMessageCallBack;

namespace veko::im {

struct Envelope;

using TransportFactory = std::function<std::unique_ptr<ImTransport>()>;

class ImClient : public ImTransportEvents, public std::enable_shared_from_this<ImClient> {
 public:
  ImClient();
  ~ImClient() override;

  void SetTransportFactory(TransportFactory factory);
  void SetPictureFolder(const std::string& folder);
  std::string PictureFolder() const;
  // The folder of the layer's own log (imsdk.log).
  void SetLogPath(const std::string& path);
  std::string LogFile() const { return log_.File(); }
  // Defaults until set (TIMManager sets those of config.ini).
  void SetLimits(const ImLimits& limits);

  int Init();
  int Uninit();
  void SetMessageCallBack(TIMMessageCallBack* cb);
  void SetConnCallBack(TIMConnCallBack* cb);
  void SetForceOfflineCallback(TIMForceOfflineCallBack* cb);

  void Login(int sdk_app_id, const TIMUser& user, const std::string& user_sig, TIMCallBack* cb);
  void Logout(TIMCallBack* cb);
  TIMConversation GetConversation(TIMConversationType type, const std::string& peer);
  void SendMsg(const TIMConversation& conversation, const TIMMessage& msg, TIMCallBack* cb);

  // ImTransportEvents
  void OnLoginResult(int code, const std::string& desc) override;
  void OnLinkLost() override;
  void OnLinkBack() override;
  void OnKicked() override;
  void OnPacket(const std::string& group, const std::string& sender, const std::string& payload) override;
  void OnPublished(std::uint64_t token, int code) override;
  void OnStopped() override;

 private:
  using Clock = std::chrono::steady_clock;
  enum class State { LoggedOut, LoggingIn, LoggedIn, LoggingOut };
  struct PendingSend {
    TIMCallBack* cb = nullptr;
    std::string group;
    std::uint64_t seq = 0;
  };

  // Run `fn` on the callback thread unless Uninit comes first. The Locked forms: mutex_ is held.
  void PostLocked(std::function<void()> fn);
  void PostDelayed(std::chrono::milliseconds delay, std::function<void()> fn);
  void PostResult(TIMCallBack* cb, int code, const std::string& desc);
  // Fails every send still waiting for the server; call with mutex_ held.
  void FailPendingSendsLocked(int code, const char* desc);
  // Reports the pending login's result to each of its callers; call with mutex_ held.
  void FinishLoginLocked(int code, const std::string& desc);
  std::string NextMessageId();

  // Publishes a packet without a result callback; send_mutex_ is held.
  void PublishControlLocked(const std::string& group, const std::string& packet);
  void PublishControl(const std::string& group, const Envelope& envelope);

  // Callback thread only.
  void HandlePacket(const std::string& group, const std::string& sender, const std::string& payload);
  void Apply(ReceiveOrder::Actions& actions);
  void Deliver(std::vector<ReceiveOrder::Delivery>& ready);
  void AnswerRepair(const std::string& group, const Envelope& request);
  void AnnounceTail(const std::string& group, bool ask);
  void AnswerTailRequest(const std::string& group);
  void ResumeAfterLinkBack();
  void ArmRepairTimer();
  void OnRepairTimer();
  void LogOncePerSender(const std::string& sender, const std::string& what, const std::string& line);
  void ResetReceipt();

  // Orders sends (number, history, publish) and guards the sending side of the protocol.
  std::mutex send_mutex_;
  SendHistory history_;
  std::string session_;  // this login's stream name; written under both locks

  mutable std::mutex mutex_;
  TransportFactory factory_;
  std::shared_ptr<ImTransport> transport_;
  bool initialised_ = false;
  State state_ = State::LoggedOut;
  bool link_down_ = false;
  std::uint64_t generation_ = 0;
  std::string identifier_;
  TIMMessageCallBack* message_cb_ = nullptr;
  TIMConnCallBack* conn_cb_ = nullptr;
  TIMForceOfflineCallBack* offline_cb_ = nullptr;
  std::vector<TIMCallBack*> login_cbs_;  // every caller of the pending login
  std::vector<TIMCallBack*> logout_cbs_;
  std::map<std::uint64_t, PendingSend> pending_sends_;
  std::uint64_t next_token_ = 1;  // 0: packets without a result callback
  std::set<std::string> groups_;
  std::string id_prefix_;
  std::atomic<std::uint64_t> next_seq_{1};

  ImLog log_;
  PictureStore pictures_;

  // Callback thread only.
  ReceiveOrder order_;
  DuplicateFilter seen_;
  std::set<std::pair<std::string, std::string>> logged_;  // (sender, what) already logged
  std::map<std::string, Clock::time_point> tail_answered_;  // by group
  bool timer_armed_ = false;
  Clock::time_point timer_due_;

  // Last member: its destructor drains and joins the thread before the rest goes away.
  TaskThread callbacks_;
};

}  // namespace veko::im
