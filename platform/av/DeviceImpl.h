// The part every device shares: id, type, name and the enabled state, and the control surface
// its manager uses.
#pragma once

#include <atomic>
#include <string>

#include "platform/av/AVDevice.h"

namespace av::detail {

class DeviceControl {
 public:
  virtual ~DeviceControl() = default;
  virtual AVDevice* Device() = 0;
  // Starts or stops the device; an SDK result code. Stopping may wait for a capture thread.
  virtual int SetEnabled(bool on) = 0;
  // Stops the delivery of frames at once; SetEnabled(false) then stops the device itself.
  virtual void MarkDisabled() = 0;
  // An enable that cannot work at all is refused at once with this code (no completion follows).
  virtual int CheckStart() { return AV_OK; }
};

template <class Interface>
class DeviceImpl : public Interface, public DeviceControl {
 public:
  DeviceImpl(std::string type, std::string id, std::string name)
      : type_(std::move(type)), id_(std::move(id)), name_(std::move(name)) {}

  std::string GetId() const override { return id_; }
  std::string GetType() const override { return type_; }
  DeviceInfo GetInfo() const override { return {name_, name_}; }
  bool IsEnabled() const override { return enabled_; }

  AVDevice* Device() override { return this; }
  int SetEnabled(bool on) override {
    const int result = on == running_ ? AV_OK : (on ? Start() : Stop());
    if (result == AV_OK) running_ = on;
    enabled_ = running_;
    return result;
  }
  void MarkDisabled() override { enabled_ = false; }

 protected:
  virtual int Start() { return AV_OK; }
  virtual int Stop() { return AV_OK; }

 private:
  const std::string type_;
  const std::string id_;
  const std::string name_;
  std::atomic<bool> enabled_{false};  // frames pass
  bool running_ = false;               // started; touched by the SDK thread only
};

}  // namespace av::detail
