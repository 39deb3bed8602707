// The size of the shown screen-video frame, written by the AV wrapper's frame threads and read by
// the browser host's layout to keep the screen view's aspect ratio.
#pragma once

#include <atomic>

extern std::atomic<int> g_screenFrameWidth;   // 889 at start
extern std::atomic<int> g_screenFrameHeight;  // 621 at start
