// The multi-user room of the audio/video SDK and the delegate that receives its events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/av/AvTypes.h"

namespace av {

using CompletionCallback = void (*)(int result, void* custom);
using RequestViewListCallback = void (*)(const std::vector<std::string>& identifiers, const std::vector<View>& views,
                                         int result, void* custom);

class AVRoomMulti {
 public:
  // Room events; called on an SDK thread, in the order they happened.
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void OnEnterRoomComplete(int result) = 0;
    virtual void OnExitRoomComplete() = 0;
    virtual void OnRoomDisconnect(int reason, const std::string& error_info) = 0;
    virtual void OnEndpointsUpdateInfo(int event_id, const std::vector<std::string>& identifiers) = 0;
    virtual void OnPrivilegeDiffNotify(int privilege) = 0;
    virtual void OnSemiAutoRecvCameraVideo(const std::vector<std::string>& identifiers) = 0;
    virtual void OnSemiAutoRecvScreenVideo(const std::vector<std::string>& identifiers) = 0;
    virtual void OnSemiAutoRecvMediaFileVideo(const std::vector<std::string>& identifiers) = 0;
    virtual void OnCameraSettingNotify(int width, int height, int fps) = 0;
    virtual void OnSwitchRoomComplete(int result) = 0;
  };

  virtual ~AVRoomMulti() = default;
  virtual std::uint32_t GetRoomId() const = 0;
  virtual int ChangeAuthority(std::uint64_t auth_bits, const std::string& auth_buffer, CompletionCallback callback,
                              void* custom) = 0;
  // Receive exactly these views (index-parallel lists); replaces any earlier request.
  virtual int RequestViewList(const std::vector<std::string>& identifiers, const std::vector<View>& views,
                              RequestViewListCallback callback, void* custom) = 0;
  virtual int CancelAllView(CompletionCallback callback, void* custom) = 0;
  // Transport statistics of the room, "name=value" lines (sent and received sound, frame bytes,
  // what was refused or dropped, the delay of sound from its capture to this speaker).
  virtual std::string GetQualityTips() = 0;
};

}  // namespace av
