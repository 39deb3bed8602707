/*
 * Turns packets, tail reports, gone reports and timer ticks into ordered deliveries, repair
 * requests and skip reports, all appended to the caller's Actions. Each pair of group and sender
 * has one stream with a next expected number. CurrentStream finds it or switches its session,
 * Advance moves it over held messages and ranges reported gone, and Schedule starts or stops the
 * repair clock. OnTimer later repeats the requests and finally skips what is still missing.
 * Nothing here locks, so calls must not overlap.
 */
#include "platform/im/ReceiveOrder.h"

#include <algorithm>

#include "platform/im/Envelope.h"

namespace veko::im {
namespace {

// Ranges named in one round of requests for one stream.
constexpr std::size_t kMaxRangesPerRound = 32;
// Earlier sessions remembered per sender, so that a late packet of one does not end the current.
constexpr std::size_t kEndedSessionsKept = 8;

void AddSkip(ReceiveOrder::Actions& out, const std::string& group, const std::string& sender,
             const std::string& session, std::uint64_t first, std::uint64_t last, const char* why) {
  // A skip that continues the previous one for the same stream and reason extends it: 5-7 followed
  // by 8-9 is reported once, as 5-9.
  if (!out.skipped.empty()) {
    ReceiveOrder::Skip& prev = out.skipped.back();
    if (prev.group == group && prev.sender == sender && prev.session == session && prev.why == why &&
        prev.last + 1 == first) {
      prev.last = last;
      return;
    }
  }
  out.skipped.push_back({group, sender, session, first, last, why});
}

}  // namespace

ReceiveOrder::Stream* ReceiveOrder::CurrentStream(const Key& key, const std::string& session, bool* ended,
                                                  Actions& out) {
  *ended = false;
  const auto it = streams_.find(key);
  if (it == streams_.end()) return nullptr;
  Stream& s = it->second;
  if (s.session == session) return &s;
  if (std::find(s.ended.begin(), s.ended.end(), session) != s.ended.end()) {
    *ended = true;
    return nullptr;
  }
  // Must come before the reset below: it delivers what the old session still held and reports its
  // gaps while s.session still names that session.
  SkipAllMissing(key, s, "the sender started a new session", out);
  std::vector<std::string> ended_sessions = std::move(s.ended);
  ended_sessions.push_back(s.session);
  if (ended_sessions.size() > kEndedSessionsKept) ended_sessions.erase(ended_sessions.begin());
  s = Stream{};
  s.session = session;
  s.ended = std::move(ended_sessions);
  return &s;
}

void ReceiveOrder::OnData(const std::string& group, const std::string& sender, const std::string& session,
                          std::uint64_t seq, bool resent, std::string content, Clock::time_point now, Actions& out) {
  const Key key{group, sender};
  bool ended = false;
  Stream* s = CurrentStream(key, session, &ended, out);
  if (ended) {
    // Late, from a session already delivered past: handed on as it comes (repeats are dropped
    // by message id).
    out.deliver.push_back({group, sender, std::move(content)});
    return;
  }
  if (!s) {
    if (resent) return;
    // First sight of this sender: its stream starts here.
    Stream fresh;
    fresh.session = session;
    fresh.next = seq;
    // One below next means that nothing is missing yet. For a first packet 7, next is 7 and
    // known_last 6; the code below raises known_last to 7, delivers the packet and leaves next at
    // 8.
    fresh.known_last = seq - 1;
    s = &streams_.emplace(key, std::move(fresh)).first->second;
  }
  if (seq < s->next || s->held.count(seq)) return;  // a repeat
  s->known_last = std::max(s->known_last, seq);
  const std::uint64_t before = s->next;
  s->held.emplace(seq, std::move(content));
  Advance(key, *s, out);
  // Advance has already run, so whatever is still held lies behind a gap. With next at 5 and 8 the
  // lowest held, 5-7 are skipped and delivery goes on from 8.
  if (s->held.size() > limits_.reorder_messages) {
    // Full: the oldest gap is delivered past to make room.
    SkipTo(key, *s, s->held.begin()->first - 1, "the reorder buffer is full", out);
    Advance(key, *s, out);
  }
  Schedule(key, *s, s->next != before, now, out);
}

void ReceiveOrder::OnTail(const std::string& group, const std::string& sender, const std::string& session,
                          std::uint64_t latest, Clock::time_point now, Actions& out) {
  const Key key{group, sender};
  bool ended = false;
  Stream* s = CurrentStream(key, session, &ended, out);
  if (ended) return;
  if (!s) {
    Stream fresh;
    fresh.session = session;
    // An unseen stream starts after the tail: with latest 9 the first number expected is 10, and
    // nothing earlier is requested.
    fresh.next = latest + 1;
    fresh.known_last = latest;
    streams_.emplace(key, std::move(fresh));
    return;
  }
  // This reveals losses at the end of a stream, which no later packet has shown yet: with next at
  // 5 and latest 6, both 5 and 6 become missing.
  s->known_last = std::max(s->known_last, latest);
  Schedule(key, *s, false, now, out);
}

void ReceiveOrder::OnGone(const std::string& group, const std::string& sender, const std::string& session,
                          std::uint64_t first, std::uint64_t last, Clock::time_point now, Actions& out) {
  const Key key{group, sender};
  const auto it = streams_.find(key);
  if (it == streams_.end() || it->second.session != session) return;
  Stream& s = it->second;
  // Only what is missing matters; numbers past the highest known are not skipped ahead of time.
  first = std::max(first, s.next);
  last = std::min(last, s.known_last);
  if (first > last) return;
  // Merges the new range with stored ones that it overlaps or touches, so the ranges in gone stay
  // disjoint. With 3-5 and 8-9 stored, adding 6-7 leaves the single range 3-9.
  auto next = s.gone.upper_bound(first);
  if (next != s.gone.begin()) {
    auto prev = std::prev(next);
    if (prev->second + 1 >= first) {
      first = prev->first;
      last = std::max(last, prev->second);
      next = s.gone.erase(prev);
    }
  }
  while (next != s.gone.end() && next->first <= last + 1) {
    last = std::max(last, next->second);
    next = s.gone.erase(next);
  }
  s.gone.emplace(first, last);
  const std::uint64_t before = s.next;
  Advance(key, s, out);
  Schedule(key, s, s.next != before, now, out);
}

// Moves next forward until it reaches a number neither held nor reported gone. With next at 4, 4-8
// gone and 6 held, it skips 4-5, delivers 6 and then skips 7-8.
void ReceiveOrder::Advance(const Key& key, Stream& s, Actions& out) {
  for (;;) {
    const auto held = s.held.begin();
    if (held != s.held.end() && held->first == s.next) {
      out.deliver.push_back({key.first, key.second, std::move(held->second)});
      s.held.erase(held);
      ++s.next;
      continue;
    }
    auto gone = s.gone.upper_bound(s.next);
    if (gone != s.gone.begin() && std::prev(gone)->second >= s.next) {
      std::uint64_t end = std::prev(gone)->second;
      if (held != s.held.end() && held->first <= end) end = held->first - 1;  // what arrived wins
      SkipTo(key, s, end, "the sender no longer holds them", out);
      continue;
    }
    break;
  }
  while (!s.gone.empty() && s.gone.begin()->second < s.next) s.gone.erase(s.gone.begin());
}

void ReceiveOrder::SkipTo(const Key& key, Stream& s, std::uint64_t last, const char* why, Actions& out) {
  // A target below next does nothing, so next never moves back.
  if (last < s.next) return;
  AddSkip(out, key.first, key.second, s.session, s.next, last, why);
  s.next = last + 1;
}

void ReceiveOrder::SkipAllMissing(const Key& key, Stream& s, const char* why, Actions& out) {
  // Each pass either delivers a held run or skips the gap before it, so buffered messages are not
  // lost. With next at 3, 5 held and known_last 6, it skips 3-4, delivers 5 and skips 6.
  while (s.next <= s.known_last || !s.held.empty()) {
    if (!s.held.empty() && s.held.begin()->first == s.next) {
      Advance(key, s, out);
      continue;
    }
    const std::uint64_t end = s.held.empty() ? s.known_last : s.held.begin()->first - 1;
    SkipTo(key, s, end, why, out);
  }
  s.gone.clear();
  s.stalled = false;
}

// Runs after each change to a stream. Only the start of a stall sends requests from here; further
// packets wait for the retry timer. The give-up time moves only when next has moved, so a stream
// that keeps receiving newer messages but no repair is still given up on.
void ReceiveOrder::Schedule(const Key& key, Stream& s, bool progressed, Clock::time_point now, Actions& out) {
  if (s.next > s.known_last) {
    s.stalled = false;
    return;
  }
  if (!s.stalled) {
    s.stalled = true;
    s.give_up_at = now + limits_.repair_timeout;
    s.retry_at = now + limits_.repair_retry;
    RequestMissing(key, s, out);
  } else if (progressed) {
    s.give_up_at = now + limits_.repair_timeout;  // repairs are arriving: the sender is there
  }
}

// Walks the held numbers in order and asks for the holes between them. With next at 3, 5 and 8
// held and known_last 9, it requests 3-4, 6-7 and 9-9. Holes beyond the range limit are left for a
// later round.
void ReceiveOrder::RequestMissing(const Key& key, const Stream& s, Actions& out) const {
  std::uint64_t from = s.next;
  std::size_t ranges = 0;
  auto request = [&](std::uint64_t first, std::uint64_t last) {
    if (first > last || ranges >= kMaxRangesPerRound) return;
    // A range wider than any history asks for what the sender holds of it.
    if (last - first >= Envelope::kMaxRange) first = last - Envelope::kMaxRange + 1;
    out.requests.push_back({key.first, key.second, s.session, first, last});
    ++ranges;
  };
  for (const auto& [seq, content] : s.held) {
    request(from, seq - 1);
    from = seq + 1;
  }
  request(from, s.known_last);
}

void ReceiveOrder::OnTimer(Clock::time_point now, Actions& out) {
  for (auto& [key, s] : streams_) {
    if (!s.stalled) continue;
    // Tested before the retry, so a stream past both times is skipped rather than asked for again.
    if (now >= s.give_up_at) {
      SkipAllMissing(key, s, "no repair came in time", out);
    } else if (now >= s.retry_at) {
      s.retry_at = now + limits_.repair_retry;
      RequestMissing(key, s, out);
    }
  }
}

void ReceiveOrder::ResumeDeadlines(Clock::time_point now) {
  for (auto& [key, s] : streams_) {
    if (!s.stalled) continue;
    s.give_up_at = now + limits_.repair_timeout;
    // Due at once, but nothing is sent here: the requests go out on the next OnTimer call.
    s.retry_at = now;
  }
}

// Gives the earliest retry or give-up time of the stalled streams, or no value when none is
// stalled and no timer is needed.
std::optional<ReceiveOrder::Clock::time_point> ReceiveOrder::NextDeadline() const {
  std::optional<Clock::time_point> next;
  for (const auto& [key, s] : streams_) {
    if (!s.stalled) continue;
    const auto due = std::min(s.retry_at, s.give_up_at);
    if (!next || due < *next) next = due;
  }
  return next;
}

bool ReceiveOrder::HasOpenGaps() const {
  for (const auto& [key, s] : streams_) {
    if (s.stalled) return true;
  }
  return false;
}

}  // namespace veko::im
