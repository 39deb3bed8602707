// A recording made with the classroom's buttons and the real plug-in, read back with FFmpeg: a
// window painting a known colour on the X screen, three seconds, then the file on the desktop
// must hold the pictures at about 10 a second, that colour where the window was, and a sound
// track (the system mix is a generated tone here).
#include <stdlib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <string>

#include "platform/win32/Utf8.h"
#include "tests/dialogs/DialogTestSupport.h"

// Xlib's macros (None, Status ...) would break the test framework's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPatternX = 240, kPatternY = 180, kPatternW = 400, kPatternH = 300;
constexpr unsigned long kPatternColour = 0x00C81E32;  // R 200, G 30, B 50

// A window of one colour on the X screen, on a connection of the test's own.
class PatternWindow {
 public:
  PatternWindow() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kPatternColour;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), kPatternX, kPatternY, kPatternW, kPatternH, 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, window_);
    XSync(display_, False);
  }
  ~PatternWindow() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  bool Shown() const { return display_ != nullptr; }
  // The colour the screen shows inside the window, as the X server reads it back.
  unsigned long ScreenColour() const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), kPatternX + 10, kPatternY + 10, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
    if (image) XDestroyImage(image);
    return pixel;
  }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
};

struct Readback {
  int videoPackets = 0;
  int audioPackets = 0;
  double videoRate = 0;
  std::string videoCodec;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // the 10th picture, 3 bytes a pixel
};

Readback Read(const std::string& path) {
  Readback result;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return result;
  avformat_find_stream_info(format, nullptr);
  const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  AVCodecContext* decoder = nullptr;
  if (video >= 0) {
    const AVCodecParameters* parameters = format->streams[video]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    result.videoCodec = codec ? codec->name : "";
    decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, parameters);
    avcodec_open2(decoder, codec, nullptr);
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int decoded = 0;
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == audio) ++result.audioPackets;
    if (packet->stream_index == video) {
      ++result.videoPackets;
      if (decoder && avcodec_send_packet(decoder, packet) == 0) {
        while (avcodec_receive_frame(decoder, frame) == 0) {
          if (++decoded != 10) continue;
          result.width = frame->width;
          result.height = frame->height;
          result.rgb.resize(static_cast<std::size_t>(frame->width) * frame->height * 3);
          SwsContext* scale = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                             frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
          std::uint8_t* planes[1] = {result.rgb.data()};
          int strides[1] = {frame->width * 3};
          sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
          sws_freeContext(scale);
        }
      }
    }
    av_packet_unref(packet);
  }
  if (video >= 0) result.videoRate = av_q2d(format->streams[video]->avg_frame_rate);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  return result;
}

class RecordingThroughTheClientTest : public dialogtest::DialogTest {};

TEST_F(RecordingThroughTheClientTest, TheButtonsRecordTheScreenWithSoundToTheDesktop) {
  PatternWindow pattern;
  ASSERT_TRUE(pattern.Shown()) << "no X display";
  ASSERT_EQ(pattern.ScreenColour(), kPatternColour);
  const std::string home = dialogtest::ProgramFolder() + "home";
  fs::create_directories(home + "/Desktop");
  fs::create_directories(home + "/.config");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n";
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  dialogtest::SetConfigValue("AvSystemMixPcm", "null:440");

  CMainWindow* window = OpenClassroom(1);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->m_recorderModule, nullptr) << "OBS.so did not load";
  dialogtest::Click(window->Ui().btnBeginRecord);
  ASSERT_TRUE(window->m_recording);
  EXPECT_TRUE(window->Ui().btnStopRecord->IsVisible());
  PumpUntil([] { return false; }, 3s);  // three seconds of recording
  dialogtest::Click(window->Ui().btnStopRecord);
  EXPECT_FALSE(window->m_recording);
  EXPECT_EQ(static_cast<const wchar_t*>(window->m_tipDlg.tipText->GetText()), std::wstring(L"视频录制成功，请在桌面查看"));

  const std::string file = Utf8::FromWide(window->m_recordingPath);
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(home + "/Desktop"));
  ASSERT_TRUE(fs::exists(file));
  const Readback back = Read(file);
  RecordProperty("codec", back.videoCodec);
  EXPECT_GE(back.videoPackets, 24) << "0.8 x 10 pictures a second x 3 s";
  EXPECT_LE(back.videoPackets, 40);
  EXPECT_GT(back.audioPackets, 0);
  ASSERT_FALSE(back.rgb.empty());
  const std::size_t at = (static_cast<std::size_t>(kPatternY + kPatternH / 2) * back.width + kPatternX + kPatternW / 2) * 3;
  EXPECT_NEAR(back.rgb[at], 200, 24);
  EXPECT_NEAR(back.rgb[at + 1], 30, 24);
  EXPECT_NEAR(back.rgb[at + 2], 50, 24);
}

}  // namespace
