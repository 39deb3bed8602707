// Values and records of the audio/video SDK surface: result codes, device paths, frames, views,
// the context configuration and the room-entry parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace av {

// Result codes.
constexpr int AV_OK = 0;
constexpr int AV_ERR_FAILED = 1;
constexpr int AV_ERR_INVALID_ARGUMENT = 1004;
constexpr int AV_ERR_DEVICE_NOT_EXIST = 1301;
constexpr int AV_ERR_ROOM_SWITCH_FAILED = 2002;

// Device types; a device's type is also its id for the single-instance kinds.
inline constexpr const char* DEVICE_MIC = "\\audio\\mic";
inline constexpr const char* DEVICE_PLAYER = "\\audio\\player";
inline constexpr const char* DEVICE_ACCOMPANY = "\\audio\\accompany";
inline constexpr const char* DEVICE_CAMERA = "\\video\\camera";
inline constexpr const char* DEVICE_LOCAL_SCREEN_VIDEO = "\\video\\local_screen_video";
inline constexpr const char* DEVICE_LOCAL_MEDIA_FILE_VIDEO = "\\video\\local_media_file_video";
inline constexpr const char* DEVICE_REMOTE_VIDEO = "\\video\\remote_video";
inline constexpr const char* DEVICE_REMOTE_SCREEN_VIDEO = "\\video\\remote_screen_video";
inline constexpr const char* DEVICE_REMOTE_MEDIA_FILE_VIDEO = "\\video\\remote_media_file_video";

// Packed 24-bit rows, bytes B, G, R, top row first.
constexpr int COLOR_FORMAT_RGB24 = 8;
constexpr int COLOR_FORMAT_I420 = 0;

// Video source types.
constexpr int VIDEO_SRC_TYPE_CAMERA = 1;
constexpr int VIDEO_SRC_TYPE_SCREEN = 2;
constexpr int VIDEO_SRC_TYPE_MEDIA = 3;

// Endpoint events of OnEndpointsUpdateInfo.
constexpr int EVENT_ID_ENDPOINT_ENTER = 1;
constexpr int EVENT_ID_ENDPOINT_EXIT = 2;
constexpr int EVENT_ID_ENDPOINT_HAS_CAMERA_VIDEO = 3;
constexpr int EVENT_ID_ENDPOINT_NO_CAMERA_VIDEO = 4;
constexpr int EVENT_ID_ENDPOINT_HAS_AUDIO = 5;
constexpr int EVENT_ID_ENDPOINT_NO_AUDIO = 6;
constexpr int EVENT_ID_ENDPOINT_HAS_SCREEN_VIDEO = 7;
constexpr int EVENT_ID_ENDPOINT_NO_SCREEN_VIDEO = 8;
constexpr int EVENT_ID_ENDPOINT_HAS_MEDIA_FILE_VIDEO = 9;
constexpr int EVENT_ID_ENDPOINT_NO_MEDIA_FILE_VIDEO = 10;

// Authority bits of a room member (EnterRoomParam::auth_bits, AVRoomMulti::ChangeAuthority).
constexpr std::uint64_t AUTH_BITS_CREATE_ROOM = 0x01;
constexpr std::uint64_t AUTH_BITS_JOIN_ROOM = 0x02;
constexpr std::uint64_t AUTH_BITS_SEND_AUDIO = 0x04;
constexpr std::uint64_t AUTH_BITS_RECV_AUDIO = 0x08;
constexpr std::uint64_t AUTH_BITS_SEND_CAMERA_VIDEO = 0x10;
constexpr std::uint64_t AUTH_BITS_RECV_CAMERA_VIDEO = 0x20;
constexpr std::uint64_t AUTH_BITS_SEND_SCREEN_VIDEO = 0x40;
constexpr std::uint64_t AUTH_BITS_RECV_SCREEN_VIDEO = 0x80;

// Receive modes of EnterRoomParam: semi-automatic receives a member's video as soon as it starts.
constexpr int VIDEO_RECV_MODE_MANUAL = 0;
constexpr int VIDEO_RECV_MODE_SEMI_AUTO_RECV_CAMERA_VIDEO = 1;
constexpr int SCREEN_RECV_MODE_MANUAL = 0;
constexpr int SCREEN_RECV_MODE_SEMI_AUTO_RECV_SCREEN_VIDEO = 1;

// Accompaniment sources.
constexpr int ACCOMPANY_SOURCE_SYSTEM = 1;
constexpr int ACCOMPANY_SOURCE_PROCESS = 2;

struct VideoFrameDesc {
  int color_format = COLOR_FORMAT_RGB24;
  int width = 0;
  int height = 0;
  int rotate = 0;
  int src_type = VIDEO_SRC_TYPE_CAMERA;
};

// A decoded frame; the data belongs to the SDK and is valid only during the callback.
struct VideoFrame {
  VideoFrameDesc desc;
  std::string identifier;  // sender; empty for local frames
  std::uint32_t data_size = 0;
  std::uint8_t* data = nullptr;
  std::uint64_t time_stamp_us = 0;  // capture time, microseconds of the wall clock
};

// The render or preview format asked of a video device.
struct VideoFormat {
  std::string identifier;
  int width = 0;
  int height = 0;
  int color_format = COLOR_FORMAT_RGB24;
  int src_type = VIDEO_SRC_TYPE_CAMERA;
};

struct View {
  int video_src_type = VIDEO_SRC_TYPE_CAMERA;
  int size_type = 1;
};

// Sound played on the speaker (AVAudioCtrl::SetPlayerDataCallback): 16-bit mono samples after
// mixing, volume and mute; valid only during the callback.
struct AudioFrame {
  const std::int16_t* samples = nullptr;
  std::uint32_t sample_count = 0;
  std::uint32_t sample_rate = 48000;
  std::uint64_t time_stamp_us = 0;  // capture time of the newest sound in it (wall clock); 0: none
};

struct DeviceInfo {
  std::string name;
  std::string description;
};

struct DetectedDeviceInfo {
  int flow = 0;  // 1 capture (microphone), 0 render (player)
  std::string device_id;
  std::string description;
  bool is_new_device = false;
  bool is_used_device = false;
};

struct StartParam {
  int sdk_app_id = 0;
  std::string account_type;
  std::string app_id_at3rd;
  std::string identifier;
  std::string user_sig;
  int engine_ctrl_type = 1;
};

struct EnterRoomParam {
  std::uint32_t relation_id = 0;
  std::uint64_t auth_bits = 0;
  std::string auth_buffer;
  std::string control_role;
  int audio_category = 0;
  int video_recv_mode = 1;
  int screen_recv_mode = 0;
  bool auto_create_room = false;
};

}  // namespace av
