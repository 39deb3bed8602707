// The local-devices backend without a room: the generated camera, and the devices it lists on a
// machine without sound cards or cameras.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "tests/av/SdkTestClient.h"

// Fontconfig keeps its caches for the life of the process (the test-pattern camera draws text).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace avtest;

// Set up during static initialization, so the program folder is in place before a test body starts
// a context. The 10 frames per second configured here are what the rate checks below measure
// against.
const std::string kFolder = [] {
  const std::string folder = MakeProgramFolder("[Config]\r\nAvBackend=local\r\nAvCameraFps=10\r\n", false);
  UseProgramFolder(folder);
  return folder;
}();

struct CameraCase {
  int width;
  int height;
  // GoogleTest finds this by argument-dependent lookup and shows a failing case as 320x240 rather
  // than as raw bytes.
  friend void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class TestPatternCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(TestPatternCamera, DeliversFramesOfTheAskedSizeAtTheConfiguredRate) {
  const CameraCase c = GetParam();
  av::AVContext* context = StartContext("camera-test-1");
  ASSERT_NE(context, nullptr);
  auto* video = context->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(video->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  ASSERT_NE(camera, nullptr);
  // Index 0 may be real hardware, for which the exact size and rate checked below need not hold.
  if (camera->GetId() != "test-pattern-camera") GTEST_SKIP() << "a real camera is attached";
  FrameCollector frames;
  av::VideoFormat format;
  format.width = c.width;
  format.height = c.height;
  camera->SetPreviewParam(format);
  // Size and callback are set before the device is switched on, so counting starts with the
  // stream.
  camera->SetPreviewCallback(&FrameCollector::Callback, &frames);
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(camera->GetId(), true));
  // At 10 frames per second 12 frames take a little over a second; the 5 seconds are slack for a
  // loaded machine.
  ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 12; }, std::chrono::seconds(5)));
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(camera->GetId(), false));

  std::vector<std::uint8_t> pixels;
  const av::VideoFrame last = frames.Last(&pixels);
  EXPECT_EQ(c.width, last.desc.width);
  EXPECT_EQ(c.height, last.desc.height);
  EXPECT_EQ(av::COLOR_FORMAT_RGB24, last.desc.color_format);
  // Three bytes a pixel with no row padding: 320 x 240 gives 230400 bytes, 1280 x 720 gives
  // 2764800.
  EXPECT_EQ(static_cast<std::size_t>(c.width) * c.height * 3, pixels.size());
  EXPECT_EQ(pixels.size(), last.data_size);
  // The median keeps one late frame from deciding the result, as it could with an average.
  const double rate = MedianRate(frames.Arrivals());
  EXPECT_LE(rate, 11.5);
  EXPECT_GE(rate, 10.0 - kRateShortfall);
  // Pictures are written only when the variable names a folder, for looking at by eye; nothing is
  // checked on them.
  if (const char* dir = std::getenv("VEKO_AV_SNAPSHOT_DIR"))
    WritePpm(std::string(dir) + "/camera_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".ppm",
             pixels, c.width, c.height);
  context->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TestPatternCamera, ::testing::Values(CameraCase{320, 240}, CameraCase{1280, 720}),
                         [](const auto& info) {
                           // Ends the test name, as in Sizes/TestPatternCamera...320x240;
                           // GoogleTest accepts no punctuation here, so an x joins the numbers.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(TestPatternCameraPicture, MovesFromFrameToFrame) {
  av::AVContext* context = StartContext("camera-test-2");
  ASSERT_NE(context, nullptr);
  auto* video = context->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(video->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  ASSERT_NE(camera, nullptr);
  FrameCollector frames;
  camera->SetPreviewCallback(&FrameCollector::Callback, &frames);
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(camera->GetId(), true));
  ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 1; }));
  std::vector<std::uint8_t> first, later;
  frames.Last(&first);
  // Waiting for a higher count lets newer frames replace the one saved in first.
  ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 3; }));
  frames.Last(&later);
  // Equal sizes make the next check one about picture content, not about a changed format.
  EXPECT_EQ(first.size(), later.size());
  EXPECT_NE(first, later);
  EXPECT_EQ(640, frames.Last().desc.width);  // no preview size asked: the default
  context->Destroy();
}

