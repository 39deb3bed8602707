// A bare MQTT client that publishes raw room messages as `id`, as a broken or hostile peer would.
#pragma once

#include <mosquitto.h>

#include <cstdint>
#include <string>

namespace avtest {

class RawPeer {
 public:
  RawPeer(int port, const std::string& id, const std::string& sig) : id_(id) {
    mosquitto_lib_init();
    mosq_ = mosquitto_new((id + "~raw").c_str(), true, nullptr);
    mosquitto_username_pw_set(mosq_, id.c_str(), sig.c_str());
    ok_ = mosquitto_connect(mosq_, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS &&
          mosquitto_loop_start(mosq_) == MOSQ_ERR_SUCCESS;
  }
  ~RawPeer() {
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
  }
  // On the member topic, or on a sub-topic of it (a view).
  void Publish(std::uint32_t room, const std::string& payload, const std::string& sub = "") {
    const std::string topic = "veko/g/av~" + std::to_string(room) + "/" + id_ + (sub.empty() ? "" : "/" + sub);
    mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false);
  }
  bool ok() const { return ok_; }

 private:
  std::string id_;
  mosquitto* mosq_ = nullptr;
  bool ok_ = false;
};

}  // namespace avtest
