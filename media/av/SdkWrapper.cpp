// SdkWrapper: loading, context, room, authority and the remote views.
#include "media/av/SdkWrapper.h"

#include <algorithm>

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "media/av/VideoViewWindow.h"
#include "classroom/WindowMessages.h"
#include "media/im/UserManager.h"
#include "platform/win32/windows.h"

namespace {

// All four formats ask for RGB24 pictures and differ only in the source type.
av::VideoFormat MakeFormat(int srcType) {
  av::VideoFormat format;
  format.color_format = av::COLOR_FORMAT_RGB24;
  format.src_type = srcType;
  return format;
}

}  // namespace

SdkWrapper::SdkWrapper(IVideoViews* owner)
    : m_owner(owner),
      m_localPreviewFormat(MakeFormat(av::VIDEO_SRC_TYPE_CAMERA)),
      m_remoteCameraFormat(MakeFormat(av::VIDEO_SRC_TYPE_CAMERA)),
      m_screenFormat(MakeFormat(av::VIDEO_SRC_TYPE_SCREEN)),
      m_remoteScreenFormat(MakeFormat(av::VIDEO_SRC_TYPE_SCREEN)) {
  // StartContext hands the SDK the address of this callback, so it is bound to the wrapper before
  // any start can happen.
  start_callback_.Set(this, &SdkWrapper::OnStartContextComplete);
  // Loading at run time lets the client start without the library. The three exports are looked up
  // separately, and only a missing AVAPI_CreateContext turns audio and video off.
  m_library = LoadLibraryA("qavsdk.dll");
  if (m_library) {
    m_getVersion = reinterpret_cast<AVAPI_GetVersionFn>(GetProcAddress(m_library, "AVAPI_GetVersion"));
    m_createContext = reinterpret_cast<AVAPI_CreateContextFn>(GetProcAddress(m_library, "AVAPI_CreateContext"));
    m_enableCrashReport =
        reinterpret_cast<AVAPI_EnableCrashReportFn>(GetProcAddress(m_library, "AVAPI_EnableCrashReport"));
  }
  if (!m_createContext) WriteLog(L"SdkWrapper: qavsdk missing, audio and video are off", 1);
}

// The library stays loaded: the process may still hold code pointers into it.
SdkWrapper::~SdkWrapper() { DestroyContext(); }

// Copies all six pointers under one lock, so a caller gets a matching set and can call the SDK
// with the lock released. The copy does not keep the objects alive.
SdkWrapper::Sdk SdkWrapper::TakeSdk() const {
  std::lock_guard lock(m_lock);
  return {m_context, m_room, m_audioCtrl, m_videoCtrl, m_audioMgr, m_videoMgr};
}

// False when there is no view window or the message could not be queued. A caller that passes
// owned memory in lParam must free it then.
bool SdkWrapper::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = GetVideoViewWindow();
  return window && PostMessageW(window, message, wParam, lParam);
}

// Calling it again while a context exists returns 0 and creates nothing. The check and the store
// are two separate lock scopes, because the SDK call between them must run unlocked; calls
// therefore have to come from one thread.
int SdkWrapper::CreateContext() {
  if (!m_createContext) return 1;
  {
    std::lock_guard lock(m_lock);
    if (m_context) return 0;
  }
  av::AVContext* context = m_createContext();
  if (!context) return 1;
  std::lock_guard lock(m_lock);
  m_context = context;
  return 0;
}

// The pointers are cleared before Destroy, so a thread that takes a copy from then on sees null
// and backs off. Destroy runs unlocked because SDK threads take the same lock in their
// completions. A second call finds no context and does nothing.
int SdkWrapper::DestroyContext() {
  av::AVContext* context;
  {
    std::lock_guard lock(m_lock);
    context = m_context;
    m_context = nullptr;
    m_room = nullptr;
    m_audioCtrl = nullptr;
    m_videoCtrl = nullptr;
    m_audioMgr = nullptr;
    m_videoMgr = nullptr;
  }
  if (context) context->Destroy();
  return 0;
}

// The return value covers only the request; the outcome of the start arrives in
// OnStartContextComplete.
int SdkWrapper::StartContext(const av::StartParam& param) {
  av::AVContext* context = TakeSdk().context;
  if (!context) return 1;
  return context->StartContext(param, &start_callback_);
}

