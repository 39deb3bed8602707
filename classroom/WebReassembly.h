// Collects the parts of one page message (a "web" message with a "package") until all arrived.
// One collection at a time: a part of another id starts afresh. Bounded: at most kMaxParts parts
// and kMaxBytes joined; a repeated part replaces its slot and is counted once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class WebReassembly {
 public:
  static constexpr int kMaxParts = 256;
  static constexpr std::size_t kMaxBytes = 1u << 20;

  enum class Result { Stored, Complete, Refused };

  // Stores part `part` (1..count) of message `id`. Complete: `joined` holds the parts in order
  // and the collection is forgotten (the same id later starts afresh). Refused: count outside
  // 1..kMaxParts, part outside 1..count, or the joined text would pass kMaxBytes (then the
  // collection is dropped).
  Result Add(int id, int count, int part, const std::string& data, std::string* joined);

  bool Collecting() const { return active_; }
  int CurrentId() const { return id_; }
  int Received() const { return received_; }

 private:
  void Reset();

  bool active_ = false;
  int id_ = 0;
  int received_ = 0;
  std::size_t bytes_ = 0;
  std::vector<std::optional<std::string>> slots_;
};
