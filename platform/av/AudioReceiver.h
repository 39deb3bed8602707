// The sound a member receives: one jitter buffer per sender that holds the audio-send authority
// (as its presence announces), mixed block by block for the speaker. A stream of anyone else, a
// malformed or oversized packet, a late or doubled one is dropped, counted and logged once per
// burst. While no speaker plays, packets are not kept.
//
// Threads: packets come on the network thread (the SDK thread for the loopback backend); Mix runs
// on the playback thread. One lock; nothing in it waits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/av/AudioBlock.h"
#include "platform/av/BurstLog.h"
#include "platform/av/JitterBuffer.h"
#include "platform/av/RoomStats.h"

namespace av::detail {

class AudioReceiver {
 public:
  explicit AudioReceiver(RoomStats* stats) : stats_(stats) {}

  // The member's presence says whether it holds the authority; losing it silences it at once.
  void SetPermitted(const std::string& sender, bool on);
  void Forget(const std::string& sender);
  void Clear();
  void SetListening(bool on);

  void OnPacket(const std::string& sender, std::uint32_t seq, std::uint64_t captured_us, const std::uint8_t* data,
                std::size_t size);
  // The next 20 ms of every playing stream, summed; false when none plays. `newest_captured_us`
  // is the capture time of the newest sound in it.
  bool Mix(AudioBlock* out, std::uint64_t* newest_captured_us);

 private:
  RoomStats* const stats_;
  BurstLog refused_sender_log_{"sound refused: sender without audio-send authority"};
  BurstLog malformed_log_{"sound refused: malformed packet"};
  BurstLog late_log_{"sound dropped: late or doubled packet"};
  BurstLog overflow_log_{"sound dropped: jitter buffer full, oldest dropped"};
  BurstLog decode_log_{"sound dropped: packet does not decode"};

  std::mutex mutex_;
  bool listening_ = false;
  std::set<std::string> permitted_;
  std::map<std::string, std::unique_ptr<JitterBuffer>> streams_;
};

}  // namespace av::detail
