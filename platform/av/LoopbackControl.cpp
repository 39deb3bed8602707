/*
 * Routes test controls to live loopback contexts through a process-wide registry. Contexts are
 * added and removed by the two registration functions, and each control call first resolves its
 * context argument and then forwards to the result. A null argument selects the most recently
 * registered context. When nothing matches, commands do nothing and queries return a neutral
 * value.
 */
#include "platform/av/LoopbackControl.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/av/Context.h"

namespace av::detail {
namespace {

// A function-local static is built on first use, so the registry works whatever the order of
// static initialization in other files.
std::mutex& RegistryLock() {
  static std::mutex mutex;
  return mutex;
}
// Holds plain pointers and owns none of them. Registration order matters, because Resolve takes
// the last entry as the newest.
std::vector<Context*>& Registry() {
  static std::vector<Context*> contexts;
  return contexts;
}

// The given context when it is a live loopback context, else the newest one; null when none.
// Control calls and Destroy of the same context must not overlap (tests call both from one thread).
Context* Resolve(AVContext* context) {
  // The lock covers the lookup only; the caller uses the returned pointer after it is released.
  std::lock_guard lock(RegistryLock());
  auto& all = Registry();
  if (!context) return all.empty() ? nullptr : all.back();
  // The argument is compared and not dereferenced, so a pointer to a context that is already
  // unregistered simply finds no match. Each entry is cast to AVContext first, so that both sides
  // are pointers to the same base.
  for (auto* c : all)
    if (static_cast<AVContext*>(c) == context) return c;
  return nullptr;
}

}  // namespace

void RegisterLoopbackContext(Context* context) {
  std::lock_guard lock(RegistryLock());
  Registry().push_back(context);
}

void UnregisterLoopbackContext(Context* context) {
  std::lock_guard lock(RegistryLock());
  // Does nothing when the context is not registered. If it was the newest, the one registered
  // before it becomes the default for null.
  std::erase(Registry(), context);
}

LoopbackControl& LoopbackControl::Instance() {
  static LoopbackControl control;
  return control;
}

void LoopbackControl::SetNextResult(AVContext* context, Op op, int result) {
  // Without a matching context the result is dropped, not kept for a context created later.
  if (auto* c = Resolve(context)) c->SetNextResult(op, result);
}
void LoopbackControl::SetMissingControls(AVContext* context, bool audio, bool video) {
  if (auto* c = Resolve(context)) c->SetMissingControls(audio, video);
}
void LoopbackControl::SetMissingRoomObjects(AVContext* context, bool managers, bool room) {
  if (auto* c = Resolve(context)) c->SetMissingRoomObjects(managers, room);
}
int LoopbackControl::CallCount(AVContext* context, Op op) {
  auto* c = Resolve(context);
  // Zero therefore means either no calls yet or no such context.
  return c ? c->CallCount(op) : 0;
}
std::uint64_t LoopbackControl::LastAuthBits(AVContext* context) {
  auto* c = Resolve(context);
  return c ? c->LastAuthBits() : 0;
}
void LoopbackControl::InjectEndpointEvent(AVContext* context, int event_id, const std::vector<std::string>& ids) {
  if (auto* c = Resolve(context)) c->InjectEndpointEvent(event_id, ids);
}
void LoopbackControl::InjectSemiAutoOffer(AVContext* context, int src_type, const std::vector<std::string>& ids) {
  if (auto* c = Resolve(context)) c->InjectSemiAutoOffer(src_type, ids);
}
void LoopbackControl::InjectSwitchRoomResult(AVContext* context, int result) {
  if (auto* c = Resolve(context)) c->InjectSwitchRoomResult(result);
}
void LoopbackControl::InjectRoomDisconnect(AVContext* context, int reason, const std::string& text) {
  if (auto* c = Resolve(context)) c->InjectRoomDisconnect(reason, text);
}
void LoopbackControl::InjectRemoteFrame(AVContext* context, const VideoFrame& frame) {
  if (auto* c = Resolve(context)) c->InjectRemoteFrame(frame);
}
void LoopbackControl::InjectLocalFrame(AVContext* context, int src_type, const VideoFrame& frame) {
  if (auto* c = Resolve(context)) c->InjectLocalFrame(src_type, frame);
}
void LoopbackControl::AddDevice(AVContext* context, const std::string& type, const std::string& id,
                                const std::string& name) {
  if (auto* c = Resolve(context)) c->AddDevice(type, id, name);
}
void LoopbackControl::RemoveDevice(AVContext* context, const std::string& id) {
  if (auto* c = Resolve(context)) c->RemoveDevice(id);
}
void LoopbackControl::SetMicLevel(AVContext* context, const std::string& id, int level) {
  if (auto* c = Resolve(context)) c->SetMicLevel(id, level);
}
int LoopbackControl::DeviceVolume(AVContext* context, const std::string& id) {
  auto* c = Resolve(context);
  // -1 marks a missing context, which keeps it apart from a volume of 0.
  return c ? c->DeviceVolume(id) : -1;
}
bool LoopbackControl::IsDeviceEnabled(AVContext* context, const std::string& id) {
  auto* c = Resolve(context);
  // A missing context counts as not enabled.
  return c && c->IsDeviceEnabled(id);
}
void LoopbackControl::Flush(AVContext* context) {
  // Flushes the thread of the resolved context only; other contexts keep their queued work.
  if (auto* c = Resolve(context)) c->Thread().Flush();
}

}  // namespace av::detail
