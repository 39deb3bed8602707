// The layer's own envelope around every packet a client publishes to a group. It carries the
// per-sender sequence numbers that let receivers put a sender's messages back in order and ask
// for the ones a broker lost; the imcore surface never sees it. The sender is not part of it:
// receivers take it from the server's routing.
//
//   Data    session, seq, content     a message (MessageCodec), numbered 1, 2, ... per group
//                                     and session; `resent` on a copy re-published for a repair
//   Repair  target, target session,   "re-publish these": asked by a receiver on its own topic
//           first, last
//   Gone    session, first, last      the sender's answer for numbers it no longer holds
//   Tail    session, seq (latest      sent after a reconnect, so that a lost last message is
//           sent, 0: none), ask       noticed; `ask`: the others announce theirs too
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veko::im {

struct Envelope {
  enum class Kind : std::uint8_t { Data = 1, Repair = 2, Gone = 3, Tail = 4 };
  static constexpr std::size_t kMaxSessionBytes = 64;
  // A range names at most this many numbers (far above any history).
  static constexpr std::uint64_t kMaxRange = 1u << 20;

  Kind kind = Kind::Data;
  std::string session;
  std::uint64_t seq = 0;
  bool resent = false;
  std::string content;
  std::string target;
  std::string target_session;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  bool ask = false;

  static Envelope Data(std::string session, std::uint64_t seq, std::string content);
  static Envelope Repair(std::string target, std::string target_session, std::uint64_t first, std::uint64_t last);
  static Envelope Gone(std::string session, std::uint64_t first, std::uint64_t last);
  static Envelope Tail(std::string session, std::uint64_t latest, bool ask);

  std::string Encode() const;
  // Empty for anything that is no envelope, is malformed or names an impossible range.
  static std::optional<Envelope> Decode(const std::string& payload);
  // Turns an encoded Data packet into its re-published copy, in place.
  static void MarkResent(std::string* packet);
  // True when the payload starts like an envelope (the rest may still be malformed).
  static bool LooksLikeEnvelope(const std::string& payload);

 private:
  static Envelope Of(Kind kind, std::string session);
};

}  // namespace veko::im
