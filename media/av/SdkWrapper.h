// The client's gate to the audio/video SDK (qavsdk, loaded at run time): context, room, views,
// devices, accompaniment, screen video and frame delivery. Every asynchronous result becomes a
// message posted to the video view window (GetVideoViewWindow; nothing is posted while it is
// null). Frames go to the renders of the owner.
//
// Threads: the operations run on the video view's thread; completions, events and frames come on
// the SDK's threads. One lock guards the lists, ids, flags and SDK pointers below; it is never
// held across an SDK call, a window message or a frame delivery.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "media/av/AvDeviceEntry.h"
#include "media/av/IVideoViews.h"
#include "platform/av/qavsdk.h"
#include "platform/win32/wintypes.h"

class SdkWrapper : public av::AVRoomMulti::Delegate, public av::AVCallbackDelegate<SdkWrapper> {
 public:
  explicit SdkWrapper(IVideoViews* owner);
  ~SdkWrapper() override;
  SdkWrapper(const SdkWrapper&) = delete;
  SdkWrapper& operator=(const SdkWrapper&) = delete;

  // Authority masks of the microphone for assistants and students.
  static constexpr std::uint64_t kMicOpenAuthority = 0xAF;
  static constexpr std::uint64_t kMicClosedAuthority = 0xAB;

  // ---- Context, room and views (SdkWrapper.cpp) ----
  // 1 when the library or its AVAPI_CreateContext export is missing, or the SDK gives no context.
  int CreateContext();
  int DestroyContext();
  // True from a successful start until the context is stopped or destroyed: the handler of a
  // posted WM_CLASS_AV_CONTEXT_STARTED (0) checks it, since the context may be gone meanwhile.
  bool IsContextStarted() const;
  int StartContext(const av::StartParam& param);
  int StopContext();
  int EnterRoom(const av::EnterRoomParam& param);
  int ExitRoom();
  int ChangeAuthority(std::uint64_t authBits, const std::string& authBuffer);
  int RequestViewList(const std::vector<std::string>& identifiers, const std::vector<av::View>& views);
  int CancelAllView();
  // The views the client receives (index-parallel copies).
  void GetRequestedViews(std::vector<std::string>& identifiers, std::vector<av::View>& views) const;
  bool IsLibraryLoaded() const { return m_createContext != nullptr; }

  // ---- Devices, accompaniment, screen video (SdkWrapperDevices.cpp) ----
  int OpenMic();
  int CloseMic();
  int SetMicId(const std::string& id);
  int SetPlayerId(const std::string& id);
  int SetCameraId(const std::string& id);
  std::string GetMicId() const;
  std::string GetPlayerId() const;
  std::string GetCameraId() const;
  // Reads the three device lists again from the SDK; a selection no longer listed gives way to the
  // first device. 1 when not in a room.
  int RefreshDevices();
  int GetMicList(std::vector<AvDeviceEntry>& list);
  int GetPlayerList(std::vector<AvDeviceEntry>& list);
  int GetCameraList(std::vector<AvDeviceEntry>& list);
  int OpenSpeaker();
  int CloseSpeaker();
  int SetMicVolume(int volume);
  int SetPlayerVolume(int volume);
  int OpenAccompany(const std::string& playerPath, const std::string& mediaFilePath, int sourceType);
  int CloseAccompany();
  void SetAccompanyVolume(int volume);
  int OpenCamera();
  int CloseCamera();
  int OpenScreenShare(int left, int top, int right, int bottom, int fps);
  int CloseScreenShare();
  int GetMicLevel();

  // ---- AVRoomMulti::Delegate ----
  void OnEnterRoomComplete(int result) override;
  void OnExitRoomComplete() override;
  void OnRoomDisconnect(int reason, const std::string& errorInfo) override;
  void OnEndpointsUpdateInfo(int eventId, const std::vector<std::string>& identifiers) override;
  void OnPrivilegeDiffNotify(int privilege) override;
  void OnSemiAutoRecvCameraVideo(const std::vector<std::string>& identifiers) override;
  void OnSemiAutoRecvScreenVideo(const std::vector<std::string>& identifiers) override;
  void OnSemiAutoRecvMediaFileVideo(const std::vector<std::string>& identifiers) override;
  void OnCameraSettingNotify(int width, int height, int fps) override;
  void OnSwitchRoomComplete(int result) override;

  // ---- The wrapper's own slots ----
  virtual void OnRoomExited(int reason, const std::string& text);
  // The change-authority completion: finishes a microphone open or close.
  virtual void OnAuthorityChanged(int result);
  virtual void OnReservedSlot();
  virtual void OnEndpointsChanged();
  virtual void OnAudioDeviceDetected(av::AVAudioDeviceMgr* mgr, av::DetectedDeviceInfo* info, bool* selected);

