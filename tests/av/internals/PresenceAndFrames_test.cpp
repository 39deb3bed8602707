// Presence messages of broker rooms and the admission of frames before they are decoded.
#include <gtest/gtest.h>

#include <string>

#include "platform/av/FrameGate.h"
#include "platform/av/PresenceMessage.h"

namespace {

using namespace av::detail;

// Checks the text in which a member announces its video, audio and views, and the gate that holds
// arriving frames to an announced view. The first test formats a Presence, reads it back and then
// tries a table of odd texts. The second passes made-up times to FrameGate, so it needs no
// sleeping and does not depend on the machine's speed. ViewSpec links the two, as a part of the
// message and as the gate's measure.
std::optional<Presence> Parse(const std::string& text) {
  return Presence::Parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(PresenceMessage, RoundTripsAndReadsWhatItCanTrust) {
  Presence p;
  p.video = {false, true, true, false};
  p.audio = true;
  p.views[1] = {320, 240, 10};
  p.views[2] = {1920, 1080, 10};
  p.views[3] = {64, 64, 5};  // not running: not announced
  EXPECT_EQ("S 1 1 0 0 1 v1=320x240@10 v2=1920x1080@10", p.Format());
  const auto back = Parse(p.Format());
  ASSERT_TRUE(back);
  EXPECT_EQ(p.video, back->video);
  EXPECT_TRUE(back->audio);
  EXPECT_EQ((ViewSpec{320, 240, 10}), back->views[1]);
  EXPECT_FALSE(back->views[3].Valid());

  struct Case {
    std::string text;
    bool parses;
    bool audio;
    bool camera_view;
  };
  // A bad view is dropped alone: a size of 9000x9000, a rate of 0 or 300 or the index 7 still
  // leaves a message that parses. A broken message is refused whole. The text with a zero byte
  // gives its length explicitly, because otherwise the string would end after "S 1 0 0 0 1" and
  // look valid.
  const std::vector<Case> cases = {
      {"S 1 0 0 1", true, false, false},  // an older member: no authority, no views
      {"S 1 0 0 0 1 v1=640x480@10", true, true, true},
      {"S 1 0 0 0 0 v1=9000x9000@10", true, false, false},
      {"S 1 0 0 0 0 v1=640x480@0", true, false, false},
      {"S 1 0 0 0 0 v1=640x480@300", true, false, false},
      {"S 1 0 0 0 0 v7=640x480@10", true, false, false},
      {"S x", false, false, false},
      {"B", false, false, false},
      {std::string("S 1 0 0 0 1\0 v1=64x64@5", 24), false, false, false},
      {"S 1 0 0 0 1 " + std::string(300, 'v'), false, false, false},
  };
  for (const auto& c : cases) {
    const auto got = Parse(c.text);
    EXPECT_EQ(c.parses, got.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(c.audio, got->audio) << c.text;
    EXPECT_EQ(c.camera_view, got->views[1].Valid()) << c.text;
  }
}

TEST(FrameGate, AdmitsOnlyTheAnnouncedSizeAtTheAnnouncedRate) {
  const ViewSpec announced{320, 240, 10};
  FrameGate gate;
  // The first jittered frame comes 60 ms before t, so t must lie well after the clock's zero.
  auto t = FrameGate::Clock::time_point() + std::chrono::hours(1);
  EXPECT_FALSE(gate.Admit(announced, 8192, 8192, t));
  EXPECT_FALSE(gate.Admit(announced, 320, 241, t));
  EXPECT_FALSE(gate.Admit(ViewSpec{}, 320, 240, t));
  // At the announced rate, with network jitter: every frame passes.
  int admitted = 0;
  for (int i = 0; i < 50; ++i) {
    // The frames come at -60, 160, 140, 360 and 340 ms from t, so the gaps alternate between 220
    // and -20 ms. The gate must bear even a small step back in time.
    const auto jitter = std::chrono::milliseconds(i % 2 ? 60 : -60);
    admitted += gate.Admit(announced, 320, 240, t + std::chrono::milliseconds(100 * i) + jitter);
  }
  EXPECT_EQ(50, admitted);
  // A flood: a small burst passes, then about the announced rate (with its margin).
  t += std::chrono::seconds(10);
  admitted = 0;
  for (int i = 0; i < 1000; ++i) admitted += gate.Admit(announced, 320, 240, t + std::chrono::milliseconds(i));
  // The flood offers 1000 frames within one second, and at most 19 may pass.
  EXPECT_LE(admitted, 3 + 15 + 1);
}

}  // namespace
