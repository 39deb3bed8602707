// Puts each sender's messages of a group back in sequence order. A number that arrives ahead of
// the next one expected opens a gap: the later messages wait in a bounded buffer while the sender
// is asked to re-publish what is missing. A gap is delivered past (reported as a skip, never
// silently) when the sender says it no longer holds those numbers, started a new session, did not
// answer in time, or the buffer is full. Pure bookkeeping: the client sends the requests, logs the
// skips and delivers; all on its callback thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/im/ImLimits.h"

namespace veko::im {

class ReceiveOrder {
 public:
  using Clock = std::chrono::steady_clock;

  struct Delivery {
    std::string group, sender, content;
  };
  struct Request {
    std::string group, sender, session;
    std::uint64_t first = 0, last = 0;
  };
  struct Skip {
    std::string group, sender, session;
    std::uint64_t first = 0, last = 0;
    std::string why;
  };
  struct Actions {
    std::vector<Delivery> deliver;  // in order
    std::vector<Request> requests;
    std::vector<Skip> skipped;
  };

  void SetLimits(const ImLimits& limits) { limits_ = limits; }
  void Clear() { streams_.clear(); }

  // `resent`: a copy re-published for a repair. It never starts a stream: a receiver that joined
  // later does not go back to what was sent before it came.
  void OnData(const std::string& group, const std::string& sender, const std::string& session, std::uint64_t seq,
              bool resent, std::string content, Clock::time_point now, Actions& out);
  // The sender's latest number (0: none yet) after its reconnect.
  void OnTail(const std::string& group, const std::string& sender, const std::string& session, std::uint64_t latest,
              Clock::time_point now, Actions& out);
  // The sender no longer holds [first, last].
  void OnGone(const std::string& group, const std::string& sender, const std::string& session, std::uint64_t first,
              std::uint64_t last, Clock::time_point now, Actions& out);
  // Retries and time bounds that are due.
  void OnTimer(Clock::time_point now, Actions& out);
  // The link is back: repair time counts from now, and every open gap is asked for again.
  void ResumeDeadlines(Clock::time_point now);
  std::optional<Clock::time_point> NextDeadline() const;
  bool HasOpenGaps() const;

 private:
  using Key = std::pair<std::string, std::string>;  // group, sender
  struct Stream {
    std::string session;
    std::uint64_t next = 1;        // the number delivered next
    std::uint64_t known_last = 0;  // the highest number known to exist
    std::map<std::uint64_t, std::string> held;
    std::map<std::uint64_t, std::uint64_t> gone;  // first -> last, as the sender said
    bool stalled = false;
    Clock::time_point retry_at, give_up_at;
    std::vector<std::string> ended;  // the sender's earlier sessions, newest last
  };

  // The stream of `key` in `session`; null when there is none yet, or when `session` is one the
  // sender ended (*ended set). A stream of another session is ended (its gaps delivered past)
  // and starts again at number 1.
  Stream* CurrentStream(const Key& key, const std::string& session, bool* ended, Actions& out);
  void Advance(const Key& key, Stream& s, Actions& out);
  void SkipTo(const Key& key, Stream& s, std::uint64_t last, const char* why, Actions& out);
  // Delivers past every missing number up to known_last.
  void SkipAllMissing(const Key& key, Stream& s, const char* why, Actions& out);
  void Schedule(const Key& key, Stream& s, bool progressed, Clock::time_point now, Actions& out);
  void RequestMissing(const Key& key, const Stream& s, Actions& out) const;

  ImLimits limits_;
  std::map<Key, Stream> streams_;
};

}  // namespace veko::im
