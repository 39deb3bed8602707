/*
 * Turns the client's calls into tasks for one SDK thread, and events from the link and the
 * loopback control into delegate calls posted to that same thread. The started_, joining_ and
 * in_room_ flags under mutex_ decide what is let through: StartContext comes first, EnterRoom
 * starts a join, OnLinkJoined ends it, and ExitRoom, StopContext and Destroy share TearDown. Local
 * frames go from a device to the link; remote frames go from the link, if the room has requested
 * them, to the remote device of their source type. Sound passes through sender_ on the way out and
 * receiver_ on the way in.
 */
#include "platform/av/Context.h"

#include "platform/av/AudioDevices.h"
#include "platform/av/BrokerLink.h"
#include "platform/av/SdkLog.h"
#include "platform/av/DeviceDiscovery.h"
#include "platform/av/LocalVideoDevice.h"
#include "platform/av/LoopbackControl.h"
#include "platform/av/LoopbackLink.h"
#include "platform/av/RemoteVideoDevice.h"
#include "platform/av/TestPatternSource.h"
#include "platform/av/X11ScreenSource.h"
#include "platform/win32/ExceptionFilter.h"

#include <algorithm>
#include <filesystem>

namespace av::detail {
namespace {

// Null for an unknown source type tells the callers to drop the frame before any device is looked
// up.
const char* RemoteDeviceFor(int src_type) {
  switch (src_type) {
    case VIDEO_SRC_TYPE_CAMERA: return DEVICE_REMOTE_VIDEO;
    case VIDEO_SRC_TYPE_SCREEN: return DEVICE_REMOTE_SCREEN_VIDEO;
    case VIDEO_SRC_TYPE_MEDIA: return DEVICE_REMOTE_MEDIA_FILE_VIDEO;
    default: return nullptr;
  }
}

const char* LocalDeviceFor(int src_type) {
  switch (src_type) {
    case VIDEO_SRC_TYPE_CAMERA: return DEVICE_CAMERA;
    case VIDEO_SRC_TYPE_SCREEN: return DEVICE_LOCAL_SCREEN_VIDEO;
    case VIDEO_SRC_TYPE_MEDIA: return DEVICE_LOCAL_MEDIA_FILE_VIDEO;
    default: return nullptr;
  }
}

// A frame with its own copy of the pixels, for delivery on another thread.
struct OwnedFrame {
  // A frame without data counts as zero bytes, whatever its data_size says.
  explicit OwnedFrame(const VideoFrame& f) : frame(f), pixels(f.data, f.data + (f.data ? f.data_size : 0)) {}
  // Until this is called, the copied frame still holds the producer's pointer, which may be dead
  // by the time a task runs. Readers on another thread must therefore take the frame through here.
  VideoFrame& Get() {
    frame.data = pixels.empty() ? nullptr : pixels.data();
    return frame;
  }
  VideoFrame frame;
  std::vector<std::uint8_t> pixels;
};

}  // namespace

Context::Context(const AvSettings& settings, bool loopback)
    : settings_(settings), loopback_(loopback), thread_(std::make_unique<TaskThread>(&UseAlternateSignalStack)) {
  // The link exists before the sender and the devices, whose callbacks dereference link_.
  if (loopback_) link_ = std::make_unique<LoopbackLink>();
  else link_ = std::make_unique<BrokerLink>(settings_, &stats_);
  // The permission goes in as a callback on the atomic, not as a value, so a later change of room
  // or authority needs no message to the sender.
  sender_ = std::make_unique<AudioSender>([this](const AudioPacket& packet) { link_->SendAudio(packet); },
                                          [this] { return audio_permitted_.load(); }, &stats_);
  // Both managers draw on the same SelectDevice entry, so a forced result goes to whichever asks
  // first.
  auto forced = [this] { return TakeForced(Op::SelectDevice); };
  audio_mgr_ = std::make_unique<AudioDeviceManager>(thread_.get(), forced);
  video_mgr_ = std::make_unique<VideoDeviceManager>(thread_.get(), forced);
  room_ = std::make_unique<Room>(this);
  for (const char* type : {DEVICE_REMOTE_VIDEO, DEVICE_REMOTE_SCREEN_VIDEO, DEVICE_REMOTE_MEDIA_FILE_VIDEO})
    video_mgr_->Add(std::make_unique<RemoteVideoDevice>(type));
  // Every sound device of the loopback backend is simulated, the system mix too.
  const std::string mix = settings_.system_mix_pcm.empty() && loopback_ ? "null:440" : settings_.system_mix_pcm;
  // Left empty when no system mix is configured; the accompaniment device is added all the same.
  // In loopback an empty setting becomes "null:440", which OpenMixSource opens as a null device
  // with a 440 Hz tone.
  SoundDeviceOpener open_mix;
  if (!mix.empty()) open_mix = [mix] { return OpenMixSource(mix); };
  audio_mgr_->Add(std::make_unique<AccompanyDevice>(open_mix, sender_.get()));
  video_mgr_->Add(std::make_unique<MediaFileDevice>(this));
  if (loopback_) {
    AddLoopbackDevices();
    // Registered last, once the devices that the loopback control works on are in place.
    RegisterLoopbackContext(this);
  } else {
    AddLocalDevices();
  }
}

// The devices go first: stopping one tells the link.
Context::~Context() {
  watch_.reset();
  video_mgr_.reset();
  audio_mgr_.reset();
}

void Context::AddLoopbackMic(const std::string& id, const std::string& name) {
  const int tone = settings_.null_mic_tone_hz;
  audio_mgr_->Add(std::make_unique<MicDevice>(
      id, name, [tone] { return OpenNullSoundDevice(WaveDirection::Capture, tone); }, sender_.get()));
}

void Context::AddLoopbackPlayer(const std::string& id, const std::string& name) {
  audio_mgr_->Add(std::make_unique<PlayerDevice>(
      id, name, [] { return OpenNullSoundDevice(WaveDirection::Playback, 0); }, &playback_));
}

void Context::AddLoopbackDevices() {
  AddLoopbackMic("loopback-mic-0", "Loopback microphone");
  AddLoopbackPlayer("loopback-player-0", "Loopback speaker");
  // Neither video device gets a frame source here; InjectLocalFrame hands them their frames.
  video_mgr_->Add(std::make_unique<CameraDevice>("loopback-camera-0", "Loopback camera", this, nullptr, 10));
  video_mgr_->Add(std::make_unique<ScreenDevice>(this, nullptr));
}

void Context::AddLocalDevices() {
  // One snapshot both fills the managers and gives the watch its starting point, so later changes
  // are measured against the devices added here.
  const DeviceWatch::Snapshot found = ListLocalDevices();
  for (const auto& d : found.mics) AddLocalMic(d);
  for (const auto& d : found.players) AddLocalPlayer(d);
  const auto& cameras = found.cameras;
  for (const auto& d : cameras)
    video_mgr_->Add(std::make_unique<CameraDevice>(d.id, d.name, this, MakeV4l2Source(d.id), settings_.camera_fps));
  // The test pattern is not part of the snapshot, so a real camera plugged in later is added
  // beside it.
  if (cameras.empty())
    video_mgr_->Add(std::make_unique<CameraDevice>("test-pattern-camera", "Test pattern camera", this,
                                                   std::make_unique<TestPatternSource>(), settings_.camera_fps));
  video_mgr_->Add(std::make_unique<ScreenDevice>(this, std::make_unique<X11ScreenSource>()));
  // The watch lists on its own thread; what changed is applied on the SDK thread.
  watch_ = std::make_unique<DeviceWatch>(
      found, [this] { return ListLocalDevices(); }, std::chrono::milliseconds(settings_.device_poll_ms),
      [this](const DeviceWatch::Change& change) { thread_->Post([this, change] { ApplyDeviceChange(change); }); });
}

void Context::AddLocalMic(const FoundDevice& found) {
  const int tone = settings_.null_mic_tone_hz;
  // The opener outlives this call, so it captures its own copies of the id and the tone and no
  // reference to `found`.
  const std::string id = found.id;
  audio_mgr_->Add(std::make_unique<MicDevice>(
      found.id, found.name, [id, tone] { return OpenSoundDevice(WaveDirection::Capture, id, tone); },
      sender_.get()));
}

void Context::AddLocalPlayer(const FoundDevice& found) {
  const std::string id = found.id;
  audio_mgr_->Add(std::make_unique<PlayerDevice>(
      found.id, found.name, [id] { return OpenSoundDevice(WaveDirection::Playback, id, 0); }, &playback_));
}

// ---- AVContext ----------------------------------------------------------------------------

int Context::StartContext(const StartParam& param, AVCallback* callback) {
  // TakeForced locks mutex_ itself and std::mutex is not recursive, so it has to run before the
  // lock below. The call is counted even when it is then refused.
  const auto forced = TakeForced(Op::Start);
  {
    std::lock_guard lock(mutex_);
    if (started_) return AV_ERR_FAILED;
  }
  int result = forced.value_or(AV_OK);
  // A forced AV_OK does not skip this check: an empty identifier still ends in
  // AV_ERR_INVALID_ARGUMENT.
  if (result == AV_OK && param.identifier.empty()) result = AV_ERR_INVALID_ARGUMENT;
  if (result == AV_OK) {
    std::lock_guard lock(mutex_);
    started_ = true;
    param_ = param;
  }
  // From here on the outcome travels through the callback alone. A start with an empty identifier
  // returns AV_OK and reports its error in OnComplete; only a second start fails through the
  // return value.
  thread_->Post([callback, result] {
    if (callback) callback->OnComplete(result);
  });
  return AV_OK;
}

int Context::StopContext() {
  // A forced failure returns before any state changes, so the context stays started and in its
  // room.
  if (const auto forced = TakeForced(Op::Stop); forced && *forced != AV_OK) return *forced;
  {
    std::lock_guard lock(mutex_);
    started_ = in_room_ = joining_ = false;
    // Events already queued look the delegate up when they run, so clearing it here silences them.
    // A stop therefore gives no OnExitRoomComplete.
    delegate_ = nullptr;
  }
  TearDown();
  return AV_OK;
}

// Frames stop at once; the threads that produce them are joined on the SDK thread, never on the
// caller's: a producer may be waiting for the caller's thread to paint its last frame.
void Context::TearDown() {
  // Everything up to the Post takes effect on the caller's thread; the task then does the slow
  // part, leaving the room and stopping the devices.
  audio_permitted_ = false;
  receiver_.Clear();
  audio_mgr_->MarkAllDisabled();
  video_mgr_->MarkAllDisabled();
  thread_->Post([this] {
    link_->Leave();
    audio_mgr_->DisableAll();
    video_mgr_->DisableAll();
  });
}

int Context::EnterRoom(AVRoomMulti::Delegate* delegate, const EnterRoomParam& param) {
  const auto forced = TakeForced(Op::EnterRoom);
  StartParam who;
  {
    std::lock_guard lock(mutex_);
    // A pending join refuses a second one just as a joined room does. A null delegate is refused
    // because the result could not be reported.
    if (!started_ || in_room_ || joining_ || !delegate) return AV_ERR_FAILED;
    delegate_ = delegate;
    who = param_;
    room_param_ = param;
    // A forced failure leaves joining_ false, so the client may try again at once. delegate_ is
    // stored even then, since the failure is delivered through it.
    if (!forced || *forced == AV_OK) joining_ = true;
  }
  if (forced && *forced != AV_OK) {
    const int result = *forced;
    PostToDelegate([result](AVRoomMulti::Delegate* d) { d->OnEnterRoomComplete(result); });
    return AV_OK;
  }
  // `param` belongs to the caller and may be gone when the task runs, so the needed fields are
  // copied out first.
  const std::uint32_t room_id = param.relation_id;
  const std::uint64_t auth_bits = param.auth_bits;
  // The requests, sound and views of an earlier room are cleared and the audio right is set before
  // Join, so the new room does not start with leftovers.
  thread_->Post([this, room_id, auth_bits, who] {
    room_->Reset(room_id, auth_bits);
    receiver_.Clear();
    link_->SetViews({});
    link_->SetAudioRight((auth_bits & AUTH_BITS_SEND_AUDIO) != 0);
    link_->Join(room_id, who, this);
  });
  return AV_OK;
}

int Context::ExitRoom() {
  const auto forced = TakeForced(Op::ExitRoom);
  {
    std::lock_guard lock(mutex_);
    if (!in_room_ && !joining_) return AV_ERR_FAILED;
  }
  if (forced && *forced != AV_OK) return *forced;
  {
    std::lock_guard lock(mutex_);
    // Leaving is also allowed while a join is pending. With joining_ cleared, a late OnLinkJoined
    // returns without an event.
    in_room_ = joining_ = false;
  }
  TearDown();
  // Queued behind TearDown's task and ahead of the event: leave the link, empty the room, then
  // tell the delegate. delegate_ is kept, unlike in StopContext, so that the event can arrive.
  thread_->Post([this] { room_->Reset(0, 0); });
  PostToDelegate([](AVRoomMulti::Delegate* d) { d->OnExitRoomComplete(); });
  return AV_OK;
}

// Null while a join is still pending. OnLinkJoined sets in_room_ before it posts
// OnEnterRoomComplete, so after a successful join the client can fetch the room from inside that
// callback.
AVRoomMulti* Context::GetRoom() {
  std::lock_guard lock(mutex_);
  return in_room_ && !missing_room_ ? room_.get() : nullptr;
}

// Available from the start on, in a room or not. The missing_ flags let the loopback control show
// the client a null here and in the getters below.
AVAudioCtrl* Context::GetAudioCtrl() {
  std::lock_guard lock(mutex_);
  return started_ && !missing_audio_ctrl_ ? &audio_ctrl_ : nullptr;
}

AVVideoCtrl* Context::GetVideoCtrl() {
  std::lock_guard lock(mutex_);
  return started_ && !missing_video_ctrl_ ? &video_ctrl_ : nullptr;
}

AVAudioDeviceMgr* Context::GetAudioDeviceMgr() {
  std::lock_guard lock(mutex_);
  return started_ && !missing_managers_ ? audio_mgr_.get() : nullptr;
}

AVVideoDeviceMgr* Context::GetVideoDeviceMgr() {
  std::lock_guard lock(mutex_);
  return started_ && !missing_managers_ ? video_mgr_.get() : nullptr;
}

void Context::Destroy() {
  // The watch goes first because its callback posts tasks to thread_ that use the device managers.
  watch_.reset();
  if (loopback_) UnregisterLoopbackContext(this);
  {
    std::lock_guard lock(mutex_);
    delegate_ = nullptr;
    started_ = in_room_ = joining_ = false;
  }
  TearDown();
  // Queued tasks hold a bare `this`, so the thread has to stop before the delete.
  thread_->Stop();
  delete this;
}

// The lock is released before the caller uses the pointer, so a delegate may call back into the
// context without a deadlock on mutex_.
AVRoomMulti::Delegate* Context::CurrentDelegate() {
  std::lock_guard lock(mutex_);
  return delegate_;
}

template <class F>
void Context::PostToDelegate(F call) {
  // `call` is copied into the task, so callers must capture values and not references to their own
  // arguments.
  thread_->Post([this, call] {
    // Read on the SDK thread: a stop or destroy in between silences the event.
    if (auto* d = CurrentDelegate()) call(d);
  });
}

// ---- DeviceHost ----------------------------------------------------------------------------

void Context::OnLocalVideoState(int src_type, bool on) { link_->SetSending(src_type, on); }

void Context::OnLocalVideoFrame(const VideoFrame& frame) {
  {
    // Frames produced before the join completes or after leaving are dropped here. The lock ends
    // before the send, so a slow link does not block the other calls.
    std::lock_guard lock(mutex_);
    if (!in_room_) return;
  }
  link_->SendFrame(frame);
}

std::string Context::LocalIdentifier() const {
  std::lock_guard lock(mutex_);
  return param_.identifier;
}

// ---- RoomLinkEvents --------------------------------------------------------------------------

void Context::OnLinkJoined(int result) {
  {
    std::lock_guard lock(mutex_);
    // The join was given up by an exit or a stop in the meantime, so its result is no longer
    // wanted.
    if (!joining_) return;
    joining_ = false;
    // A failed join leaves both flags false, and EnterRoom is accepted again.
    in_room_ = result == AV_OK;
  }
  // Takes mutex_ itself, hence outside the block above, and comes before the event so that the
  // permission is settled when the delegate hears of the room.
  UpdateAudioPermission();
  PostToDelegate([result](AVRoomMulti::Delegate* d) { d->OnEnterRoomComplete(result); });
}

void Context::OnLinkLost(int reason, const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    // After an exit or a stop the loss is no news to the client.
    if (!in_room_) return;
    in_room_ = false;
  }
  UpdateAudioPermission();
  receiver_.Clear();
  PostToDelegate([reason, text](AVRoomMulti::Delegate* d) { d->OnRoomDisconnect(reason, text); });
}

