// Room sound inside the layer: the jitter buffer's order and bounds, the sender's authority check
// and mix, the receiver's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/av/AudioBlock.h"
#include "platform/av/AudioDecoder.h"
#include "platform/av/AudioEncoder.h"
#include "platform/av/AudioReceiver.h"
#include "platform/av/AudioSender.h"
#include "platform/av/JitterBuffer.h"

namespace {

using namespace av::detail;

// Tests the stages of room sound one by one, without a network or a sound device: packets into and
// out of the jitter buffer, decoding, mixing, sending and receiving. Tone and Packets supply real
// Opus data, which is needed because the jitter buffer and the receiver decode what they play. The
// tests choose the sequence numbers and capture times themselves, so a block that comes out can be
// traced to the packet that went in. Where silence alone would not tell why a packet was refused,
// the RoomStats counters do.
AudioBlock Tone(double hz, int amplitude, int block_index) {
  AudioBlock block;
  for (int i = 0; i < kAudioBlockSamples; ++i) {
    // Time runs on from one block to the next, so consecutive blocks join without a jump in the
    // wave.
    const double t = static_cast<double>(block_index * kAudioBlockSamples + i) / kAudioRate;
    block[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * t)));
  }
  return block;
}

double Rms(const AudioBlock& block) {
  double sum = 0;
  for (auto s : block) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / block.size());
}

// Opus packets of a 1 kHz tone, one per block.
std::vector<std::vector<std::uint8_t>> Packets(int count) {
  // One encoder makes the whole run, since Opus carries state from block to block and the packets
  // must form a single stream.
  AudioEncoder encoder;
  std::vector<std::vector<std::uint8_t>> packets(count);
  for (int i = 0; i < count; ++i) EXPECT_TRUE(encoder.Encode(Tone(1000, 8000, i), &packets[i]));
  return packets;
}

// Each step adds a packet (seq >= 0; its capture time is seq * 1000 + 1) or pulls one block (seq
// -1) and checks what came: the expected add outcome, or which packet played (-1 concealed,
// -2 silent).
struct Step {
  int seq;
  int expect;
};
enum : int { kStored = 100, kLate, kDuplicate, kDroppedOldest };

struct JitterCase {
  const char* name;
  std::vector<Step> steps;
};

TEST(JitterBuffer, KeepsOrderAndBounds) {
  // Sequence numbers index this array directly, and the cases go up to 502.
  const auto packets = Packets(600);
  // Playing starts once three packets are held, so in the first case the pulls after packets 0 and
  // 1 give -2. The full buffer holds ten: packet 10 pushes out 0 and packet 11 pushes out 1, so 2
  // plays first. A stream that runs dry is concealed for three blocks and then falls silent. In
  // the last case packet 500 discards the waiting 1 and 2, and three packets must gather again
  // before it plays.
  const std::vector<JitterCase> cases = {
      {"60 ms buffered before a spurt plays", {{0, kStored}, {-1, -2}, {1, kStored}, {-1, -2}, {2, kStored}, {-1, 0},
                                               {-1, 1}, {-1, 2}}},
      {"reordered packets play in order", {{1, kStored}, {0, kStored}, {2, kStored}, {-1, 0}, {-1, 1}, {-1, 2}}},
      {"late and doubled packets are dropped",
       {{0, kStored}, {1, kStored}, {2, kStored}, {-1, 0}, {-1, 1}, {0, kLate}, {2, kDuplicate}, {-1, 2}}},
      {"a gap is concealed", {{0, kStored}, {1, kStored}, {3, kStored}, {4, kStored}, {-1, 0}, {-1, 1}, {-1, -1},
                              {-1, 3}, {2, kLate}, {-1, 4}}},
      {"a full buffer drops the oldest",
       {{0, kStored}, {1, kStored}, {2, kStored}, {3, kStored}, {4, kStored}, {5, kStored}, {6, kStored},
        {7, kStored}, {8, kStored}, {9, kStored}, {10, kDroppedOldest}, {11, kDroppedOldest}, {-1, 2}}},
      {"a stream that keeps missing ends", {{0, kStored}, {1, kStored}, {2, kStored}, {-1, 0}, {-1, 1}, {-1, 2},
                                            {-1, -1}, {-1, -1}, {-1, -1}, {-1, -2}}},
      {"a far jump starts a new stream",
       {{0, kStored}, {1, kStored}, {2, kStored}, {-1, 0}, {500, kStored}, {-1, -2}, {501, kStored},
        {502, kStored}, {-1, 500}}},
  };
  for (const auto& c : cases) {
    JitterBuffer buffer;
    int step = 0;
    for (const auto& s : c.steps) {
      ++step;
      if (s.seq >= 0) {
        const auto added = buffer.Add(static_cast<std::uint32_t>(s.seq), s.seq * 1000 + 1, packets[s.seq].data(),
                                      packets[s.seq].size());
        const int got = added == JitterBuffer::Added::Stored       ? kStored
                        : added == JitterBuffer::Added::Late       ? kLate
                        : added == JitterBuffer::Added::Duplicate  ? kDuplicate
                                                                   : kDroppedOldest;
        EXPECT_EQ(s.expect, got) << c.name << ", step " << step;
        continue;
      }
      AudioBlock block;
      JitterBuffer::Played played;
      int got = -2;
      // Dividing the capture time by 1000 gives back the packet number: packet 2 was added with
      // 2001. When Next returns false, got stays at -2.
      if (buffer.Next(&block, &played)) got = played.concealed ? -1 : static_cast<int>(played.captured_us / 1000);
      EXPECT_EQ(s.expect, got) << c.name << ", step " << step;
      if (got >= 0) {
        // A tone with a peak of 8000 has an RMS of about 5657, so 1000 leaves room for coding loss
        // and still rules out silence.
        EXPECT_GT(Rms(block), 1000) << c.name << ", step " << step;
      }
    }
  }
}

