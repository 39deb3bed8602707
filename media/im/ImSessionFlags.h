// The video view's messaging-session flags, shared with the messaging callbacks. The callbacks
// run on the SDK's thread before the video view exists and after it is gone, so they reach the
// flags through this shared object and never through the window object.
#pragma once

#include <atomic>

struct ImSessionFlags {
  std::atomic<bool> imLoggedIn{false};
  std::atomic<bool> inAvRoom{false};
  std::atomic<bool> forceOffline{false};
};