// Media files have no mode of their own here: every type but the screen follows the camera's mode.
bool Context::SemiAutoReceives(int src_type) {
  std::lock_guard lock(mutex_);
  if (src_type == VIDEO_SRC_TYPE_SCREEN)
    return room_param_.screen_recv_mode == SCREEN_RECV_MODE_SEMI_AUTO_RECV_SCREEN_VIDEO;
  return room_param_.video_recv_mode == VIDEO_RECV_MODE_SEMI_AUTO_RECV_CAMERA_VIDEO;
}

void Context::OnLinkMember(int event_id, const std::string& identifier) {
  const std::vector<std::string> ids{identifier};
  // Offers always reach the delegate; the views start by themselves only in semi-automatic mode.
  if (event_id == EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO && SemiAutoReceives(VIDEO_SRC_TYPE_CAMERA))
    room_->AddRequest(identifier, VIDEO_SRC_TYPE_CAMERA);
  if (event_id == EVENT_ID_ENDPOINT_HAS_SCREEN_VIDEO && SemiAutoReceives(VIDEO_SRC_TYPE_SCREEN))
    room_->AddRequest(identifier, VIDEO_SRC_TYPE_SCREEN);
  if (event_id == EVENT_ID_ENDPOINT_HAS_MEDIA_FILE_VIDEO && SemiAutoReceives(VIDEO_SRC_TYPE_MEDIA))
    room_->AddRequest(identifier, VIDEO_SRC_TYPE_MEDIA);
  if (event_id == EVENT_ID_ENDPOINT_EXIT) receiver_.Forget(identifier);
  // Both callbacks run in one task, so no other event comes between the update and the offer.
  PostToDelegate([event_id, ids](AVRoomMulti::Delegate* d) {
    d->OnEndpointsUpdateInfo(event_id, ids);
    // Semi-automatic receive: a newly started video is offered to the client.
    if (event_id == EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO) d->OnSemiAutoRecvCameraVideo(ids);
    if (event_id == EVENT_ID_ENDPOINT_HAS_SCREEN_VIDEO) d->OnSemiAutoRecvScreenVideo(ids);
    if (event_id == EVENT_ID_ENDPOINT_HAS_MEDIA_FILE_VIDEO) d->OnSemiAutoRecvMediaFileVideo(ids);
  });
}

