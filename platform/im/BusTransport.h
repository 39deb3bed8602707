// A transport to a GroupBus of this process.
#pragma once

#include <memory>

#include "platform/im/GroupBus.h"
#include "platform/im/ImTransport.h"

namespace veko::im {

class BusTransport : public ImTransport {
 public:
  explicit BusTransport(std::shared_ptr<GroupBus> bus);
  ~BusTransport() override;

  void Start(const ImCredentials& credentials, ImTransportEvents* events) override;
  void Join(const std::string& group) override;
  void Publish(std::uint64_t token, const std::string& group, const std::string& payload) override;
  void Stop() override;

 private:
  std::shared_ptr<GroupBus> bus_;
  std::shared_ptr<GroupBus::Endpoint> endpoint_;
};

}  // namespace veko::im
