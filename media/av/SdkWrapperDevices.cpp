// SdkWrapper: microphone, speaker, camera, accompaniment and screen video, and the device notices.
#include <algorithm>

#include "app/Log.h"
#include "media/av/VideoViewWindow.h"
#include "classroom/WindowMessages.h"
#include "media/av/DeviceOpNotice.h"
#include "media/av/SdkWrapper.h"
#include "media/im/UserManager.h"
#include "platform/win32/windows.h"

// Appends to list without clearing it, so a caller wanting only current devices passes an empty
// vector. An index that yields no device is skipped, and 1301 comes back when none was added.
int SdkWrapper::ListDevices(av::AVDeviceMgr* mgr, const char* type, std::vector<AvDeviceEntry>& list) {
  const int count = mgr->GetDeviceCount(type);
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (av::AVDevice* device = mgr->GetDeviceByIndex(type, i)) {
      list.push_back({device->GetId(), device->GetInfo().name});
      ++found;
    }
  }
  return found > 0 ? 0 : 1301;
}

// Matches on the id alone; the name plays no part in deciding whether a device is still there.
bool SdkWrapper::Contains(const std::vector<AvDeviceEntry>& list, const std::string& id) {
  return std::any_of(list.begin(), list.end(), [&](const AvDeviceEntry& e) { return e.id == id; });
}

// The result of ListDevices is ignored on purpose: with no camera the list is simply empty, and
// the cached list and the selected id are both emptied to match.
void SdkWrapper::RefreshCameraList(av::AVVideoDeviceMgr* mgr) {
  std::vector<AvDeviceEntry> cameras;
  // The SDK is asked into a local vector first, so m_lock is held only for the swap of the cached
  // state and not during the enumeration.
  ListDevices(mgr, av::DEVICE_CAMERA, cameras);
  std::lock_guard lock(m_lock);
  m_cameraList = cameras;
  // A camera that went away gives way to the first one listed.
  if (m_cameraId.empty() || !Contains(m_cameraList, m_cameraId))
    m_cameraId = m_cameraList.empty() ? std::string() : m_cameraList.front().id;
}

// Rebuilds the three cached lists that SelectDevice checks ids against. A selection that is still
// listed is kept. Finding no devices still returns 0; only an SDK that is not ready gives 1.
int SdkWrapper::RefreshDevices() {
  const Sdk sdk = TakeSdk();
  if (!sdk.ReadyButRoom()) return 1;
  // RefreshCameraList takes and releases m_lock itself, so the cameras are done before the lock is
  // taken below.
  RefreshCameraList(sdk.videoMgr);
  std::vector<AvDeviceEntry> mics, players;
  ListDevices(sdk.audioMgr, av::DEVICE_MIC, mics);
  ListDevices(sdk.audioMgr, av::DEVICE_PLAYER, players);
  std::lock_guard lock(m_lock);
  m_micList = mics;
  // With "B" selected and only "A" and "C" listed now, the selection becomes "A"; with nothing
  // listed it becomes empty, which OpenMic answers with 1301.
  if (!Contains(m_micList, m_micId)) m_micId = mics.empty() ? std::string() : mics.front().id;
  m_playerList = players;
  if (!Contains(m_playerList, m_playerId)) m_playerId = players.empty() ? std::string() : players.front().id;
  return 0;
}

// ---- Microphone ------------------------------------------------------------------------------

