// The library's entry points; everything else stays hidden.
#include "platform/av/Context.h"
#include "platform/av/LoopbackControl.h"
#include "platform/av/qavsdk.h"

#define AV_EXPORT extern "C" __attribute__((visibility("default")))

AV_EXPORT const char* AVAPI_GetVersion() { return "1.0.0"; }

AV_EXPORT av::AVContext* AVAPI_CreateContext() {
  const auto settings = av::detail::AvSettings::Load();
  return new av::detail::Context(settings, settings.backend == "loopback");
}

// Crash reports are the client's own (minidump); nothing to switch here.
AV_EXPORT void AVAPI_EnableCrashReport(bool, bool) {}

AV_EXPORT av::AVLoopbackControl* AVAPI_GetLoopbackControl() {
  if (av::detail::AvSettings::Load().backend != "loopback") return nullptr;
  return &av::detail::LoopbackControl::Instance();
}