void Context::OnLinkAudioRight(const std::string& identifier, bool on) { receiver_.SetPermitted(identifier, on); }

void Context::OnLinkAudio(const std::string& identifier, std::uint32_t seq, std::uint64_t captured_us,
                          const std::uint8_t* data, std::size_t size) {
  {
    // Packets that find the member out of the room are dropped, since leaving has already cleared
    // the receiver.
    std::lock_guard lock(mutex_);
    if (!in_room_) return;
  }
  receiver_.OnPacket(identifier, seq, captured_us, data, size);
}

// The room must have stored the new bits before it calls this: the link takes them from the
// argument, but UpdateAudioPermission reads them back through room_->Authority().
void Context::OnAuthorityChanged(std::uint64_t auth_bits) {
  link_->SetAudioRight((auth_bits & AUTH_BITS_SEND_AUDIO) != 0);
  UpdateAudioPermission();
}

void Context::OnViewsChanged() { link_->SetViews(room_->RequestedViews()); }

void Context::UpdateAudioPermission() {
  // One update at a time: two callers could otherwise leave the older answer last.
  std::lock_guard serial(permission_mutex_);
  // Read before mutex_ is taken, so the room is not called with it held. The lock order is
  // permission_mutex_, then mutex_; callers must hold neither.
  const bool may_send = (room_->Authority() & AUTH_BITS_SEND_AUDIO) != 0;
  std::lock_guard lock(mutex_);
  audio_permitted_ = in_room_ && may_send;
}

