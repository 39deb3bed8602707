// What this client published to each group in its current session, kept to answer repair
// requests. Bounded by count, age and bytes (ImLimits); the oldest go first. Not locked: the
// client guards it with its send lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/im/ImLimits.h"

namespace veko::im {

class SendHistory {
 public:
  using Clock = std::chrono::steady_clock;
  using Range = std::pair<std::uint64_t, std::uint64_t>;  // first, last (inclusive)

  void SetLimits(const ImLimits& limits) { limits_ = limits; }
  // A new session: numbering starts again at 1 in every group.
  void Reset() { groups_.clear(); }

  // The number the next packet of `group` gets.
  std::uint64_t NextSeq(const std::string& group) const;
  // The latest number given in `group` (0: none).
  std::uint64_t Latest(const std::string& group) const;
  // Keeps `packet` (the whole envelope) as number `seq`, the next one of `group`.
  void Add(const std::string& group, std::uint64_t seq, std::string packet, Clock::time_point now);
  // A send the server refused: answered as gone from now on.
  void Forget(const std::string& group, std::uint64_t seq);

  struct Answer {
    std::vector<std::string> packets;  // to re-publish, in order
    std::vector<Range> gone;           // numbers no longer held (or never sent)
  };
  // What answers a request for [first, last]. Packets re-published less than resend_interval ago
  // are left out: that copy serves every receiver.
  Answer Take(const std::string& group, std::uint64_t first, std::uint64_t last, Clock::time_point now);

 private:
  struct Entry {
    std::uint64_t seq = 0;
    Clock::time_point sent;
    std::string packet;  // empty: forgotten
    Clock::time_point resent;
    bool was_resent = false;
  };
  struct Group {
    std::deque<Entry> entries;  // consecutive numbers
    std::uint64_t latest = 0;
    std::size_t bytes = 0;
  };
  void Trim(Group& g, Clock::time_point now) const;

  ImLimits limits_;
  std::map<std::string, Group> groups_;
};

}  // namespace veko::im
