// Test hooks of the loopback backend (config.ini [Config] AvBackend=loopback), reached through the
// export AVAPI_GetLoopbackControl. A null context means the newest loopback context. Injected
// events and frames are delivered on the context's SDK thread, as real ones are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/av/AvTypes.h"

namespace av {

class AVContext;

class AVLoopbackControl {
 public:
  // Operations whose results can be forced: the next call of that operation gets `result`
  // (delivered where the real result would be: immediate or in its completion).
  enum class Op { Start, Stop, EnterRoom, ExitRoom, ChangeAuthority, RequestViewList, CancelAllView, SelectDevice };

  virtual void SetNextResult(AVContext* context, Op op, int result) = 0;
  // Start completes with 0 but without the audio or video control.
  virtual void SetMissingControls(AVContext* context, bool audio, bool video) = 0;
  // Room entry completes with 0 but without the device managers or without the room.
  virtual void SetMissingRoomObjects(AVContext* context, bool managers, bool room) = 0;
  // How many times an operation was called on the context.
  virtual int CallCount(AVContext* context, Op op) = 0;
  virtual std::uint64_t LastAuthBits(AVContext* context) = 0;

  virtual void InjectEndpointEvent(AVContext* context, int event_id, const std::vector<std::string>& ids) = 0;
  virtual void InjectSemiAutoOffer(AVContext* context, int src_type, const std::vector<std::string>& ids) = 0;
  virtual void InjectSwitchRoomResult(AVContext* context, int result) = 0;
  virtual void InjectRoomDisconnect(AVContext* context, int reason, const std::string& text) = 0;
  // To the remote device of the source type, unfiltered (as a peer that ignores requests would).
  virtual void InjectRemoteFrame(AVContext* context, const VideoFrame& frame) = 0;
  // A captured frame of the camera (1) or local screen (2): to its preview when the device is
  // enabled, and to the members of the room that requested it.
  virtual void InjectLocalFrame(AVContext* context, int src_type, const VideoFrame& frame) = 0;

  // Devices: added or removed with the managers' detect or change notification.
  virtual void AddDevice(AVContext* context, const std::string& type, const std::string& id,
                         const std::string& name) = 0;
  virtual void RemoveDevice(AVContext* context, const std::string& id) = 0;
  virtual void SetMicLevel(AVContext* context, const std::string& id, int level) = 0;
  // The volume of a microphone or player; -1 for another id.
  virtual int DeviceVolume(AVContext* context, const std::string& id) = 0;
  virtual bool IsDeviceEnabled(AVContext* context, const std::string& id) = 0;

  // Waits until every callback queued so far on the context's SDK thread has run.
  virtual void Flush(AVContext* context) = 0;

 protected:
  virtual ~AVLoopbackControl() = default;
};

}  // namespace av
