// The layer's bounds: the sender's history, the receiver's reorder buffer and repair time, the
// picture cache. Read from config/config.ini, section "Config" (ImSettings::LoadFile); tests set
// their own.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace veko::im {

struct ImLimits {
  // What a sender keeps to answer repair requests (per group): whichever bound is hit first.
  std::size_t history_messages = 2000;                      // ImHistoryMessages
  std::chrono::milliseconds history_age = std::chrono::minutes(10);  // ImHistorySeconds
  std::size_t history_bytes = 64u << 20;                    // ImHistoryMegabytes
  // Messages a receiver holds per sender behind a gap.
  std::size_t reorder_messages = 5000;                      // ImReorderMessages
  // A gap is asked for again after repair_retry, and delivered past (one log line) when no
  // repair came within repair_timeout while the link was up.
  std::chrono::milliseconds repair_retry = std::chrono::seconds(1);
  std::chrono::milliseconds repair_timeout = std::chrono::seconds(10);  // ImRepairSeconds
  // A sender re-publishes one message at most once in this time, however many receivers ask.
  std::chrono::milliseconds resend_interval = std::chrono::milliseconds(500);

  // Received pictures: bytes written per sender and in all (the cache folder's own files
  // included), and the age after which a file is removed when the layer starts.
  std::uint64_t picture_bytes_per_sender = 256ull << 20;    // ImPictureSenderMegabytes
  std::uint64_t picture_bytes_total = 1ull << 30;           // ImPictureCacheMegabytes
  std::chrono::hours picture_max_age = std::chrono::hours(72);  // ImPictureCacheDays
};

}  // namespace veko::im
