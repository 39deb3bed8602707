// A room member in a process of its own, for the tests that need two processes on one broker:
//   av_room_member <program folder> <identifier> <signature> <room> <authority bits, hex>
// It enters the room, prints "entered <result>", then follows commands on standard input, one a
// line, answering each with "ok <command>": "mic on|off", "camera on|off", "auth <hex>",
// "quit". It leaves when standard input ends.
#include <dlfcn.h>
#include <stdlib.h>

#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/av/qavsdk.h"

namespace {

// Joins one room through the SDK, then obeys lines from standard input until "quit" or the end of
// input. The SDK answers through callbacks, so main blocks twice on a mutex and condition
// variable, first for the context's start and then for the room entry, each time for at most five
// seconds. Both results begin at -1, which means no answer yet. The callback objects live in
// main's frame and so last until the context has been destroyed.
struct Delegate : av::AVRoomMulti::Delegate {
  void OnEnterRoomComplete(int result) override {
    std::lock_guard lock(mutex);
    entered = result;
    changed.notify_all();
  }
  void OnExitRoomComplete() override {}
  void OnRoomDisconnect(int reason, const std::string&) override { std::printf("disconnected %d\n", reason); }
  void OnEndpointsUpdateInfo(int, const std::vector<std::string>&) override {}
  void OnPrivilegeDiffNotify(int) override {}
  void OnSemiAutoRecvCameraVideo(const std::vector<std::string>&) override {}
  void OnSemiAutoRecvScreenVideo(const std::vector<std::string>&) override {}
  void OnSemiAutoRecvMediaFileVideo(const std::vector<std::string>&) override {}
  void OnCameraSettingNotify(int, int, int) override {}
  void OnSwitchRoomComplete(int) override {}
  std::mutex mutex;
  std::condition_variable changed;
  int entered = -1;
};

struct Started : av::AVCallback {
  void OnComplete(int r) override {
    std::lock_guard lock(mutex);
    result = r;
    changed.notify_all();
  }
  std::mutex mutex;
  std::condition_variable changed;
  int result = -1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s folder identifier signature room bits\n", argv[0]);
    return 2;
  }
  // Line buffering sends each answer out at its newline. Output to a pipe is otherwise held until
  // a block fills, and a parent process waiting for "ok" would not see it.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  ::setenv("VEKO_PROGRAM_FOLDER", argv[1], 1);
  void* sdk = dlopen((std::string(argv[1]) + "/qavsdk.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  auto create = sdk ? reinterpret_cast<AVAPI_CreateContextFn>(dlsym(sdk, "AVAPI_CreateContext")) : nullptr;
  av::AVContext* context = create ? create() : nullptr;
  // A library that did not load, an absent export and a null context all end here, so the parent
  // still gets an "entered" line to read.
  if (!context) {
    std::printf("entered -1\n");
    return 1;
  }
  av::StartParam param;
  param.identifier = argv[2];
  param.user_sig = argv[3];
  Started started;
  context->StartContext(param, &started);
  {
    std::unique_lock lock(started.mutex);
    // The predicate is tested before sleeping, so a completion that came before this wait is not
    // lost.
    started.changed.wait_for(lock, std::chrono::seconds(5), [&] { return started.result != -1; });
  }
  Delegate delegate;
  av::EnterRoomParam room;
  room.relation_id = static_cast<std::uint32_t>(std::stoul(argv[4]));
  // The bits are read as hexadecimal, unlike the decimal room number: "1f" gives 31.
  room.auth_bits = std::stoull(argv[5], nullptr, 16);
  context->EnterRoom(&delegate, room);
  {
    std::unique_lock lock(delegate.mutex);
    delegate.changed.wait_for(lock, std::chrono::seconds(5), [&] { return delegate.entered != -1; });
    std::printf("entered %d\n", delegate.entered);
  }
  auto* audio = context->GetAudioDeviceMgr();
  auto* video = context->GetVideoDeviceMgr();
  std::string line;
  while (std::getline(std::cin, line) && line != "quit") {
    // Each pair of commands shares one call, with the comparison supplying the on or off flag. For
    // "auth 1f", substr(5) skips the word and its space.
    if (line == "mic on" || line == "mic off")
      audio->SelectInputDevice(audio->GetDeviceByIndex(av::DEVICE_MIC, 0)->GetId(), line == "mic on");
    else if (line == "camera on" || line == "camera off")
      video->SelectInputDevice(video->GetDeviceByIndex(av::DEVICE_CAMERA, 0)->GetId(), line == "camera on");
    else if (line.rfind("auth ", 0) == 0 && context->GetRoom())
      context->GetRoom()->ChangeAuthority(std::stoull(line.substr(5), nullptr, 16), "", nullptr, nullptr);
    // The answer says that the line was handled, not that a device has finished; an unknown line
    // is answered as well.
    std::printf("ok %s\n", line.c_str());
  }
  context->ExitRoom();
  context->Destroy();
  return 0;
}
