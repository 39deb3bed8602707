// The audio/video SDK as its users see it: the exports of qavsdk (loaded with
// LoadLibraryA("qavsdk.dll")) and the interfaces they return.
#pragma once

#include "platform/av/AVContext.h"
#include "platform/av/AVLoopbackControl.h"

extern "C" {
// "1.0.0"-style version text; static storage.
using AVAPI_GetVersionFn = const char* (*)();
// A new context, or null when the backend cannot run.
using AVAPI_CreateContextFn = av::AVContext* (*)();
using AVAPI_EnableCrashReportFn = void (*)(bool enable, bool show_dialog);
// Null unless the loopback backend is selected.
using AVAPI_GetLoopbackControlFn = av::AVLoopbackControl* (*)();
}