void Context::OnLinkFrame(const VideoFrame& frame) {
  const char* type = RemoteDeviceFor(frame.desc.src_type);
  // A frame may still arrive for a view that is no longer requested, so the request is checked for
  // each one.
  if (!type || !room_->IsRequested(frame.identifier, frame.desc.src_type)) return;
  {
    std::lock_guard lock(mutex_);
    if (!in_room_) return;
  }
  if (auto* device = video_mgr_->Find<RemoteVideoDevice>(type)) {
    // Deliver needs a frame it may modify. Only the frame structure is copied; its data still
    // points to the link's pixels, which is enough because delivery happens within this call.
    VideoFrame copy = frame;
    device->Deliver(copy);
  }
}

// ---- Loopback control ------------------------------------------------------------------------

std::optional<int> Context::TakeForced(Op op) {
  std::lock_guard lock(mutex_);
  ++counts_[op];
  const auto it = forced_.find(op);
  if (it == forced_.end()) return std::nullopt;
  const int result = it->second;
  forced_.erase(it);
  return result;
}

void Context::RecordAuthBits(std::uint64_t bits) {
  std::lock_guard lock(mutex_);
  last_auth_bits_ = bits;
}

void Context::SetNextResult(Op op, int result) {
  std::lock_guard lock(mutex_);
  // Results do not queue up: a second one set before the call replaces the first.
  forced_[op] = result;
}

