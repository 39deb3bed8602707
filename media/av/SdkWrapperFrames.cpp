// SdkWrapper: delivery of local and remote video frames to the video view's renders.
#include "app/text/TextConversions.h"
#include "classroom/WindowMessages.h"
#include "media/av/ScreenFrameSize.h"
#include "media/av/SdkWrapper.h"
#include "media/im/UserManager.h"
#include "platform/win32/windows.h"

namespace {

constexpr int kMaxFrameSide = 8192;

// Frames from the room are untrusted: a size the pixels do not fill is never shown.
bool IsWellFormed(const av::VideoFrame* frame) {
  if (!frame || !frame->data) return false;
  const int w = frame->desc.width, h = frame->desc.height;
  if (w < 1 || h < 1 || w > kMaxFrameSide || h > kMaxFrameSide) return false;
  return static_cast<std::uint64_t>(frame->data_size) == static_cast<std::uint64_t>(w) * h * 3;
}

}  // namespace

void SdkWrapper::LocalFrameCallback(av::VideoFrame* frame, void* self) { static_cast<SdkWrapper*>(self)->OnLocalFrame(frame); }

void SdkWrapper::RemoteFrameCallback(av::VideoFrame* frame, void* self) {
  static_cast<SdkWrapper*>(self)->OnRemoteFrame(frame);
}

void SdkWrapper::NoPreTreatment(av::VideoFrame*, void*) {}

void SdkWrapper::OnLocalFrame(const av::VideoFrame* frame) {
  if (!m_owner || !IsWellFormed(frame)) return;
  bool cameraOn, screenOn;
  {
    std::lock_guard lock(m_lock);
    cameraOn = m_cameraOn;
    screenOn = m_screenOn;
  }
  if (frame->desc.src_type == av::VIDEO_SRC_TYPE_CAMERA && cameraOn) {
    if (IVideoRender* render = m_owner->OwnCameraRender()) {
      render->SetIdentifier(frame->identifier);
      render->SetFrame(frame);
      render->PlaceAsCamera();
    }
  } else if (frame->desc.src_type == av::VIDEO_SRC_TYPE_SCREEN && screenOn) {
    if (IVideoRender* render = m_owner->ScreenRender()) ShowScreenFrame(render, frame, frame->identifier);
  }
}

void SdkWrapper::OnRemoteFrame(const av::VideoFrame* frame) {
  if (!m_owner || !IsWellFormed(frame) || frame->desc.color_format != av::COLOR_FORMAT_RGB24) return;
  // The teacher's views show only the teacher's own video; the others only the teacher's.
  const int role = g_userManager.GetRole();
  if (role == 1 || frame->identifier != CStringToAnsi(g_userManager.GetTeacherId())) return;
  const int src = frame->desc.src_type;
  bool requested = false;
  {
    std::lock_guard lock(m_lock);
    for (std::size_t i = 0; i < m_requestedIds.size() && !requested; ++i)
      requested = m_requestedIds[i] == frame->identifier && m_requestedViews[i].video_src_type == src;
  }
  if (!requested) return;
  if (src == av::VIDEO_SRC_TYPE_CAMERA) {
    if (IVideoRender* render = m_owner->RemoteCameraRender()) {
      // The first frame since the view was cleared: the video view shows it.
      const bool first = render->GetIdentifier().empty();
      render->SetIdentifier(frame->identifier);
      render->SetFrame(frame);
      render->PlaceAsCamera();
      if (first) Post(WM_CLASS_AV_SHOW_REMOTE_VIEW, 0, 0);
    }
  } else if (src == av::VIDEO_SRC_TYPE_SCREEN) {
    if (IVideoRender* render = m_owner->ScreenRender()) ShowScreenFrame(render, frame, frame->identifier);
  }
}

void SdkWrapper::ClearRemoteCamera(IVideoRender* render) {
  render->Clear();
  Post(WM_CLASS_AV_CLEAR_REMOTE_VIEW, 0, 0);
}

void SdkWrapper::ShowScreenFrame(IVideoRender* render, const av::VideoFrame* frame, const std::string& identifier) {
  const int w = frame->desc.width, h = frame->desc.height;
  const bool widthChanged = g_screenFrameWidth.exchange(w) != w;
  const bool heightChanged = g_screenFrameHeight.exchange(h) != h;
  if (widthChanged || heightChanged) {
    // Posted: a send from this frame thread could wait on a UI thread that waits on the SDK.
    if (HWND host = m_owner->BrowserHostWindow()) PostMessageW(host, WM_MOVE, 0, 0);
  }
  render->SetIdentifier(identifier);
  render->SetFrame(frame);
  render->PlaceAsScreen();
}