int SdkWrapper::OpenMic() {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  if (g_userManager.GetRole() != 1) {
    // The microphone is enabled once the room grants the speaking right (OnAuthorityChanged).
    {
      // The request is queued before ChangeAuthority is called, so an answer that arrives quickly
      // already finds its entry.
      std::lock_guard lock(m_lock);
      m_micWanted = true;
      m_micRequests.push_back(MicRequest::Open);
    }
    if (ChangeAuthority(kMicOpenAuthority, std::string()) != 0) {
      {
        std::lock_guard lock(m_lock);
        // A request that could not be sent gets no answer. Its entry is taken back, or the next
        // answer would be matched to the wrong request.
        if (!m_micRequests.empty()) m_micRequests.pop_back();
      }
      WriteLog(L"CVideoViewDlg::OnOpenMic->openmic ChangeAuthority Failed", 1);
      return 1;
    }
    // The request is already on its way at this point: 1301 only tells the caller that no
    // microphone is selected at the moment.
    return GetMicId().empty() ? 1301 : 0;
  }
  const std::string id = GetMicId();
  if (id.empty()) return 1301;
  return sdk.audioMgr->SelectInputDevice(id, true);
}

// Unlike opening, closing does not wait for the room: the device is switched off at once, and a
// failed authority request is only logged.
int SdkWrapper::CloseMic() {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  if (g_userManager.GetRole() != 1) {
    {
      std::lock_guard lock(m_lock);
      // Clearing m_micWanted stops an earlier open, whose answer is still due, from switching the
      // device on after this close.
      m_micWanted = false;
      m_micRequests.push_back(MicRequest::Close);
    }
    if (ChangeAuthority(kMicClosedAuthority, std::string()) != 0) {
      {
        std::lock_guard lock(m_lock);
        if (!m_micRequests.empty()) m_micRequests.pop_back();
      }
      WriteLog(L"CVideoViewDlg::OnCloseMic->OnCloseMic ChangeAuthority Failed", 1);
    }
  }
  const std::string id = GetMicId();
  if (id.empty()) return 1301;
  return sdk.audioMgr->SelectInputDevice(id, false);
}

// Answers carry no request id, so each is matched to the oldest queued request. For an open
// followed quickly by a close, the first answer pops Open but finds m_micWanted false and leaves
// the device off; the second pops Close and needs no device call, since CloseMic made it already.
void SdkWrapper::OnAuthorityChanged(int result) {
  bool open = false;
  bool known = false;
  bool wanted;
  std::string id;
  av::AVAudioDeviceMgr* mgr;
  {
    std::lock_guard lock(m_lock);
    if (!m_micRequests.empty()) {
      known = true;
      open = m_micRequests.front() == MicRequest::Open;
      m_micRequests.pop_front();
      // A refused open leaves the microphone off, unless a newer request is still on its way.
      if (result != 0 && open && m_micRequests.empty()) {
        m_micWanted = false;
        m_micOn = false;
      }
    }
    // These are copied under the lock because the log, the post and the SDK call below run after
    // it is released.
    wanted = m_micWanted;
    id = m_micId;
    mgr = m_audioMgr;
  }
  // An answer with no queued request does not belong to OpenMic or CloseMic and changes nothing.
  if (!known) return;
  if (result != 0) {
    WriteLog(open ? L"CVideoViewDlg::OnOpenMic->openmic ChangeAuthority Failed"
                  : L"CVideoViewDlg::OnCloseMic->OnCloseMic ChangeAuthority Failed",
             1);
    // The view believed the microphone on since OpenMic returned: the refusal reaches it as the
    // microphone operation's result (wParam result, lParam 1 = the open it refuses).
    if (open) Post(WM_CLASS_AV_MIC_OPERATED, static_cast<WPARAM>(result), 1);
    return;
  }
  // A close asked meanwhile wins over this open.
  if (open && wanted && !id.empty() && mgr) mgr->SelectInputDevice(id, true);
}

// ---- Selection -------------------------------------------------------------------------------

