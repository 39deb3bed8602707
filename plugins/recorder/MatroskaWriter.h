// The recording's file: Matroska with one video stream (H.264, MPEG-4 when no H.264 encoder is
// there) of the screen and, when there is sound, one AAC stream (48 kHz mono). The video and the
// sound are written from one thread each; the muxer is shared under a lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

namespace recorder {

class MatroskaWriter {
 public:
  // Null when the file cannot be written (a folder that does not exist or may not be written)
  // or no encoder opens.
  static std::unique_ptr<MatroskaWriter> Open(const std::string& path, int width, int height, int fps, bool withSound);
  ~MatroskaWriter();
  MatroskaWriter(const MatroskaWriter&) = delete;
  MatroskaWriter& operator=(const MatroskaWriter&) = delete;

  // One picture of the screen (32-bit BGRX rows) at frame number `pts` (in 1 / fps seconds).
  bool WriteVideo(const std::uint8_t* bgrx, int stride, std::int64_t pts);
  // Sound samples (48 kHz mono), in order; they are encoded frame by frame.
  bool WriteSound(const std::int16_t* samples, std::size_t count);
  // The encoders drained and the file closed; true when it is complete.
  bool Finish();

  std::int64_t VideoFrames() const { return m_videoFrames; }
  bool HasSound() const { return m_audio != nullptr; }
  std::string VideoCodecName() const;

 private:
  MatroskaWriter() = default;
  bool OpenVideo(int width, int height, int fps);
  bool OpenSound();
  // Sends a frame (null: drain) through an encoder and muxes what comes out.
  bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
  bool EncodeSoundFrame(std::size_t samples);

  std::string m_path;
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVStream* m_videoStream = nullptr;
  AVFrame* m_picture = nullptr;
  SwsContext* m_scale = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVStream* m_audioStream = nullptr;
  AVFrame* m_soundFrame = nullptr;
  SwrContext* m_resample = nullptr;
  std::vector<std::int16_t> m_pendingSound;
  std::int64_t m_soundPts = 0;
  std::int64_t m_videoFrames = 0;
  bool m_headerWritten = false;
  bool m_finished = false;
  std::mutex m_muxLock;
};

}  // namespace recorder