// Having no context counts as already stopped. The two controls are dropped only when the SDK
// reports success, which makes IsContextStarted false; after a failure it keeps its value. The
// context itself stays for a later start or destroy.
int SdkWrapper::StopContext() {
  av::AVContext* context = TakeSdk().context;
  if (!context) return 0;
  const int result = context->StopContext();
  if (result == 0) {
    std::lock_guard lock(m_lock);
    m_audioCtrl = nullptr;
    m_videoCtrl = nullptr;
  }
  return result;
}

// 0 means only that the request was made. The wrapper passes itself as the room delegate, so the
// result comes to OnEnterRoomComplete.
int SdkWrapper::EnterRoom(const av::EnterRoomParam& param) {
  av::AVContext* context = TakeSdk().context;
  if (!context) return 1;
  context->EnterRoom(this, param);
  return 0;
}

// The room state is not touched here; OnExitRoomComplete resets it once the SDK has left.
int SdkWrapper::ExitRoom() {
  av::AVContext* context = TakeSdk().context;
  if (!context) return 1;
  return context->ExitRoom();
}

int SdkWrapper::ChangeAuthority(std::uint64_t authBits, const std::string& authBuffer) {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  return sdk.room->ChangeAuthority(authBits, authBuffer, &SdkWrapper::AuthorityCompletion, this);
}

// Identifiers and views are matched by index, so two identifiers with one view give 1004, as does
// an empty list. The stored lists change only in ViewListCompletion.
int SdkWrapper::RequestViewList(const std::vector<std::string>& identifiers, const std::vector<av::View>& views) {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  if (identifiers.empty() || identifiers.size() != views.size()) return 1004;
  return sdk.room->RequestViewList(identifiers, views, &SdkWrapper::ViewListCompletion, this);
}

// The lists are emptied before the SDK is asked, so a second cancel finds nothing and returns 1.
// The completion only posts the result.
int SdkWrapper::CancelAllView() {
  const Sdk sdk = TakeSdk();
  if (!sdk.Ready()) return 1;
  {
    std::lock_guard lock(m_lock);
    if (m_requestedIds.empty()) return 1;
    m_requestedIds.clear();
    m_requestedViews.clear();
  }
  return sdk.room->CancelAllView(&SdkWrapper::CancelViewsCompletion, this);
}

// Both lists are copied under one lock, so index i names the same request in each.
void SdkWrapper::GetRequestedViews(std::vector<std::string>& identifiers, std::vector<av::View>& views) const {
  std::lock_guard lock(m_lock);
  identifiers = m_requestedIds;
  views = m_requestedViews;
}

// ---- Completions ----------------------------------------------------------------------------

void SdkWrapper::StartCompletion(int result, void* self) { static_cast<SdkWrapper*>(self)->OnStartContextComplete(result); }

// The message carries the SDK's code when the start failed, 1 when the context or a control is
// missing, and 0 on success. The controls are stored before the message goes out, so its handler
// finds IsContextStarted true unless the context was stopped meanwhile.
void SdkWrapper::OnStartContextComplete(int result) {
  if (result != 0) {
    Post(WM_CLASS_AV_CONTEXT_STARTED, static_cast<WPARAM>(result), 0);
    return;
  }
  av::AVContext* context = TakeSdk().context;
  av::AVAudioCtrl* audio = context ? context->GetAudioCtrl() : nullptr;
  av::AVVideoCtrl* video = context ? context->GetVideoCtrl() : nullptr;
  {
    std::lock_guard lock(m_lock);
    m_audioCtrl = audio;
    m_videoCtrl = video;
  }
  if (!audio || !video) {
    Post(WM_CLASS_AV_CONTEXT_STARTED, 1, 0);
    return;
  }
  // Posted: a send from here could wait for a view thread that is joining this SDK thread in
  // DestroyContext. The handler re-checks IsContextStarted before it enters the room.
  Post(WM_CLASS_AV_CONTEXT_STARTED, 0, 0);
}

bool SdkWrapper::IsContextStarted() const {
  std::lock_guard lock(m_lock);
  return m_context && m_audioCtrl && m_videoCtrl;
}

