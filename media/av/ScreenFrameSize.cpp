/*
 * Starts with a non-zero size, so a ratio exists before any frame.
 */
#include "media/av/ScreenFrameSize.h"

std::atomic<int> g_screenFrameWidth{889};
std::atomic<int> g_screenFrameHeight{621};