TEST(JitterBuffer, DropsADelayThatABurstLeft) {
  const auto packets = Packets(200);
  JitterBuffer buffer;
  // A stall, then eight packets at once: 160 ms buffered; then one packet per pull.
  for (int seq = 0; seq < 8; ++seq) buffer.Add(seq, 1, packets[seq].data(), packets[seq].size());
  // Each of these 150 rounds adds one packet and pulls one block, so the surplus shrinks only if
  // the buffer itself gives some up.
  for (int seq = 8; seq < 158; ++seq) {
    buffer.Add(seq, 1, packets[seq].data(), packets[seq].size());
    AudioBlock block;
    JitterBuffer::Played played;
    ASSERT_TRUE(buffer.Next(&block, &played));
    // Shortening the delay must not show up as a gap.
    ASSERT_FALSE(played.concealed);
  }
  // Three seconds later it holds about the 60 ms target again, never less.
  AudioBlock block;
  JitterBuffer::Played played;
  // Pulling without adding counts the real blocks that are left; the first concealed one ends the
  // count.
  int buffered = 0;
  while (buffer.Next(&block, &played) && !played.concealed) ++buffered;
  EXPECT_GE(buffered, JitterBuffer::kTargetBlocks);
  EXPECT_LE(buffered, JitterBuffer::kTargetBlocks + 2);
}

TEST(AudioDecoder, RefusesWhatIsNotOneOpusBlock) {
  AudioDecoder decoder;
  AudioBlock block;
  block.fill(7);
  const std::vector<std::uint8_t> garbage(40, 0xFF);
  EXPECT_FALSE(decoder.Decode(garbage.data(), garbage.size(), &block));
  EXPECT_FALSE(decoder.Decode(nullptr, 10, &block));
  const std::vector<std::uint8_t> huge(5000, 0x08);
  EXPECT_FALSE(decoder.Decode(huge.data(), huge.size(), &block));
  EXPECT_EQ(7, block[0]);  // untouched
}

TEST(AudioMix, ScalesByVolumeAndClips) {
  AudioBlock loud;
  loud.fill(30000);
  AudioBlock half;
  half.fill(1000);
  AudioMix mix;
  mix.Add(half, 50);
  EXPECT_EQ(500, mix.Result()[0]);
  mix.Add(loud, 100);
  EXPECT_EQ(30500, mix.Result()[0]);
  // The sum carries on after Result is read: 30500 + 30000 = 60500, which is beyond 16 bits.
  // Without clipping it would wrap to -5036, a loud click.
  mix.Add(loud, 100);
  EXPECT_EQ(32767, mix.Result()[0]);
  AudioMix muted;
  muted.Add(loud, 0);
  EXPECT_EQ(0, muted.Result()[100]);
}

struct SentLog {
  std::vector<AudioPacket> packets;
};