int SdkWrapper::SelectDevice(const std::string& id, const std::vector<AvDeviceEntry> SdkWrapper::*list,
                             std::string SdkWrapper::*selected, bool SdkWrapper::*on, bool input, bool useAudioMgr) {
  std::string old;
  bool wasOn;
  av::AVDeviceMgr* mgr;
  {
    std::lock_guard lock(m_lock);
    // The id is checked against the cached list, not the SDK, so a newly plugged device can be
    // chosen only once a refresh or a device notice has updated that list.
    if (id.empty() || !Contains(this->*list, id)) return 1301;
    old = this->*selected;
    wasOn = this->*on;
    // Both casts are needed: the two managers are different types, and the conditional needs one
    // common base pointer type.
    mgr = useAudioMgr ? static_cast<av::AVDeviceMgr*>(m_audioMgr) : static_cast<av::AVDeviceMgr*>(m_videoMgr);
    this->*selected = id;
  }
  // Two devices of one kind never run at once: the caller opens the new one.
  if (wasOn && old != id && mgr && !old.empty()) {
    if (input) mgr->SelectInputDevice(old, false);
    else mgr->SelectOutputDevice(old, false);
  }
  return 0;
}

// The two flags at the end of these three calls say input rather than output, and audio manager
// rather than video manager. A camera is thus an input of the video manager.
int SdkWrapper::SetMicId(const std::string& id) {
  return SelectDevice(id, &SdkWrapper::m_micList, &SdkWrapper::m_micId, &SdkWrapper::m_micOn, true, true);
}

int SdkWrapper::SetPlayerId(const std::string& id) {
  return SelectDevice(id, &SdkWrapper::m_playerList, &SdkWrapper::m_playerId, &SdkWrapper::m_playerOn, false, true);
}

int SdkWrapper::SetCameraId(const std::string& id) {
  return SelectDevice(id, &SdkWrapper::m_cameraList, &SdkWrapper::m_cameraId, &SdkWrapper::m_cameraOn, true, false);
}

// The id getters return a copy made under the lock, so the caller can use it while a device notice
// changes the selection.
std::string SdkWrapper::GetMicId() const {
  std::lock_guard lock(m_lock);
  return m_micId;
}

std::string SdkWrapper::GetPlayerId() const {
  std::lock_guard lock(m_lock);
  return m_playerId;
}

std::string SdkWrapper::GetCameraId() const {
  std::lock_guard lock(m_lock);
  return m_cameraId;
}

// Asks the SDK afresh and leaves m_micList untouched. An id obtained here may therefore still be
// refused by SetMicId until the cached list holds it.
int SdkWrapper::GetMicList(std::vector<AvDeviceEntry>& list) {
  const Sdk sdk = TakeSdk();
  if (!sdk.context || !sdk.audioCtrl || !sdk.videoCtrl || !sdk.audioMgr) return 1;
  return ListDevices(sdk.audioMgr, av::DEVICE_MIC, list);
}

int SdkWrapper::GetPlayerList(std::vector<AvDeviceEntry>& list) {
  const Sdk sdk = TakeSdk();
  if (!sdk.context || !sdk.audioCtrl || !sdk.videoCtrl || !sdk.audioMgr) return 1;
  return ListDevices(sdk.audioMgr, av::DEVICE_PLAYER, list);
}

int SdkWrapper::GetCameraList(std::vector<AvDeviceEntry>& list) {
  const Sdk sdk = TakeSdk();
  if (!sdk.VideoReady()) return 1;
  return ListDevices(sdk.videoMgr, av::DEVICE_CAMERA, list);
}

// ---- Speaker, volumes, level -------------------------------------------------------------------

int SdkWrapper::OpenSpeaker() {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  const std::string id = GetPlayerId();
  if (id.empty()) return 1301;
  return sdk.audioMgr->SelectOutputDevice(id, true);
}

int SdkWrapper::CloseSpeaker() {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  const std::string id = GetPlayerId();
  if (id.empty()) return 1301;
  return sdk.audioMgr->SelectOutputDevice(id, false);
}

