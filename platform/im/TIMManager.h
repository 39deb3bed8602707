// The messaging SDK's entry point. The client uses the process one, TIMManager::get(); tests may
// make more. Every call returns at once; results and events arrive through the callbacks, on the
// SDK's own thread, never on the caller's.
#pragma once

#include <memory>
#include <string>

#include "platform/im/ImClient.h"
#include "platform/im/TIMConversation.h"
#include "platform/im/TIMUser.h"

class TIMCallBack;
class TIMConnCallBack;
class TIMForceOfflineCallBack;
class TIMMessageCallBack;

class TIMManager {
 public:
  static TIMManager& get();

  // Talks MQTT to the broker named by config/config.ini ([Config] ImHost, ImPort).
  TIMManager();
  ~TIMManager();
  TIMManager(const TIMManager&) = delete;
  TIMManager& operator=(const TIMManager&) = delete;

  void set_env(int env) { env_ = env; }
  void set_mode(int mode) { mode_ = mode; }
  // Folder for the SDK's own files.
  void set_path(const std::string& path);

  // Builds the transport; 0 on success. Callbacks may fire until Uninit.
  int Init();
  int Uninit();
  void SetMessageCallBack(TIMMessageCallBack* cb);
  void SetConnCallBack(TIMConnCallBack* cb);
  void SetForceOfflineCallback(TIMForceOfflineCallBack* cb);

  // The identifier and signature authenticate the session; `cb` gets the result.
  void Login(int sdk_app_id, const TIMUser& user, const std::string& user_sig, TIMCallBack* cb);
  // Always ends in OnSuccess once the session is closed (also when none was open).
  void Logout(TIMCallBack* cb);
  // A group conversation also starts the receipt of that group's messages.
  TIMConversation GetConversation(TIMConversationType type, const std::string& peer);

  // The transport the next Init builds (tests: the in-process bus).
  void SetTransportFactory(veko::im::TransportFactory factory);
  // Where received pictures are written (default <program folder>cache/im/).
  void SetPictureFolder(const std::string& folder);
  // That folder, ending with '/'.
  std::string GetPictureFolder() const;
  // The layer's bounds (default: those of config.ini) and where its log goes (set_path).
  void SetLimits(const veko::im::ImLimits& limits);
  std::string LogFile() const;

 private:
  std::shared_ptr<veko::im::ImClient> client_;
  int env_ = 0;
  int mode_ = 0;
};
