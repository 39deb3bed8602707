// One messaging client: login state, callbacks, sends and receipts over one transport. The
// TIMManager facade holds one; tests make several in one process.
#pragma once

#include <atomic>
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
#include "platform/im/ImTransport.h"
#include "platform/im/ImTransportEvents.h"
#include "platform/im/PictureStore.h"
#include "platform/im/TIMConversation.h"
#include "platform/im/TIMUser.h"

class TIMCallBack;
class TIMConnCallBack;
class TIMForceOfflineCallBack;
class TIMMessage;
class TIMMessageCallBack;

namespace veko::im {

using TransportFactory = std::function<std::unique_ptr<ImTransport>()>;

class ImClient : public ImTransportEvents, public std::enable_shared_from_this<ImClient> {
 public:
  ImClient();
  ~ImClient() override;

  void SetTransportFactory(TransportFactory factory);
  void SetPictureFolder(const std::string& folder);
  std::string PictureFolder() const;
  void SetLogPath(const std::string& path);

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
  enum class State { LoggedOut, LoggingIn, LoggedIn, LoggingOut };

  // Runs `fn` on the callback thread unless Uninit comes first.
  void Post(std::function<void()> fn);
  void PostResult(TIMCallBack* cb, int code, const std::string& desc);
  // Fails every send still waiting for the server; call with mutex_ held.
  void FailPendingSendsLocked(int code, const char* desc);
  // Reports the pending login's result to each of its callers; call with mutex_ held.
  void FinishLoginLocked(int code, const std::string& desc);
  std::string NextMessageId();

  mutable std::mutex mutex_;
  TransportFactory factory_;
  std::shared_ptr<ImTransport> transport_;
  bool initialised_ = false;
  State state_ = State::LoggedOut;
  bool link_down_ = false;
  std::uint64_t generation_ = 0;
  std::string identifier_;
  std::string log_path_;
  TIMMessageCallBack* message_cb_ = nullptr;
  TIMConnCallBack* conn_cb_ = nullptr;
  TIMForceOfflineCallBack* offline_cb_ = nullptr;
  std::vector<TIMCallBack*> login_cbs_;  // every caller of the pending login
  std::vector<TIMCallBack*> logout_cbs_;
  std::map<std::uint64_t, TIMCallBack*> pending_sends_;
  std::uint64_t next_token_ = 1;
  std::set<std::string> groups_;
  DuplicateFilter seen_;
  PictureStore pictures_;
  std::string id_prefix_;
  std::atomic<std::uint64_t> next_seq_{1};
  // Last member: its destructor drains and joins the thread before the rest goes away.
  TaskThread callbacks_;
};

}  // namespace veko::im