// A render paints on the UI thread while the frame thread waits; the UI thread closing the camera
// meanwhile must not wait for that frame thread.
TEST(TestPatternCameraPicture, ClosingDoesNotWaitForAFrameInDelivery) {
  av::AVContext* context = StartContext("camera-test-3");
  ASSERT_NE(context, nullptr);
  auto* video = context->GetVideoDeviceMgr();
  auto* camera = static_cast<av::AVCameraDevice*>(video->GetDeviceByIndex(av::DEVICE_CAMERA, 0));
  // Shared by the frame thread and the test thread, with every field guarded by the mutex while
  // frames can arrive. The callback sets inside, the test sets release, and frames counts entries
  // into the callback.
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false, release = false;
    int frames = 0;
  } gate;
  camera->SetPreviewCallback(
      [](av::VideoFrame*, void* self) {
        auto* g = static_cast<Gate*>(self);
        std::unique_lock lock(g->mutex);
        ++g->frames;
        g->inside = true;
        g->changed.notify_all();
        // Waiting gives up the mutex, so the test can take it to read inside and set release. The
        // 5 second limit keeps a failed test from hanging the frame thread for good.
        g->changed.wait_for(lock, std::chrono::seconds(5), [&] { return g->release; });
      },
      &gate);
  ASSERT_EQ(av::AV_OK, video->SelectInputDevice(camera->GetId(), true));
  {
    std::unique_lock lock(gate.mutex);
    // The predicate also covers a callback that got in before this wait began, whose notification
    // would otherwise be missed.
    ASSERT_TRUE(gate.changed.wait_for(lock, std::chrono::seconds(3), [&] { return gate.inside; }));
  }
  const auto t0 = std::chrono::steady_clock::now();
  // The callback is still parked here, since release is false. A close that joined the frame
  // thread would last until the callback's 5 second limit and miss the 500 ms bound by far.
  EXPECT_EQ(av::AV_OK, video->SelectInputDevice(camera->GetId(), false));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
  EXPECT_FALSE(camera->IsEnabled());  // no further frame is delivered
  {
    std::lock_guard lock(gate.mutex);
    // Changed under the mutex, so the callback cannot test the old value and then sleep through
    // the notification.
    gate.release = true;
  }
  gate.changed.notify_all();
  context->Destroy();
  // Read without the mutex, which relies on Destroy having ended delivery. The count rises on
  // entry, so a second frame let through after the close would make it 2.
  EXPECT_EQ(1, gate.frames);
}

TEST(LocalDeviceList, AlwaysOffersAMicrophoneASpeakerAndTheAccompaniment) {
  av::AVContext* context = StartContext("device-test");
  ASSERT_NE(context, nullptr);
  auto* audio = context->GetAudioDeviceMgr();
  // A lower bound, because a machine with real sound cards may list more; the accompaniment and
  // the screen are single entries and are compared exactly.
  EXPECT_GE(audio->GetDeviceCount(av::DEVICE_MIC), 1);
  EXPECT_GE(audio->GetDeviceCount(av::DEVICE_PLAYER), 1);
  EXPECT_EQ(1, audio->GetDeviceCount(av::DEVICE_ACCOMPANY));
  auto* video = context->GetVideoDeviceMgr();
  EXPECT_GE(video->GetDeviceCount(av::DEVICE_CAMERA), 1);
  EXPECT_EQ(1, video->GetDeviceCount(av::DEVICE_LOCAL_SCREEN_VIDEO));
  // An unknown id is refused by the call's own return value, with no callback to wait for.
  EXPECT_EQ(av::AV_ERR_DEVICE_NOT_EXIST, video->SelectInputDevice("no-such-camera", true));
  // Without a system mix (AvSystemMixPcm) the accompaniment has nothing to capture.
  auto* accompany = static_cast<av::AVAccompanyDevice*>(audio->GetDeviceById(av::DEVICE_ACCOMPANY));
  // Choosing the system source succeeds even with nothing behind it; the lack shows only when the
  // device is switched on.
  EXPECT_EQ(av::AV_OK, accompany->SetSource("", "", av::ACCOMPANY_SOURCE_SYSTEM));
  EXPECT_EQ(av::AV_ERR_DEVICE_NOT_EXIST, audio->SelectInputDevice(av::DEVICE_ACCOMPANY, true));
  EXPECT_FALSE(accompany->IsEnabled());
  // An unknown source type, here 7, is refused already by SetSource.
  EXPECT_EQ(av::AV_ERR_INVALID_ARGUMENT, accompany->SetSource("", "", 7));
  context->Destroy();
}

}  // namespace