// Shared by both volume setters. It returns 0 also when the SDK is not ready or no device is
// selected, so 0 does not prove that a volume was set.
int SdkWrapper::SetVolumeOfSelected(const std::string SdkWrapper::*selected, int volume) {
  const Sdk sdk = TakeSdk();
  if (!sdk.ReadyButRoom()) return 0;
  std::string id;
  {
    std::lock_guard lock(m_lock);
    id = this->*selected;
  }
  av::AVDevice* device = id.empty() ? nullptr : sdk.audioMgr->GetDeviceById(id);
  if (!device) return 0;
  // The device is looked up by a plain id string, so its type is checked before the downcast.
  if (device->GetType() == av::DEVICE_MIC) return static_cast<av::AVMicDevice*>(device)->SetVolume(volume);
  if (device->GetType() == av::DEVICE_PLAYER) return static_cast<av::AVPlayerDevice*>(device)->SetVolume(volume);
  return 0;
}

int SdkWrapper::SetMicVolume(int volume) { return SetVolumeOfSelected(&SdkWrapper::m_micId, volume); }

int SdkWrapper::SetPlayerVolume(int volume) { return SetVolumeOfSelected(&SdkWrapper::m_playerId, volume); }

// A level of 0 can mean silence, but also no selected microphone or one that is not enabled.
int SdkWrapper::GetMicLevel() {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 0;
  const std::string id = GetMicId();
  av::AVDevice* device = id.empty() ? nullptr : sdk.audioMgr->GetDeviceById(id);
  if (!device || device->GetType() != av::DEVICE_MIC || !device->IsEnabled()) return 0;
  return static_cast<av::AVMicDevice*>(device)->GetDynamicVolume();
}

// ---- Accompaniment -----------------------------------------------------------------------------

int SdkWrapper::OpenAccompany(const std::string& playerPath, const std::string& mediaFilePath, int sourceType) {
  const Sdk sdk = TakeSdk();
  if (!sdk.ReadyButRoom()) return 1;
  // The accompaniment is looked up by its type constant, which serves as its device id too.
  av::AVDevice* device = sdk.audioMgr->GetDeviceById(av::DEVICE_ACCOMPANY);
  if (!device || device->GetType() != av::DEVICE_ACCOMPANY) return 1301;
  // The source is set before the device is enabled, and a refused source is returned without
  // enabling it.
  const int result = static_cast<av::AVAccompanyDevice*>(device)->SetSource(playerPath, mediaFilePath, sourceType);
  if (result != 0) return result;
  return sdk.audioMgr->SelectInputDevice(av::DEVICE_ACCOMPANY, true);
}

int SdkWrapper::CloseAccompany() {
  const Sdk sdk = TakeSdk();
  if (!sdk.ReadyButRoom()) return 1;
  if (!sdk.audioMgr->GetDeviceById(av::DEVICE_ACCOMPANY)) return 1301;
  return sdk.audioMgr->SelectInputDevice(av::DEVICE_ACCOMPANY, false);
}

void SdkWrapper::SetAccompanyVolume(int volume) {
  const Sdk sdk = TakeSdk();
  if (sdk.ReadyButRoom()) sdk.audioMgr->SetAccompanyVolume(volume);
}

// ---- Camera and screen -------------------------------------------------------------------------

int SdkWrapper::OpenCamera() {
  const Sdk sdk = TakeSdk();
  if (!sdk.VideoReady()) return 1;
  const std::string id = GetCameraId();
  av::AVDevice* device = id.empty() ? nullptr : sdk.videoMgr->GetDeviceById(id);
  if (!device || device->GetType() != av::DEVICE_CAMERA) return 1301;
  auto* camera = static_cast<av::AVCameraDevice*>(device);
  av::VideoFormat format;
  {
    std::lock_guard lock(m_lock);
    format = m_localPreviewFormat;
  }
  // Format and callbacks are in place before the device is selected, so they hold from the first
  // frame. The callbacks receive this as a raw pointer, so the wrapper must outlive them.
  camera->SetPreviewParam(format);
  camera->SetPreviewCallback(&SdkWrapper::LocalFrameCallback, this);
  camera->SetPreTreatmentCallback(&SdkWrapper::NoPreTreatment, this);
  return sdk.videoMgr->SelectInputDevice(id, true);
}

