// The loopback backend's test hooks (AVLoopbackControl) over the registry of loopback contexts.
#pragma once

#include "platform/av/AVLoopbackControl.h"

namespace av::detail {

class Context;

// The registry is handed a bare pointer, so a context has to be unregistered before it is
// destroyed.
void RegisterLoopbackContext(Context* context);
void UnregisterLoopbackContext(Context* context);

// Each hook names its target context, so a test can drive several contexts of one process
// separately through the one object that Instance() returns by reference.
class LoopbackControl final : public AVLoopbackControl {
 public:
  static LoopbackControl& Instance();

  // In Room, a forced result for an Op replaces AV_OK and reaches the caller through the
  // completion callback, not the return value.
  void SetNextResult(AVContext* context, Op op, int result) override;
  void SetMissingControls(AVContext* context, bool audio, bool video) override;
  void SetMissingRoomObjects(AVContext* context, bool managers, bool room) override;
  int CallCount(AVContext* context, Op op) override;
  std::uint64_t LastAuthBits(AVContext* context) override;
  void InjectEndpointEvent(AVContext* context, int event_id, const std::vector<std::string>& ids) override;
  void InjectSemiAutoOffer(AVContext* context, int src_type, const std::vector<std::string>& ids) override;
  void InjectSwitchRoomResult(AVContext* context, int result) override;
  void InjectRoomDisconnect(AVContext* context, int reason, const std::string& text) override;
  void InjectRemoteFrame(AVContext* context, const VideoFrame& frame) override;
  void InjectLocalFrame(AVContext* context, int src_type, const VideoFrame& frame) override;
  void AddDevice(AVContext* context, const std::string& type, const std::string& id,
                 const std::string& name) override;
  void RemoveDevice(AVContext* context, const std::string& id) override;
  void SetMicLevel(AVContext* context, const std::string& id, int level) override;
  int DeviceVolume(AVContext* context, const std::string& id) override;
  bool IsDeviceEnabled(AVContext* context, const std::string& id) override;
  // Room posts its completions to the context's thread, so a callback may not have run yet when
  // the room call returns.
  void Flush(AVContext* context) override;
};

}  // namespace av::detail