void Context::SetMissingControls(bool audio, bool video) {
  std::lock_guard lock(mutex_);
  missing_audio_ctrl_ = audio;
  missing_video_ctrl_ = video;
}

void Context::SetMissingRoomObjects(bool managers, bool room) {
  std::lock_guard lock(mutex_);
  missing_managers_ = managers;
  missing_room_ = room;
}

int Context::CallCount(Op op) {
  std::lock_guard lock(mutex_);
  const auto it = counts_.find(op);
  return it == counts_.end() ? 0 : it->second;
}

std::uint64_t Context::LastAuthBits() {
  std::lock_guard lock(mutex_);
  return last_auth_bits_;
}

// Reaches the delegate alone. Unlike OnLinkMember it requests no views and does not make the
// receiver forget a member.
void Context::InjectEndpointEvent(int event_id, const std::vector<std::string>& ids) {
  PostToDelegate([event_id, ids](AVRoomMulti::Delegate* d) { d->OnEndpointsUpdateInfo(event_id, ids); });
}

void Context::InjectSemiAutoOffer(int src_type, const std::vector<std::string>& ids) {
  PostToDelegate([src_type, ids](AVRoomMulti::Delegate* d) {
    if (src_type == VIDEO_SRC_TYPE_CAMERA) d->OnSemiAutoRecvCameraVideo(ids);
    if (src_type == VIDEO_SRC_TYPE_SCREEN) d->OnSemiAutoRecvScreenVideo(ids);
    if (src_type == VIDEO_SRC_TYPE_MEDIA) d->OnSemiAutoRecvMediaFileVideo(ids);
  });
}

