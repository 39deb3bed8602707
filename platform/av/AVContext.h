// The audio/video SDK context: start and stop, the room, the controls and the device managers.
// Made by AVAPI_CreateContext and released by Destroy.
#pragma once

#include "platform/av/AVCallback.h"
#include "platform/av/AVDeviceMgr.h"
#include "platform/av/AVRoomMulti.h"

namespace av {

// Called on the speaker's thread with every 20 ms written to the speaker; it must not set the
// callback again.
using AudioDataCallback = void (*)(const AudioFrame* frame, void* custom);

class AVAudioCtrl {
 public:
  virtual ~AVAudioCtrl() = default;
  // What reaches the speaker, after mixing, volume and mute; null stops it.
  virtual void SetPlayerDataCallback(AudioDataCallback callback, void* custom) = 0;
};

class AVVideoCtrl {
 public:
  virtual ~AVVideoCtrl() = default;
};

class AVContext {
 public:
  // The callback reports the start once, on an SDK thread; an immediate non-zero result means
  // it does not come.
  virtual int StartContext(const StartParam& param, AVCallback* callback) = 0;
  // Synchronous.
  virtual int StopContext() = 0;
  // Results reach the delegate (OnEnterRoomComplete, then the room's events).
  virtual int EnterRoom(AVRoomMulti::Delegate* delegate, const EnterRoomParam& param) = 0;
  // OnExitRoomComplete follows when 0 is returned.
  virtual int ExitRoom() = 0;

  virtual AVRoomMulti* GetRoom() = 0;
  virtual AVAudioCtrl* GetAudioCtrl() = 0;
  virtual AVVideoCtrl* GetVideoCtrl() = 0;
  virtual AVAudioDeviceMgr* GetAudioDeviceMgr() = 0;
  virtual AVVideoDeviceMgr* GetVideoDeviceMgr() = 0;

  // Ends the SDK threads and frees the context; no callback runs after it returns.
  virtual void Destroy() = 0;

 protected:
  virtual ~AVContext() = default;
};

}  // namespace av
