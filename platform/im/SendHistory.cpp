/*
 * Numbers the packets of each group and keeps recent ones for repair requests. The caller passes
 * the number from NextSeq to Add, which stores the packet and trims the oldest; Take trims again,
 * then splits a requested range into packets and gone numbers. Entries stay consecutive, so an
 * index is the number minus the front's.
 */
#include "platform/im/SendHistory.h"

#include <algorithm>

namespace veko::im {

std::uint64_t SendHistory::NextSeq(const std::string& group) const { return Latest(group) + 1; }

std::uint64_t SendHistory::Latest(const std::string& group) const {
  const auto it = groups_.find(group);
  return it == groups_.end() ? 0 : it->second.latest;
}

void SendHistory::Add(const std::string& group, std::uint64_t seq, std::string packet, Clock::time_point now) {
  Group& g = groups_[group];
  g.latest = seq;
  g.bytes += packet.size();
  g.entries.push_back(Entry{seq, now, std::move(packet), {}, false});
  Trim(g, now);
}

void SendHistory::Forget(const std::string& group, std::uint64_t seq) {
  const auto it = groups_.find(group);
  if (it == groups_.end() || it->second.entries.empty()) return;
  Group& g = it->second;
  const std::uint64_t front = g.entries.front().seq;
  // Testing seq against front first keeps the unsigned subtraction from wrapping.
  if (seq < front || seq - front >= g.entries.size()) return;
  Entry& e = g.entries[static_cast<std::size_t>(seq - front)];
  g.bytes -= e.packet.size();
  // The emptied entry stays in place, because removing it would shift the index of each later
  // number.
  e.packet.clear();
  e.packet.shrink_to_fit();
}

// Leaves latest alone, so numbering continues even after all entries have aged out.
void SendHistory::Trim(Group& g, Clock::time_point now) const {
  while (!g.entries.empty() &&
         (g.entries.size() > limits_.history_messages || g.bytes > limits_.history_bytes ||
          now - g.entries.front().sent > limits_.history_age)) {
    g.bytes -= g.entries.front().packet.size();
    g.entries.pop_front();
  }
}

// With 5-8 held and 3-10 requested, 3-4 and 9-10 are answered as gone and 5-8 are looked at one by
// one.
SendHistory::Answer SendHistory::Take(const std::string& group, std::uint64_t first, std::uint64_t last,
                                      Clock::time_point now) {
  Answer answer;
  auto gone = [&](std::uint64_t from, std::uint64_t to) {
    if (from > to) return;
    if (!answer.gone.empty() && answer.gone.back().second + 1 == from) {
      answer.gone.back().second = to;
    } else {
      answer.gone.emplace_back(from, to);
    }
  };
  const auto it = groups_.find(group);
  if (it == groups_.end()) {
    gone(first, last);
    return answer;
  }
  Group& g = it->second;
  Trim(g, now);
  // Below what is held: left the history. Above the latest: never sent, nobody will send it.
  const std::uint64_t front = g.entries.empty() ? g.latest + 1 : g.entries.front().seq;
  gone(first, std::min(last, front - 1));
  for (std::uint64_t seq = std::max(first, front); seq <= std::min(last, g.latest); ++seq) {
    Entry& e = g.entries[static_cast<std::size_t>(seq - front)];
    if (e.packet.empty()) {
      gone(seq, seq);
      continue;
    }
    // A packet left out here is not reported as gone either, since it is still held.
    if (e.was_resent && now - e.resent < limits_.resend_interval) continue;
    e.was_resent = true;
    e.resent = now;
    answer.packets.push_back(e.packet);
  }
  gone(std::max(first, g.latest + 1), last);
  return answer;
}

}  // namespace veko::im