void SdkWrapper::AuthorityCompletion(int result, void* self) { static_cast<SdkWrapper*>(self)->OnAuthorityChanged(result); }

void SdkWrapper::ViewListCompletion(const std::vector<std::string>& ids, const std::vector<av::View>& views,
                                    int result, void* self) {
  auto* wrapper = static_cast<SdkWrapper*>(self);
  // A failed request leaves the earlier lists in force. On success they are replaced by what the
  // SDK reports back, not merged with it.
  if (result == 0) {
    std::lock_guard lock(wrapper->m_lock);
    wrapper->m_requestedIds = ids;
    wrapper->m_requestedViews = views;
  }
  Post(WM_CLASS_AV_VIEWS_REQUESTED, static_cast<WPARAM>(result), 0);
}

void SdkWrapper::CancelViewsCompletion(int result, void*) { Post(WM_CLASS_AV_VIEWS_CANCELLED, static_cast<WPARAM>(result), 0); }

// ---- Room delegate ------------------------------------------------------------------------

void SdkWrapper::OnEnterRoomComplete(int result) {
  if (result != 0) {
    Post(WM_CLASS_AV_ROOM_ENTERED, static_cast<WPARAM>(result), 0);
    return;
  }
  av::AVContext* context = TakeSdk().context;
  av::AVAudioDeviceMgr* audioMgr = context ? context->GetAudioDeviceMgr() : nullptr;
  av::AVVideoDeviceMgr* videoMgr = context ? context->GetVideoDeviceMgr() : nullptr;
  // One missing manager fails the whole entry with code 1, before anything is stored.
  if (!audioMgr || !videoMgr) {
    Post(WM_CLASS_AV_ROOM_ENTERED, 1, 0);
    return;
  }
  av::VideoFormat remoteCamera, remoteScreen;
  {
    std::lock_guard lock(m_lock);
    m_audioMgr = audioMgr;
    m_videoMgr = videoMgr;
    remoteCamera = m_remoteCameraFormat;
    remoteScreen = m_remoteScreenFormat;
  }
  // The callbacks go in before any device is selected, so the results of the selections below can
  // reach the wrapper.
  videoMgr->SetDeviceOperationCallback(&SdkWrapper::DeviceOperationCallback, this);
  videoMgr->SetDeviceChangeCallback(&SdkWrapper::DeviceChangeCallback, this);
  SetupRemoteDevice(videoMgr, av::DEVICE_REMOTE_VIDEO, remoteCamera);
  SetupRemoteDevice(videoMgr, av::DEVICE_REMOTE_SCREEN_VIDEO, remoteScreen);
  // Media file video shares the screen format; there is no separate one for it.
  SetupRemoteDevice(videoMgr, av::DEVICE_REMOTE_MEDIA_FILE_VIDEO, remoteScreen);
  RefreshCameraList(videoMgr);

  audioMgr->SetDeviceOperationCallback(&SdkWrapper::DeviceOperationCallback, this);
  audioMgr->SetDeviceDetectNotify(&SdkWrapper::DeviceDetectCallback, this);
  std::vector<AvDeviceEntry> mics, players;
  ListDevices(audioMgr, av::DEVICE_MIC, mics);
  ListDevices(audioMgr, av::DEVICE_PLAYER, players);
  {
    std::lock_guard lock(m_lock);
    m_micList = mics;
    // The first listed device becomes the selection. With no microphone the id is empty.
    m_micId = mics.empty() ? std::string() : mics.front().id;
    m_playerList = players;
    m_playerId = players.empty() ? std::string() : players.front().id;
  }

  // The room is stored last because it completes Ready(): until then, operations that need the
  // full set refuse, and by then the managers and device lists are in place. The context is not
  // null here, since both managers came from it.
  av::AVRoomMulti* room = context->GetRoom();
  {
    std::lock_guard lock(m_lock);
    m_room = room;
  }
  Post(WM_CLASS_AV_ROOM_ENTERED, room ? 0 : 1, 0);
}