int SdkWrapper::CloseCamera() {
  const Sdk sdk = TakeSdk();
  if (!sdk.VideoReady()) return 1;
  const std::string id = GetCameraId();
  if (id.empty()) return 1301;
  return sdk.videoMgr->SelectInputDevice(id, false);
}

int SdkWrapper::OpenScreenShare(int left, int top, int right, int bottom, int fps) {
  const Sdk sdk = TakeSdk();
  if (!sdk.VideoReady()) return 1;
  av::AVDevice* device = sdk.videoMgr->GetDeviceById(av::DEVICE_LOCAL_SCREEN_VIDEO);
  if (!device || device->GetType() != av::DEVICE_LOCAL_SCREEN_VIDEO) return 1301;
  // The region picker may hand over the corners in any order; an empty region is refused.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Corners (800, 600) and (200, 100) end up as left 200, top 100, right 800, bottom 600. Corners
  // (200, 100) and (200, 600) have no width and give 1004.
  if (left == right || top == bottom) return 1004;
  auto* screen = static_cast<av::AVLocalScreenVideoDevice*>(device);
  av::VideoFormat format;
  {
    std::lock_guard lock(m_lock);
    format = m_screenFormat;
  }
  screen->SetPreviewParam(format);
  screen->SetPreviewCallback(&SdkWrapper::LocalFrameCallback, this);
  // A region or frame rate the device refuses ends the call here, before the screen is selected
  // for capture.
  const int result = screen->SetScreenCaptureParam(left, top, right, bottom, fps);
  if (result != 0) return result;
  return sdk.videoMgr->SelectInputDevice(av::DEVICE_LOCAL_SCREEN_VIDEO, true);
}

int SdkWrapper::CloseScreenShare() {
  const Sdk sdk = TakeSdk();
  if (!sdk.VideoReady()) return 1;
  if (!sdk.videoMgr->GetDeviceById(av::DEVICE_LOCAL_SCREEN_VIDEO)) return 1301;
  return sdk.videoMgr->SelectInputDevice(av::DEVICE_LOCAL_SCREEN_VIDEO, false);
}

// ---- Notifications -----------------------------------------------------------------------------

void SdkWrapper::DeviceOperationCallback(av::AVDeviceMgr* mgr, int operation, const std::string& id, int result,
                                         void* self) {
  // The user pointer comes back as void*, so it must have been registered as an SdkWrapper pointer
  // for this cast to hold.
  static_cast<SdkWrapper*>(self)->OnDeviceOperation(mgr, operation, id, result);
}

// Turns an SDK result into the on/off flag and a window message. These flags decide whether
// OnLocalFrame shows frames and whether SelectDevice closes the old device.
void SdkWrapper::OnDeviceOperation(av::AVDeviceMgr* mgr, int operation, const std::string& id, int result) {
  av::AVDevice* device = mgr ? mgr->GetDeviceById(id) : nullptr;
  if (!device) return;
  const std::string type = device->GetType();
  bool SdkWrapper::*flag = nullptr;
  UINT message = 0;
  // The comma keeps both assignments inside the one if branch. Accompaniment sets a message but no
  // flag, and a type not listed here leaves message 0 and is dropped.
  if (type == av::DEVICE_MIC) flag = &SdkWrapper::m_micOn, message = WM_CLASS_AV_MIC_OPERATED;
  else if (type == av::DEVICE_PLAYER) flag = &SdkWrapper::m_playerOn, message = WM_CLASS_AV_PLAYER_OPERATED;
  else if (type == av::DEVICE_ACCOMPANY) message = WM_CLASS_AV_ACCOMPANY_OPERATED;
  else if (type == av::DEVICE_CAMERA) flag = &SdkWrapper::m_cameraOn, message = WM_CLASS_AV_CAMERA_OPERATED;
  else if (type == av::DEVICE_LOCAL_SCREEN_VIDEO) flag = &SdkWrapper::m_screenOn, message = WM_CLASS_AV_SCREEN_OPERATED;
  else if (type == av::DEVICE_LOCAL_MEDIA_FILE_VIDEO)
    flag = &SdkWrapper::m_mediaFileOn, message = WM_CLASS_AV_MEDIA_FILE_OPERATED;
  if (!message) return;
  // A failed operation leaves the flag as it was but is still posted. Enabling the camera with
  // result 0 sets m_cameraOn and posts wParam 0, lParam 1.
  if (flag && result == 0) {
    std::lock_guard lock(m_lock);
    this->*flag = operation == 1;
  }
  Post(message, static_cast<WPARAM>(result), operation);
}

