/*
 * Forwards the manager's calls to one ImClient, which does the actual work. The constructor gives
 * that client its limits and a way to make transports, so both are in place before a caller can
 * reach Init or Login. The destructor uninitialises it.
 */
#include "platform/im/TIMManager.h"

#include "platform/im/ImSettings.h"
#include "platform/im/MqttTransport.h"

TIMManager& TIMManager::get() {
  // Built on the first call, which the language makes safe across threads, and destroyed at
  // program exit.
  static TIMManager manager;
  return manager;
}

// The client is held by shared_ptr because conversations refer to it through a weak_ptr.
TIMManager::TIMManager() : client_(std::make_shared<veko::im::ImClient>()) {
  client_->SetLimits(veko::im::ImSettings::Load().limits);
  client_->SetTransportFactory([]() -> std::unique_ptr<veko::im::ImTransport> {
    // Load is called each time the factory runs, so host, port and keep-alive are taken per
    // transport, whereas the limits are taken once above.
    const veko::im::ImSettings settings = veko::im::ImSettings::Load();
    return std::make_unique<veko::im::MqttTransport>(settings.host, settings.port, settings.keep_alive_seconds);
  });
}

TIMManager::~TIMManager() { client_->Uninit(); }

void TIMManager::set_path(const std::string& path) { client_->SetLogPath(path); }
int TIMManager::Init() { return client_->Init(); }
int TIMManager::Uninit() { return client_->Uninit(); }
void TIMManager::SetMessageCallBack(TIMMessageCallBack* cb) { client_->SetMessageCallBack(cb); }
void TIMManager::SetConnCallBack(TIMConnCallBack* cb) { client_->SetConnCallBack(cb); }
void TIMManager::SetForceOfflineCallback(TIMForceOfflineCallBack* cb) { client_->SetForceOfflineCallback(cb); }

void TIMManager::Login(int sdk_app_id, const TIMUser& user, const std::string& user_sig, TIMCallBack* cb) {
  client_->Login(sdk_app_id, user, user_sig, cb);
}

void TIMManager::Logout(TIMCallBack* cb) { client_->Logout(cb); }

TIMConversation TIMManager::GetConversation(TIMConversationType type, const std::string& peer) {
  return client_->GetConversation(type, peer);
}

void TIMManager::SetTransportFactory(veko::im::TransportFactory factory) {
  client_->SetTransportFactory(std::move(factory));
}

void TIMManager::SetLimits(const veko::im::ImLimits& limits) { client_->SetLimits(limits); }

std::string TIMManager::LogFile() const { return client_->LogFile(); }

void TIMManager::SetPictureFolder(const std::string& folder) { client_->SetPictureFolder(folder); }

std::string TIMManager::GetPictureFolder() const { return client_->PictureFolder(); }