void Context::InjectSwitchRoomResult(int result) {
  PostToDelegate([result](AVRoomMulti::Delegate* d) { d->OnSwitchRoomComplete(result); });
}

// Unlike OnLinkLost this does not ask whether the member is in a room, so the event goes out
// whenever there is a delegate.
void Context::InjectRoomDisconnect(int reason, const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    in_room_ = false;
  }
  UpdateAudioPermission();
  receiver_.Clear();
  // As a lost link: the member is gone from the room and may join it again.
  thread_->Post([this] { link_->Leave(); });
  PostToDelegate([reason, text](AVRoomMulti::Delegate* d) { d->OnRoomDisconnect(reason, text); });
}

void Context::InjectRemoteFrame(const VideoFrame& frame) {
  // The pixels are copied now because the caller's buffer need only last for this call; the shared
  // pointer keeps that one copy alive until the task has run.
  auto owned = std::make_shared<OwnedFrame>(frame);
  // Goes straight to the device, without the request and room checks that OnLinkFrame makes.
  thread_->Post([this, owned] {
    const char* type = RemoteDeviceFor(owned->frame.desc.src_type);
    if (auto* device = type ? video_mgr_->Find<RemoteVideoDevice>(type) : nullptr) device->Deliver(owned->Get());
  });
}

void Context::InjectLocalFrame(int src_type, const VideoFrame& frame) {
  auto owned = std::make_shared<OwnedFrame>(frame);
  thread_->Post([this, owned, src_type] {
    const char* type = LocalDeviceFor(src_type);
    if (!type) return;
    // Only the first device of the type gets the frame, even after AddDevice has added a second
    // camera. A cast of null gives null, so without a device nothing is delivered.
    AVDevice* device = video_mgr_->GetDeviceByIndex(type, 0);
    if (auto* camera = dynamic_cast<CameraDevice*>(device)) camera->Deliver(owned->Get());
    if (auto* screen = dynamic_cast<ScreenDevice*>(device)) screen->Deliver(owned->Get());
    if (auto* media = dynamic_cast<MediaFileDevice*>(device)) media->Deliver(owned->Get());
  });
}