 private:
  // A consistent copy of the SDK pointers, taken under the lock.
  struct Sdk {
    av::AVContext* context = nullptr;
    av::AVRoomMulti* room = nullptr;
    av::AVAudioCtrl* audioCtrl = nullptr;
    av::AVVideoCtrl* videoCtrl = nullptr;
    av::AVAudioDeviceMgr* audioMgr = nullptr;
    av::AVVideoDeviceMgr* videoMgr = nullptr;
    bool Ready() const { return context && room && audioCtrl && videoCtrl && audioMgr && videoMgr; }
    bool ReadyButRoom() const { return context && audioCtrl && videoCtrl && audioMgr && videoMgr; }
    bool VideoReady() const { return context && audioCtrl && videoCtrl && videoMgr; }
  };
  enum class MicRequest { Open, Close };

  Sdk TakeSdk() const;
  static bool Post(UINT message, WPARAM wParam, LPARAM lParam);
  void OnStartContextComplete(int result);
  void OnSemiAutoRecv(int srcType, const std::vector<std::string>& identifiers);
  void SetupRemoteDevice(av::AVVideoDeviceMgr* mgr, const char* type, const av::VideoFormat& format);

  // Devices (SdkWrapperDevices.cpp).
  static int ListDevices(av::AVDeviceMgr* mgr, const char* type, std::vector<AvDeviceEntry>& list);
  static bool Contains(const std::vector<AvDeviceEntry>& list, const std::string& id);
  void RefreshCameraList(av::AVVideoDeviceMgr* mgr);
  // Stores `id` as the selection of `list`; the old device, when on, is switched off first.
  int SelectDevice(const std::string& id, const std::vector<AvDeviceEntry> SdkWrapper::*list,
                   std::string SdkWrapper::*selected, bool SdkWrapper::*on, bool input, bool useAudioMgr);
  void OnDeviceOperation(av::AVDeviceMgr* mgr, int operation, const std::string& id, int result);
  void OnDeviceChange(av::AVDeviceMgr* mgr);
  int SetVolumeOfSelected(const std::string SdkWrapper::*selected, int volume);

  // Frames (SdkWrapperFrames.cpp).
  void OnLocalFrame(const av::VideoFrame* frame);
  void OnRemoteFrame(const av::VideoFrame* frame);
  void ShowScreenFrame(IVideoRender* render, const av::VideoFrame* frame, const std::string& identifier);
  // Clears the remote camera view and tells the video view (WM_CLASS_AV_CLEAR_REMOTE_VIEW).
  void ClearRemoteCamera(IVideoRender* render);

  // SDK entry points (static trampolines with `this` as the custom data).
  static void StartCompletion(int result, void* self);
  static void AuthorityCompletion(int result, void* self);
  static void ViewListCompletion(const std::vector<std::string>& ids, const std::vector<av::View>& views, int result,
                                 void* self);
  static void CancelViewsCompletion(int result, void* self);
  static void DeviceOperationCallback(av::AVDeviceMgr* mgr, int operation, const std::string& id, int result,
                                      void* self);
  static void DeviceChangeCallback(av::AVDeviceMgr* mgr, void* self);
  static void DeviceDetectCallback(av::AVAudioDeviceMgr* mgr, av::DetectedDeviceInfo* info, bool* selected,
                                   void* self);
  static void LocalFrameCallback(av::VideoFrame* frame, void* self);
  static void RemoteFrameCallback(av::VideoFrame* frame, void* self);
  static void NoPreTreatment(av::VideoFrame* frame, void* self);

  IVideoViews* const m_owner;

  mutable std::mutex m_lock;
  av::AVContext* m_context = nullptr;
  av::AVRoomMulti* m_room = nullptr;
  av::AVAudioCtrl* m_audioCtrl = nullptr;
  av::AVVideoCtrl* m_videoCtrl = nullptr;
  av::AVAudioDeviceMgr* m_audioMgr = nullptr;
  av::AVVideoDeviceMgr* m_videoMgr = nullptr;

  av::VideoFormat m_localPreviewFormat;
  av::VideoFormat m_remoteCameraFormat;
  av::VideoFormat m_screenFormat;
  av::VideoFormat m_remoteScreenFormat;

  std::vector<std::string> m_requestedIds;
  std::vector<av::View> m_requestedViews;

  std::vector<AvDeviceEntry> m_micList;
  std::vector<AvDeviceEntry> m_playerList;
  std::vector<AvDeviceEntry> m_cameraList;
  std::string m_micId;
  std::string m_playerId;
  std::string m_cameraId;

  bool m_micOn = false;
  bool m_playerOn = false;
  bool m_cameraOn = false;
  bool m_screenOn = false;
  bool m_mediaFileOn = false;

  // Microphone authority changes in flight, oldest first; m_micWanted is the newest wish.
  std::deque<MicRequest> m_micRequests;
  bool m_micWanted = false;

  HMODULE m_library = nullptr;
  AVAPI_GetVersionFn m_getVersion = nullptr;
  AVAPI_CreateContextFn m_createContext = nullptr;
  AVAPI_EnableCrashReportFn m_enableCrashReport = nullptr;
};