void SdkWrapper::DeviceChangeCallback(av::AVDeviceMgr* mgr, void* self) {
  static_cast<SdkWrapper*>(self)->OnDeviceChange(mgr);
}

void SdkWrapper::OnDeviceChange(av::AVDeviceMgr* mgr) {
  // Only the video manager's changes are handled here; audio devices are followed in
  // OnAudioDeviceDetected.
  if (auto* video = TakeSdk().videoMgr; video && static_cast<av::AVDeviceMgr*>(video) == mgr) RefreshCameraList(video);
}

void SdkWrapper::DeviceDetectCallback(av::AVAudioDeviceMgr* mgr, av::DetectedDeviceInfo* info, bool* selected,
                                      void* self) {
  static_cast<SdkWrapper*>(self)->OnAudioDeviceDetected(mgr, info, selected);
}

// Refreshes the cached list for one direction, adjusts the selection, then tells the window. Flow
// 1 means microphones; any other value is treated as players.
void SdkWrapper::OnAudioDeviceDetected(av::AVAudioDeviceMgr* mgr, av::DetectedDeviceInfo* info, bool* selected) {
  if (!mgr || !info) return;
  const bool mic = info->flow == 1;
  const char* type = mic ? av::DEVICE_MIC : av::DEVICE_PLAYER;
  std::string SdkWrapper::*current = mic ? &SdkWrapper::m_micId : &SdkWrapper::m_playerId;
  std::vector<AvDeviceEntry> SdkWrapper::*list = mic ? &SdkWrapper::m_micList : &SdkWrapper::m_playerList;

  std::vector<AvDeviceEntry> devices;
  ListDevices(mgr, type, devices);
  const std::string first = devices.empty() ? std::string() : devices.front().id;
  bool hasRoom;
  {
    std::lock_guard lock(m_lock);
    this->*list = devices;
    if (info->is_used_device) {
      if (selected) *selected = false;
      // A device reported as in use becomes the selection as it stands, and clearing *selected
      // makes the notice below carry wParam 0.
      this->*current = info->device_id;
    } else if (info->is_new_device && !devices.empty()) {
      // The selection moves to the first device listed, which need not be the one just reported.
      this->*current = first;
    } else if (!info->is_new_device && this->*current == info->device_id) {
      this->*current = first;  // the selected device went away
    }
    hasRoom = m_room != nullptr;
  }
  // Lists and selection are updated even without a room; only the notice is left out.
  if (!hasRoom) return;
  // The notice outlives this call as a message parameter, so it is allocated on the heap. Once
  // Post succeeds, the receiver owns it and has to delete it.
  auto* notice = new DeviceOpNotice{info->flow, info->description, info->device_id, info->is_new_device,
                                    info->is_used_device};
  if (!Post(WM_CLASS_AV_AUDIO_DEVICE_DETECTED, selected && *selected ? 1 : 0, reinterpret_cast<LPARAM>(notice)))
    delete notice;
}
