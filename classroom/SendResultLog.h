// The result of each group send of the send pump: one callback object per message, which logs what
// the server said about it ("Send Success ..." only once it did). The objects live until their
// result came, however late, so a result after the pump ended still finds its callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/im/TIMCallBack.h"

class SendResultLog {
 public:
  // The process's one log; never destroyed (results can arrive during exit).
  static SendResultLog& Instance();

  // The callback for one message of `sender`'s pump run `run` (any value that names the run);
  // `descriptions` are its elements' texts for the log.
  TIMCallBack* Track(std::uint64_t run, std::wstring sender, std::vector<std::wstring> descriptions);
  // Waits until no result of `run` is outstanding; false when some still were after `limit`.
  bool WaitIdle(std::uint64_t run, std::chrono::milliseconds limit);
  std::size_t Pending(std::uint64_t run) const;

 private:
  class Entry;
  void Finish(Entry* entry);
  std::size_t PendingLocked(std::uint64_t run) const;

  mutable std::mutex m_lock;
  std::condition_variable m_idle;
  std::list<std::unique_ptr<Entry>> m_entries;
};
