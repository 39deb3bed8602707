// The context behind AVAPI_CreateContext: the SDK thread, the controls, the two device managers,
// the room and the link to the other members (in-process hub or broker).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/av/AVContext.h"
#include "platform/av/AVLoopbackControl.h"
#include "platform/av/AudioCtrl.h"
#include "platform/av/AudioPlayback.h"
#include "platform/av/AudioReceiver.h"
#include "platform/av/AudioSender.h"
#include "platform/av/AvSettings.h"
#include "platform/av/DeviceDiscovery.h"
#include "platform/av/DeviceHost.h"
#include "platform/av/DeviceWatch.h"
#include "platform/av/DeviceManager.h"
#include "platform/av/Room.h"
#include "platform/av/RoomLink.h"
#include "platform/av/RoomStats.h"
#include "platform/av/TaskThread.h"

namespace av::detail {

// Lives on the heap and ends through Destroy. Client calls check and change the flags under mutex_
// and leave slow work to thread_; the link, the room, the devices and the delegate are called with
// mutex_ released, so that they can call back in.
class Context final : public AVContext, public DeviceHost, public RoomLinkEvents {
 public:
  using Op = AVLoopbackControl::Op;

  Context(const AvSettings& settings, bool loopback);

  // AVContext
  int StartContext(const StartParam& param, AVCallback* callback) override;
  // Ends a room without OnExitRoomComplete, because the delegate is dropped first.
  int StopContext() override;
  // AV_OK only means that the result will come through OnEnterRoomComplete. After AV_ERR_FAILED no
  // event follows.
  int EnterRoom(AVRoomMulti::Delegate* delegate, const EnterRoomParam& param) override;
  int ExitRoom() override;
  AVRoomMulti* GetRoom() override;
  AVAudioCtrl* GetAudioCtrl() override;
  AVVideoCtrl* GetVideoCtrl() override;
  AVAudioDeviceMgr* GetAudioDeviceMgr() override;
  AVVideoDeviceMgr* GetVideoDeviceMgr() override;
  // Deletes the object; the pointer must not be used afterwards.
  void Destroy() override;

  // DeviceHost
  void OnLocalVideoState(int src_type, bool on) override;
  void OnLocalVideoFrame(const VideoFrame& frame) override;
  std::string LocalIdentifier() const override;

  // RoomLinkEvents
  void OnLinkJoined(int result) override;
  void OnLinkLost(int reason, const std::string& text) override;
  void OnLinkMember(int event_id, const std::string& identifier) override;
  void OnLinkAudioRight(const std::string& identifier, bool on) override;
  void OnLinkFrame(const VideoFrame& frame) override;
  void OnLinkAudio(const std::string& identifier, std::uint32_t seq, std::uint64_t captured_us,
                   const std::uint8_t* data, std::size_t size) override;

  // From the room.
  void OnAuthorityChanged(std::uint64_t auth_bits);
  void OnViewsChanged();
  std::string QualityTips() const { return stats_.Render(); }

  TaskThread& Thread() { return *thread_; }
  // Counts the call and hands out a result forced by the loopback control, if any.
  std::optional<int> TakeForced(Op op);
  void RecordAuthBits(std::uint64_t bits);

  // Loopback control.
  void SetNextResult(Op op, int result);
  // True makes the matching getter return null even after a start.
  void SetMissingControls(bool audio, bool video);
  void SetMissingRoomObjects(bool managers, bool room);
  int CallCount(Op op);
  std::uint64_t LastAuthBits();
  void InjectEndpointEvent(int event_id, const std::vector<std::string>& ids);
  void InjectSemiAutoOffer(int src_type, const std::vector<std::string>& ids);
  void InjectSwitchRoomResult(int result);
  void InjectRoomDisconnect(int reason, const std::string& text);
  void InjectRemoteFrame(const VideoFrame& frame);
  void InjectLocalFrame(int src_type, const VideoFrame& frame);
  void AddDevice(const std::string& type, const std::string& id, const std::string& name);
  void RemoveDevice(const std::string& id);
  void SetMicLevel(const std::string& id, int level);
  int DeviceVolume(const std::string& id);
  bool IsDeviceEnabled(const std::string& id);