// Does nothing when the manager lacks the device or reports another type; the cast below relies on
// that check. It runs on room entry and again for each announced video, so it must bear
// repetition.
void SdkWrapper::SetupRemoteDevice(av::AVVideoDeviceMgr* mgr, const char* type, const av::VideoFormat& format) {
  auto* device = mgr->GetDeviceById(type);
  if (!device || device->GetType() != type) return;
  auto* remote = static_cast<av::AVRemoteVideoDevice*>(device);
  mgr->SelectOutputDevice(type, true);
  remote->SetRenderParam(format);
  remote->SetRenderCallback(&SdkWrapper::RemoteFrameCallback, this);
}

// A requested exit and a lost connection share one reset and differ only in the posted reason.
void SdkWrapper::OnExitRoomComplete() { OnRoomExited(0, "everything is OK"); }

void SdkWrapper::OnRoomDisconnect(int reason, const std::string& errorInfo) { OnRoomExited(reason, errorInfo); }

// Translates the event into a source type: -1 stands for every source, 0 for nothing to remove. If
// t1 has camera and screen requested and its camera stops, only the t1 camera entry goes; if t1
// leaves, both go.
void SdkWrapper::OnEndpointsUpdateInfo(int eventId, const std::vector<std::string>& identifiers) {
  int srcType = 0;
  switch (eventId) {
    case av::EVENT_ID_ENDPOINT_EXIT: srcType = -1; break;  // every source of the member
    case av::EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO: srcType = av::VIDEO_SRC_TYPE_CAMERA; break;
    case av::EVENT_ID_ENDPOINT_NO_SCREEN_VIDEO: srcType = av::VIDEO_SRC_TYPE_SCREEN; break;
    case av::EVENT_ID_ENDPOINT_NO_MEDIA_FILE_VIDEO: srcType = av::VIDEO_SRC_TYPE_MEDIA; break;
    default: break;
  }
  if (srcType != 0) {
    std::vector<std::string> removed;
    {
      std::lock_guard lock(m_lock);
      for (const auto& id : identifiers) {
        // The index moves on only when nothing was erased, because an erase shifts the next entry
        // into the same place. Both lists lose the same index to stay parallel.
        for (std::size_t i = 0; i < m_requestedIds.size();) {
          if (m_requestedIds[i] == id && (srcType < 0 || m_requestedViews[i].video_src_type == srcType)) {
            m_requestedIds.erase(m_requestedIds.begin() + static_cast<std::ptrdiff_t>(i));
            m_requestedViews.erase(m_requestedViews.begin() + static_cast<std::ptrdiff_t>(i));
          } else {
            ++i;
          }
        }
        // The member is noted even when no request matched, so a picture still on show is cleared
        // too. The renders are handled after the lock is released, since clearing may post
        // messages.
        removed.push_back(id);
      }
    }
    // The renders record the member whose frames they show, so a departed member's picture goes.
    IVideoRender* camera = m_owner ? m_owner->RemoteCameraRender() : nullptr;
    IVideoRender* screen = m_owner ? m_owner->ScreenRender() : nullptr;
    for (const auto& id : removed) {
      const bool cameraGone = srcType < 0 || srcType == av::VIDEO_SRC_TYPE_CAMERA;
      const bool screenGone = srcType < 0 || srcType == av::VIDEO_SRC_TYPE_SCREEN;
      // When a single source stops, the view is cleared only if it still shows that kind of
      // picture; when the member leaves, the kind does not matter.
      if (camera && cameraGone && camera->GetIdentifier() == id &&
          (srcType < 0 || camera->GetViewKind() == av::VIDEO_SRC_TYPE_CAMERA))
        ClearRemoteCamera(camera);
      if (screen && screenGone && screen->GetIdentifier() == id &&
          (srcType < 0 || screen->GetViewKind() == av::VIDEO_SRC_TYPE_SCREEN))
        screen->Clear();
    }
  }
  // Runs for events that removed nothing as well, so other member changes are also announced.
  OnEndpointsChanged();
}

void SdkWrapper::OnPrivilegeDiffNotify(int) {}

void SdkWrapper::OnSemiAutoRecvCameraVideo(const std::vector<std::string>& identifiers) {
  OnSemiAutoRecv(av::VIDEO_SRC_TYPE_CAMERA, identifiers);
}

void SdkWrapper::OnSemiAutoRecvScreenVideo(const std::vector<std::string>& identifiers) {
  OnSemiAutoRecv(av::VIDEO_SRC_TYPE_SCREEN, identifiers);
}

