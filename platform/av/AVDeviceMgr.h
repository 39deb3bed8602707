// Device managers of the audio/video SDK: enumeration, enabling, and the notifications of device
// operations and device changes. Every notification comes on an SDK thread.
#pragma once

#include <string>

#include "platform/av/AVDevice.h"

namespace av {

class AVDeviceMgr;
class AVAudioDeviceMgr;

// operation 1 = enabled, 0 = disabled.
using DeviceOperationCallback = void (*)(AVDeviceMgr* mgr, int operation, const std::string& device_id, int result,
                                         void* custom);
using DeviceChangeCallback = void (*)(AVDeviceMgr* mgr, void* custom);
// `selected` starts true when the SDK would switch to the device; the handler may clear it.
using DeviceDetectCallback = void (*)(AVAudioDeviceMgr* mgr, DetectedDeviceInfo* info, bool* selected,
                                      void* custom);

class AVDeviceMgr {
 public:
  virtual ~AVDeviceMgr() = default;
  virtual int GetDeviceCount(const std::string& type) = 0;
  virtual AVDevice* GetDeviceByIndex(const std::string& type, int index) = 0;
  virtual AVDevice* GetDeviceById(const std::string& id) = 0;
  // The result of both is known only when the operation callback arrives; an immediate non-zero
  // result means no callback follows.
  virtual int SelectInputDevice(const std::string& id, bool enable) = 0;
  virtual int SelectOutputDevice(const std::string& id, bool enable) = 0;
  virtual void SetDeviceOperationCallback(DeviceOperationCallback callback, void* custom) = 0;
  virtual void SetDeviceChangeCallback(DeviceChangeCallback callback, void* custom) = 0;
};

class AVAudioDeviceMgr : public AVDeviceMgr {
 public:
  virtual void SetDeviceDetectNotify(DeviceDetectCallback callback, void* custom) = 0;
  virtual int SetAccompanyVolume(int volume) = 0;
};

class AVVideoDeviceMgr : public AVDeviceMgr {};

}  // namespace av
