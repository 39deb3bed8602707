#include "platform/im/BusTransport.h"

namespace veko::im {

BusTransport::BusTransport(std::shared_ptr<GroupBus> bus)
    : bus_(std::move(bus)), endpoint_(std::make_shared<GroupBus::Endpoint>()) {
  bus_->Attach(endpoint_);
}

BusTransport::~BusTransport() {
  std::lock_guard lock(endpoint_->mutex);
  endpoint_->events = nullptr;
  endpoint_->logged_in = false;
}

void BusTransport::Start(const ImCredentials& credentials, ImTransportEvents* events) {
  {
    std::lock_guard lock(endpoint_->mutex);
    endpoint_->events = events;
    endpoint_->identifier = credentials.identifier;
  }
  bus_->Login(endpoint_, credentials.signature);
}

void BusTransport::Join(const std::string& group) {
  std::lock_guard lock(endpoint_->mutex);
  endpoint_->groups.insert(group);
}

void BusTransport::Publish(std::uint64_t token, const std::string& group, const std::string& payload) {
  bus_->Publish(endpoint_, token, group, payload);
}

void BusTransport::Stop() { bus_->Logout(endpoint_); }

}  // namespace veko::im