void SdkWrapper::OnSemiAutoRecvMediaFileVideo(const std::vector<std::string>& identifiers) {
  OnSemiAutoRecv(av::VIDEO_SRC_TYPE_MEDIA, identifiers);
}

// Adds announced videos to the requested lists without asking the SDK for them. An empty
// announcement, or one outside a room, is ignored.
void SdkWrapper::OnSemiAutoRecv(int srcType, const std::vector<std::string>& identifiers) {
  av::AVVideoDeviceMgr* mgr;
  av::VideoFormat format;
  {
    std::lock_guard lock(m_lock);
    mgr = m_videoMgr;
    format = srcType == av::VIDEO_SRC_TYPE_CAMERA ? m_remoteCameraFormat : m_remoteScreenFormat;
  }
  if (identifiers.empty() || !mgr) return;
  const char* type = srcType == av::VIDEO_SRC_TYPE_CAMERA   ? av::DEVICE_REMOTE_VIDEO
                     : srcType == av::VIDEO_SRC_TYPE_SCREEN ? av::DEVICE_REMOTE_SCREEN_VIDEO
                                                            : av::DEVICE_REMOTE_MEDIA_FILE_VIDEO;
  SetupRemoteDevice(mgr, type, format);

  // Assistants and students receive only the lesson teacher's video; the teacher shows none.
  const int role = g_userManager.GetRole();
  const std::string teacher = CStringToAnsi(g_userManager.GetTeacherId());
  bool teacherScreen = false;
  {
    std::lock_guard lock(m_lock);
    for (const auto& id : identifiers) {
      // Noted before the role check, so the teacher's own client posts the message as well.
      if (srcType == av::VIDEO_SRC_TYPE_SCREEN && id == teacher) teacherScreen = true;
      // Role 1 skips every member. For another role with teacher t1, an announcement of t1 and s5
      // adds only t1.
      if (role == 1 || id != teacher) continue;
      bool known = false;
      for (std::size_t i = 0; i < m_requestedIds.size(); ++i)
        known |= m_requestedIds[i] == id && m_requestedViews[i].video_src_type == srcType;
      // The same member and source may be announced again; a second entry would duplicate the
      // request.
      if (!known) {
        m_requestedIds.push_back(id);
        m_requestedViews.push_back({srcType, 1});
      }
    }
  }
  if (teacherScreen) Post(WM_CLASS_AV_TEACHER_SCREEN, 0, 0);
}

void SdkWrapper::OnCameraSettingNotify(int, int, int) {}

// Code 2002 is handled as having left the room. On success the requests of the previous room are
// dropped and the view is told; other codes change nothing.
void SdkWrapper::OnSwitchRoomComplete(int result) {
  if (result == 2002) {
    OnRoomExited(2002, "swith room failed");
  } else if (result == 0) {
    {
      std::lock_guard lock(m_lock);
      m_requestedIds.clear();
      m_requestedViews.clear();
    }
    OnEndpointsChanged();
  }
}

// Drops all that belongs to the room in one locked step, so no thread sees half of it. The context
// and its two controls survive, which lets another room be entered without a new start. Waiting
// microphone requests go too, so they cannot carry over into the next room.
void SdkWrapper::OnRoomExited(int reason, const std::string&) {
  {
    std::lock_guard lock(m_lock);
    m_room = nullptr;
    m_requestedIds.clear();
    m_requestedViews.clear();
    m_videoMgr = nullptr;
    m_cameraList.clear();
    m_cameraId.clear();
    m_cameraOn = m_screenOn = m_mediaFileOn = false;
    m_audioMgr = nullptr;
    m_micList.clear();
    m_playerList.clear();
    m_micId.clear();
    m_playerId.clear();
    m_micOn = m_playerOn = false;
    m_micRequests.clear();
    m_micWanted = false;
  }
  Post(WM_CLASS_AV_ROOM_EXITED, static_cast<WPARAM>(reason), 0);
}

void SdkWrapper::OnReservedSlot() {}

// Stays silent until the room and both device managers are set, so member events during entry post
// nothing.
void SdkWrapper::OnEndpointsChanged() {
  if (TakeSdk().Ready()) Post(WM_CLASS_AV_ENDPOINTS_CHANGED, 0, 0);
}