// A new sound device is added before it is announced, so a client that reacts to the event can
// find it. Types other than microphone, player and camera are ignored.
void Context::AddDevice(const std::string& type, const std::string& id, const std::string& name) {
  if (type == DEVICE_MIC || type == DEVICE_PLAYER) {
    if (type == DEVICE_MIC) AddLoopbackMic(id, name);
    else AddLoopbackPlayer(id, name);
    AnnounceSoundDevice(type == DEVICE_MIC, id, name, true);
  } else if (type == DEVICE_CAMERA) {
    video_mgr_->Add(std::make_unique<CameraDevice>(id, name, this, nullptr, 10));
    video_mgr_->NotifyChange();
  }
}

void Context::RemoveDevice(const std::string& id) {
  if (AVDevice* device = audio_mgr_->GetDeviceById(id)) {
    // Type and name are read before Remove, after which `device` must not be used.
    const bool mic = device->GetType() == DEVICE_MIC;
    const std::string name = device->GetInfo().name;
    audio_mgr_->Remove(id);
    AnnounceSoundDevice(mic, id, name, false);
  } else if (video_mgr_->Remove(id)) {
    video_mgr_->NotifyChange();
  }
}

void Context::AnnounceSoundDevice(bool mic, const std::string& id, const std::string& name, bool is_new) {
  DetectedDeviceInfo info;
  info.flow = mic ? 1 : 0;
  info.device_id = id;
  info.description = name;
  info.is_new_device = is_new;
  audio_mgr_->NotifyDetect(info);
}

// ---- Devices plugged in or out (local backend) -------------------------------------------------

DeviceWatch::Snapshot Context::ListLocalDevices() {
  DeviceWatch::Snapshot now{ListSoundDevices(WaveDirection::Capture), ListSoundDevices(WaveDirection::Playback), {}};
  // Cameras are opened to be asked what they are: only when /dev/video* changed.
  std::vector<std::string> nodes;
  // With the error code, a /dev that cannot be opened gives an empty range instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec))
    if (entry.path().filename().string().rfind("video", 0) == 0) nodes.push_back(entry.path().string());
  // Directory order is unspecified; unsorted, the same nodes in another order would look like a
  // change and open the cameras again.
  std::sort(nodes.begin(), nodes.end());
  // With video0 and video1 present both times, the second call reuses cameras_. If there are no
  // nodes at the first call, the lists match as empty and no camera is probed.
  if (nodes != camera_nodes_) {
    camera_nodes_ = nodes;
    cameras_ = ListV4l2Cameras();
  }
  now.cameras = cameras_;
  return now;
}

void Context::ApplyDeviceChange(const DeviceWatch::Change& change) {
  // Removals go before additions, so an id found in both lists loses its old device first and not
  // the one just added.
  for (const auto& d : change.removed.mics) RemoveDevice(d.id);
  for (const auto& d : change.removed.players) RemoveDevice(d.id);
  for (const auto& d : change.added.mics) {
    AddLocalMic(d);
    AnnounceSoundDevice(true, d.id, d.name, true);
  }
  for (const auto& d : change.added.players) {
    AddLocalPlayer(d);
    AnnounceSoundDevice(false, d.id, d.name, true);
  }
  for (const auto& d : change.removed.cameras) video_mgr_->Remove(d.id);
  for (const auto& d : change.added.cameras)
    video_mgr_->Add(std::make_unique<CameraDevice>(d.id, d.name, this, MakeV4l2Source(d.id), settings_.camera_fps));
  // Cameras are announced once for the whole batch, sound devices one by one.
  if (!change.removed.cameras.empty() || !change.added.cameras.empty()) video_mgr_->NotifyChange();
}

void Context::SetMicLevel(const std::string& id, int level) {
  if (auto* mic = audio_mgr_->Find<MicDevice>(id)) mic->SetLevel(level);
}

// Gives -1 when the id is neither a microphone nor a player, which also covers cameras and unknown
// ids.
int Context::DeviceVolume(const std::string& id) {
  if (auto* mic = audio_mgr_->Find<MicDevice>(id)) return mic->GetVolume();
  if (auto* player = audio_mgr_->Find<PlayerDevice>(id)) return player->GetVolume();
  return -1;
}

bool Context::IsDeviceEnabled(const std::string& id) {
  if (AVDevice* d = audio_mgr_->GetDeviceById(id)) return d->IsEnabled();
  if (AVDevice* d = video_mgr_->GetDeviceById(id)) return d->IsEnabled();
  return false;
}

}  // namespace av::detail
