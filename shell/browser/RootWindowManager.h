// Owner of the root windows of the browser process. For now it only keeps the rule it was made
// with; the root windows themselves come with their own work.
#pragma once

namespace client {

class RootWindowManager {
 public:
  explicit RootWindowManager(bool terminateWhenAllWindowsClosed)
      : terminateWhenAllWindowsClosed_(terminateWhenAllWindowsClosed) {}

  bool TerminateWhenAllWindowsClosed() const { return terminateWhenAllWindowsClosed_; }

 private:
  const bool terminateWhenAllWindowsClosed_;
};

}  // namespace client