 private:
  // Private, so outside code cannot delete a context and skip the shutdown order in Destroy.
  ~Context() override;
  void AddLoopbackDevices();
  void AddLoopbackMic(const std::string& id, const std::string& name);
  void AddLoopbackPlayer(const std::string& id, const std::string& name);
  void AddLocalDevices();
  void AddLocalMic(const FoundDevice& found);
  void AddLocalPlayer(const FoundDevice& found);
  void AnnounceSoundDevice(bool mic, const std::string& id, const std::string& name, bool is_new);
  // Watch thread (and the constructor).
  DeviceWatch::Snapshot ListLocalDevices();
  // Runs on the SDK thread, posted there by the watch's callback.
  void ApplyDeviceChange(const DeviceWatch::Change& change);
  void TearDown();
  AVRoomMulti::Delegate* CurrentDelegate();
  // The member may send sound: in a room, with the audio-send authority.
  void UpdateAudioPermission();
  bool SemiAutoReceives(int src_type);
  // Runs `call` on the SDK thread with the delegate of the room, when there is one.
  template <class F>
  void PostToDelegate(F call);

  const AvSettings settings_;
  const bool loopback_;
  std::unique_ptr<TaskThread> thread_;
  // Declared before the receiver and the playback, which keep its address; the playback also needs
  // the receiver, so the order of these three matters.
  RoomStats stats_;
  AudioReceiver receiver_{&stats_};
  AudioPlayback playback_{&receiver_, &stats_};
  // Written by UpdateAudioPermission and TearDown, and read by the sender's callback without
  // mutex_.
  std::atomic<bool> audio_permitted_{false};
  // Taken before mutex_, and held across both the reading of the authority and the storing of the
  // answer.
  std::mutex permission_mutex_;
  std::unique_ptr<AudioSender> sender_;
  // Both managers are declared before link_, so member order alone would destroy the link first.
  // The destructor resets them by hand because their devices still call it.
  std::unique_ptr<AudioDeviceManager> audio_mgr_;
  std::unique_ptr<VideoDeviceManager> video_mgr_;
  std::unique_ptr<RoomLink> link_;
  std::unique_ptr<Room> room_;
  AudioCtrl audio_ctrl_{&playback_};
  AVVideoCtrl video_ctrl_;

  // Guards the fields from here to last_auth_bits_; mutable for the const LocalIdentifier.
  mutable std::mutex mutex_;
  bool started_ = false;
  // Never true together with in_room_: EnterRoom sets it only outside a room, and OnLinkJoined
  // clears it before setting the other.
  bool joining_ = false;
  bool in_room_ = false;
  StartParam param_;
  EnterRoomParam room_param_;
  // Not owned. Kept after an exit or a lost link so that the last event can be delivered, replaced
  // by the next EnterRoom, and cleared by a stop or Destroy.
  AVRoomMulti::Delegate* delegate_ = nullptr;
  std::map<Op, int> forced_;
  std::map<Op, int> counts_;
  bool missing_audio_ctrl_ = false;
  bool missing_video_ctrl_ = false;
  bool missing_managers_ = false;
  bool missing_room_ = false;
  std::uint64_t last_auth_bits_ = 0;

  // The watch thread's own.
  std::vector<std::string> camera_nodes_;
  // The last camera listing, reused while camera_nodes_ stays the same. The constructor fills both
  // before the watch exists, so they need no lock.
  std::vector<FoundDevice> cameras_;
  // Null in loopback, where devices come and go through AddDevice and RemoveDevice.
  std::unique_ptr<DeviceWatch> watch_;
};

}  // namespace av::detail
