/*
 * Decides under a mutex whether an event opens a new burst, and writes the log line only after the
 * lock is released, so logging does not hold up other counting threads.
 */
#include "platform/av/BurstLog.h"

#include "platform/av/SdkLog.h"

namespace av::detail {

void BurstLog::Count(const std::string& detail) {
  const auto now = std::chrono::steady_clock::now();
  std::uint64_t previous;
  {
    std::lock_guard lock(mutex_);
    const bool same_burst = in_burst_ > 0 && now - last_ < std::chrono::seconds(1);
    // Moves with each event, so events at 0, 0.8 and 1.6 s form one burst.
    last_ = now;
    if (same_burst) {
      ++in_burst_;
      return;
    }
    previous = in_burst_;
    in_burst_ = 1;
  }
  if (previous > 1)
    SdkLog::Write("%s: %s (%llu in the burst before)", what_.c_str(), detail.c_str(),
                  static_cast<unsigned long long>(previous));
  else
    SdkLog::Write("%s: %s", what_.c_str(), detail.c_str());
}

}  // namespace av::detail