TEST(AudioSender, SendsOnlyWithTheAuthorityAndMixesTheAccompaniment) {
  RoomStats stats;
  SentLog sent;
  bool permitted = false;
  // The sender asks for permission again as blocks arrive, which lets the test grant the authority
  // midway through `permitted`.
  AudioSender sender([&](const AudioPacket& p) { sent.packets.push_back(p); }, [&] { return permitted; }, &stats);
  // Only the addresses matter, since they identify the source. All these values are 0, yet `other`
  // below is still told apart from `mic`.
  const int mic = 0, accompany = 0;
  sender.Attach(AudioSender::Source::Mic, &mic);
  sender.OnBlock(AudioSender::Source::Mic, &mic, Tone(1000, 8000, 0), 10, 100);
  EXPECT_TRUE(sent.packets.empty());
  EXPECT_EQ(1u, stats.audio_not_permitted.load());
  EXPECT_EQ(0, sender.Level());

  permitted = true;
  for (int i = 1; i <= 3; ++i) sender.OnBlock(AudioSender::Source::Mic, &mic, Tone(1000, 8000, i), 10 + i, 100);
  ASSERT_EQ(3u, sent.packets.size());
  // The block refused earlier used up no number, so the first packet sent is 0.
  EXPECT_EQ(0u, sent.packets[0].seq);
  EXPECT_EQ(2u, sent.packets[2].seq);
  EXPECT_EQ(13u, sent.packets[2].captured_us);
  // The level is a percentage of full scale that follows the peak: 800000 / 32767 gives 24 in
  // whole numbers.
  EXPECT_NEAR(8000 * 100 / 32767, sender.Level(), 1);
  // A second microphone that was not attached is not heard.
  const int other = 0;
  sender.OnBlock(AudioSender::Source::Mic, &other, Tone(1000, 8000, 4), 20, 100);
  EXPECT_EQ(3u, sent.packets.size());

  // The accompaniment waits for the microphone's pace, scaled by its own volume.
  sender.Attach(AudioSender::Source::Accompany, &accompany);
  sender.OnBlock(AudioSender::Source::Accompany, &accompany, Tone(440, 16000, 0), 30, 50);
  EXPECT_EQ(3u, sent.packets.size());
  // A silent microphone block sets off the packet, so the level read next comes from the
  // accompaniment alone.
  AudioBlock silence{};
  sender.OnBlock(AudioSender::Source::Mic, &mic, silence, 31, 100);
  ASSERT_EQ(4u, sent.packets.size());
  EXPECT_NEAR(8000 * 100 / 32767, sender.Level(), 1);  // 16000 at half volume
  // Without the microphone the accompaniment sets the pace itself.
  sender.Detach(AudioSender::Source::Mic, &mic);
  sender.OnBlock(AudioSender::Source::Accompany, &accompany, Tone(440, 16000, 1), 40, 100);
  ASSERT_EQ(5u, sent.packets.size());
  // The numbering belongs to the sender, not to a source, and so runs on when the accompaniment
  // takes over the pace.
  EXPECT_EQ(4u, sent.packets[4].seq);
  EXPECT_NEAR(16000 * 100 / 32767, sender.Level(), 1);
}

TEST(AudioReceiver, PlaysOnlyMembersWithTheAuthority) {
  RoomStats stats;
  AudioReceiver receiver(&stats);
  receiver.SetListening(true);
  const auto packets = Packets(10);
  AudioBlock out;
  std::uint64_t captured = 0;

  for (int i = 0; i < 3; ++i) receiver.OnPacket("rogue", i, 5, packets[i].data(), packets[i].size());
  EXPECT_FALSE(receiver.Mix(&out, &captured));
  EXPECT_EQ(3u, stats.audio_refused_sender.load());

  receiver.SetPermitted("teacher", true);
  const std::vector<std::uint8_t> oversized(2000, 1);
  receiver.OnPacket("teacher", 0, 5, oversized.data(), oversized.size());
  receiver.OnPacket("teacher", 0, 5, nullptr, 0);
  EXPECT_EQ(2u, stats.audio_refused_malformed.load());
  // Three packets are the least that makes the stream start playing.
  for (int i = 0; i < 3; ++i) receiver.OnPacket("teacher", i, 100 + i, packets[i].data(), packets[i].size());
  ASSERT_TRUE(receiver.Mix(&out, &captured));
  // The two malformed packets also had number 0. The capture time of 100 shows that neither took
  // the good packet's place.
  EXPECT_EQ(100u, captured);
  EXPECT_GT(Rms(out), 1000);

  // The authority taken: silent at once, and what follows is refused.
  receiver.SetPermitted("teacher", false);
  // Packets 1 and 2 were still waiting here, so the silence comes from the lost authority and not
  // from an empty buffer.
  EXPECT_FALSE(receiver.Mix(&out, &captured));
  receiver.OnPacket("teacher", 3, 5, packets[3].data(), packets[3].size());
  EXPECT_EQ(4u, stats.audio_refused_sender.load());

  // Not listening (no speaker): nothing is kept.
  receiver.SetPermitted("teacher", true);
  receiver.SetListening(false);
  for (int i = 4; i < 7; ++i) receiver.OnPacket("teacher", i, 5, packets[i].data(), packets[i].size());
  receiver.SetListening(true);
  // Three packets would have been enough to play, so a false result shows that none was kept while
  // listening was off.
  EXPECT_FALSE(receiver.Mix(&out, &captured));
}

}  // namespace
