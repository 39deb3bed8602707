/*
 * Encodes screen pictures and mono sound into one Matroska file through FFmpeg. Open sets things
 * up in the order the muxer needs: format context, encoders with their streams, output file,
 * header. WriteVideo converts a picture and WriteSound collects samples into codec-sized frames;
 * both pass through Encode, which hands packets to the shared muxer under m_muxLock. The lock does
 * not cover the encoders or m_finished, so Finish has to run after the writing threads have ended.
 * It drains the encoders, then writes the trailer and closes the file.
 */
#include "plugins/recorder/MatroskaWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "plugins/recorder/RecorderLog.h"

namespace recorder {

namespace {

constexpr int kSampleRate = 48000;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// libx264 first: another H.264 encoder of the build may need hardware this machine lacks.
const AVCodec* VideoEncoders(int attempt) {
  switch (attempt) {
    case 0: return avcodec_find_encoder_by_name("libx264");
    case 1: return avcodec_find_encoder(AV_CODEC_ID_H264);
    case 2: return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<MatroskaWriter> MatroskaWriter::Open(const std::string& path, int width, int height, int fps,
                                                     bool withSound) {
  std::unique_ptr<MatroskaWriter> writer(new MatroskaWriter());
  writer->m_path = path;
  // The file's extension names no format (".tmp"): the muxer is chosen by name.
  if (avformat_alloc_output_context2(&writer->m_format, nullptr, "matroska", path.c_str()) < 0 || !writer->m_format) {
    Log("no Matroska muxer");
    return nullptr;
  }
  // The streams have to exist before avformat_write_header, which stores their parameters in the
  // file. An early return destroys the half-built writer, and its destructor releases whatever was
  // set up by then.
  if (!writer->OpenVideo(width, height, fps)) return nullptr;
  // Sound is optional: after a failure m_audio stays null, so HasSound() is false and WriteSound
  // refuses samples.
  if (withSound && !writer->OpenSound()) Log("no sound encoder: the recording has no sound");
  if (const int result = avio_open(&writer->m_format->pb, path.c_str(), AVIO_FLAG_WRITE); result < 0) {
    Log("cannot write " + path + ": " + ErrorText(result));
    return nullptr;
  }
  if (const int result = avformat_write_header(writer->m_format, nullptr); result < 0) {
    Log("cannot start " + path + ": " + ErrorText(result));
    return nullptr;
  }
  // Finish and the destructor test this flag, because a trailer may not be written without a
  // header.
  writer->m_headerWritten = true;
  return writer;
}

bool MatroskaWriter::OpenVideo(int width, int height, int fps) {
  for (int attempt = 0; const AVCodec* codec = VideoEncoders(attempt); ++attempt) {
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = width;
    context->height = height;
    // Timestamps count frames: at 25 fps, pts 50 means second 2.
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    // Asks for a key frame at least every two seconds (50 frames at 25 fps), which limits how much
    // a player decodes after a seek.
    context->gop_size = fps * 2;
    context->max_b_frames = 0;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->bit_rate = 2000000;
    // Matroska stores the codec's setup data once in the file header. The flag makes the encoder
    // put it in extradata; it must be set before avcodec_open2, and
    // avcodec_parameters_from_context copies the result to the stream.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (codec->id == AV_CODEC_ID_H264) {
      av_dict_set(&options, "preset", "veryfast", 0);
      av_dict_set(&options, "tune", "zerolatency", 0);
      av_dict_set(&options, "crf", "23", 0);
    }
    const int result = avcodec_open2(context, codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, and the caller still has
    // to free them.
    av_dict_free(&options);
    if (result < 0) {
      Log(std::string("video encoder ") + codec->name + " does not open: " + ErrorText(result));
      avcodec_free_context(&context);
      continue;
    }
    m_video = context;
    m_videoStream = avformat_new_stream(m_format, nullptr);
    avcodec_parameters_from_context(m_videoStream->codecpar, context);
    m_videoStream->time_base = context->time_base;
    m_picture = av_frame_alloc();
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = width;
    m_picture->height = height;
    av_frame_get_buffer(m_picture, 0);
    // Source and target have the same size, so this converts the pixel format without resizing;
    // BGR0 means the fourth byte is ignored.
    m_scale = sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                             nullptr, nullptr);
    return m_scale != nullptr;
  }
  Log("no video encoder opens");
  return false;
}

bool MatroskaWriter::OpenSound() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!codec) return false;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  context->sample_rate = kSampleRate;
  av_channel_layout_default(&context->ch_layout, 1);
  context->bit_rate = 96000;
  context->time_base = AVRational{1, kSampleRate};
  if (m_format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return false;
  }
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  // Rate and channel count are equal on both sides. The resampler turns 16-bit integers into
  // planar floats, one sample out for one sample in.
  if (swr_alloc_set_opts2(&m_resample, &context->ch_layout, AV_SAMPLE_FMT_FLTP, kSampleRate, &mono, AV_SAMPLE_FMT_S16,
                          kSampleRate, 0, nullptr) < 0 ||
      swr_init(m_resample) < 0) {
    swr_free(&m_resample);
    avcodec_free_context(&context);
    return false;
  }
  m_audio = context;
  // The stream is added after the last failure exit, so a failed sound setup leaves no empty
  // stream to be written into the header.
  m_audioStream = avformat_new_stream(m_format, nullptr);
  avcodec_parameters_from_context(m_audioStream->codecpar, context);
  m_audioStream->time_base = context->time_base;
  m_soundFrame = av_frame_alloc();
  m_soundFrame->format = AV_SAMPLE_FMT_FLTP;
  m_soundFrame->sample_rate = kSampleRate;
  av_channel_layout_copy(&m_soundFrame->ch_layout, &context->ch_layout);
  // frame_size is 0 for encoders that take frames of varying length. WriteSound uses the same
  // fallback, and the two must agree: this value sets the capacity of the frame's buffer.
  m_soundFrame->nb_samples = context->frame_size > 0 ? context->frame_size : 1024;
  av_frame_get_buffer(m_soundFrame, 0);
  return true;
}

MatroskaWriter::~MatroskaWriter() {
  // A writer dropped without Finish still gets its trailer. A writer that failed to open skips
  // this, and the calls below accept the pointers that are still null.
  if (!m_finished && m_headerWritten) Finish();
  if (m_format && m_format->pb) avio_closep(&m_format->pb);
  sws_freeContext(m_scale);
  swr_free(&m_resample);
  av_frame_free(&m_picture);
  av_frame_free(&m_soundFrame);
  avcodec_free_context(&m_video);
  avcodec_free_context(&m_audio);
  avformat_free_context(m_format);
}

std::string MatroskaWriter::VideoCodecName() const { return m_video ? m_video->codec->name : ""; }

// One frame in may give no packet or several, so the loop receives until the encoder wants more
// input (EAGAIN) or is fully drained (EOF). Neither of these is an error.
bool MatroskaWriter::Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  if (avcodec_send_frame(codec, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  bool ok = true;
  for (;;) {
    const int result = avcodec_receive_packet(codec, packet);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
    if (result < 0) {
      ok = false;
      break;
    }
    // The muxer may change the stream's time base when it writes the header. With 1/25 in the
    // codec and 1/1000 in the stream, pts 50 becomes 2000.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    std::lock_guard guard(m_muxLock);
    // The call takes over the packet's data and leaves the packet blank, so the same one serves
    // the next round. After a failed write the loop goes on emptying the encoder but reports
    // false.
    if (av_interleaved_write_frame(m_format, packet) < 0) ok = false;
  }
  av_packet_free(&packet);
  return ok;
}

bool MatroskaWriter::WriteVideo(const std::uint8_t* bgrx, int stride, std::int64_t pts) {
  // The encoder may still hold a reference to the previous picture's buffer;
  // av_frame_make_writable then gives m_picture a new one, so that picture is not overwritten.
  if (!bgrx || m_finished || av_frame_make_writable(m_picture) < 0) return false;
  const std::uint8_t* planes[1] = {bgrx};
  const int strides[1] = {stride};
  sws_scale(m_scale, planes, strides, 0, m_video->height, m_picture->data, m_picture->linesize);
  m_picture->pts = pts;
  if (!Encode(m_video, m_videoStream, m_picture)) return false;
  ++m_videoFrames;
  return true;
}

bool MatroskaWriter::EncodeSoundFrame(std::size_t samples) {
  if (av_frame_make_writable(m_soundFrame) < 0) return false;
  const std::uint8_t* input[1] = {reinterpret_cast<const std::uint8_t*>(m_pendingSound.data())};
  // The third argument is the room in the output frame, so nb_samples must hold the full frame
  // size on entry.
  const int converted = swr_convert(m_resample, m_soundFrame->data, m_soundFrame->nb_samples, input, static_cast<int>(samples));
  if (converted <= 0) return false;
  m_soundFrame->nb_samples = converted;
  m_soundFrame->pts = m_soundPts;
  // The sound clock advances by samples, matching the 1/48000 time base: 1024 samples move it by
  // 1024.
  m_soundPts += converted;
  m_pendingSound.erase(m_pendingSound.begin(), m_pendingSound.begin() + static_cast<std::ptrdiff_t>(samples));
  return Encode(m_audio, m_audioStream, m_soundFrame);
}

bool MatroskaWriter::WriteSound(const std::int16_t* samples, std::size_t count) {
  if (!m_audio || m_finished) return false;
  // Callers may pass blocks of whatever length; the rest waits here for the next call. With
  // 1024-sample frames, 2500 samples give two frames at pts 0 and 1024 and leave 452 pending.
  m_pendingSound.insert(m_pendingSound.end(), samples, samples + count);
  const auto frame = static_cast<std::size_t>(m_audio->frame_size > 0 ? m_audio->frame_size : 1024);
  while (m_pendingSound.size() >= frame) {
    // EncodeSoundFrame overwrites nb_samples with the converted count, so the full size is
    // restored before each frame.
    m_soundFrame->nb_samples = static_cast<int>(frame);
    if (!EncodeSoundFrame(frame)) return false;
  }
  return true;
}

bool MatroskaWriter::Finish() {
  if (m_finished) return false;
  // Set before the work starts, so a second call, or the destructor, does not drain and write the
  // trailer again.
  m_finished = true;
  bool ok = m_headerWritten && Encode(m_video, m_videoStream, nullptr);
  // Encode stands left of ok so that the sound is drained even when the video drain failed; the
  // trailer below is placed before ok for the same reason.
  if (m_audio) ok = Encode(m_audio, m_audioStream, nullptr) && ok;
  {
    std::lock_guard guard(m_muxLock);
    ok = m_headerWritten && av_write_trailer(m_format) == 0 && ok;
  }
  // avio_closep also nulls pb, which keeps the destructor from closing it twice. Buffered data is
  // flushed here, so a full disk can first show at this point.
  if (m_format->pb && avio_closep(&m_format->pb) < 0) ok = false;
  // A file without a single encoded picture counts as incomplete.
  return ok && m_videoFrames > 0;
}

}  // namespace recorder
