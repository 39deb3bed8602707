// The device list of one manager and its notifications; shared by the audio and video managers.
// Removed devices stay allocated until the manager goes, so a pointer handed out stays valid.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/av/AVDeviceMgr.h"
#include "platform/av/DeviceImpl.h"
#include "platform/av/TaskThread.h"

namespace av::detail {

// Keeps one manager's device list and carries out its enable and disable requests in two stages. A
// request finds the device and may refuse it in the caller's thread, then posts the real start or
// stop to the SDK thread, where the outcome goes to the operation callback. One mutex guards the
// lists and the callback pairs, and it is released before a device is started or stopped and
// before a callback runs. Removed devices move to a second list, so a task that is still queued
// holds a usable pointer.
template <class Interface>
class DeviceManager : public Interface {
 public:
  // `forced` gives a result that the loopback backend imposes on the next device operation.
  DeviceManager(TaskThread* thread, std::function<std::optional<int>()> forced)
      : thread_(thread), forced_(std::move(forced)) {}
  // Devices in the retired list were already disabled by Remove, so only the active ones are
  // stopped here.
  ~DeviceManager() override {
    for (auto& d : devices_) d->SetEnabled(false);
  }

  void Add(std::unique_ptr<DeviceControl> device) {
    std::lock_guard lock(mutex_);
    devices_.push_back(std::move(device));
  }
  // Disables and retires the device; false when unknown.
  bool Remove(const std::string& id) {
    // Owns the device while it is in neither list. SetEnabled(false) may wait for a capture
    // thread, so it runs between the two locked sections and not inside one.
    std::unique_ptr<DeviceControl> gone;
    {
      std::lock_guard lock(mutex_);
      for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        if ((*it)->Device()->GetId() == id) {
          gone = std::move(*it);
          devices_.erase(it);
          break;
        }
      }
    }
    if (!gone) return false;
    gone->SetEnabled(false);
    std::lock_guard lock(mutex_);
    retired_.push_back(std::move(gone));
    return true;
  }
  // Frames stop at once; the devices themselves stop with DisableAll on the SDK thread.
  void MarkAllDisabled() {
    // The lock may be held here because MarkDisabled only clears an atomic flag and does not wait.
    std::lock_guard lock(mutex_);
    for (auto& d : devices_) d->MarkDisabled();
  }
  void DisableAll() {
    // Plain pointers are copied out so that the stops run without the mutex. A Remove in the
    // meantime does not invalidate them, since it moves the device to retired_ and does not delete
    // it.
    std::vector<DeviceControl*> all;
    {
      std::lock_guard lock(mutex_);
      for (auto& d : devices_) all.push_back(d.get());
    }
    for (auto* d : all) d->SetEnabled(false);
  }
  template <class T>
  T* Find(const std::string& id) {
    // Null both for an unknown id and for a device that is not a T.
    return dynamic_cast<T*>(GetDeviceById(id));
  }

  int GetDeviceCount(const std::string& type) override {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& d : devices_) n += d->Device()->GetType() == type;
    return n;
  }
  AVDevice* GetDeviceByIndex(const std::string& type, int index) override {
    std::lock_guard lock(mutex_);
    for (auto& d : devices_) {
      if (d->Device()->GetType() != type) continue;
      // The index counts only devices of this type. With a list of mic, camera, mic and index 1
      // for mic, the first mic lowers the index to 0, the camera is skipped and the second mic is
      // returned.
      if (index-- == 0) return d->Device();
    }
    return nullptr;
  }
  AVDevice* GetDeviceById(const std::string& id) override {
    std::lock_guard lock(mutex_);
    for (auto& d : devices_)
      if (d->Device()->GetId() == id) return d->Device();
    return nullptr;
  }
  int SelectInputDevice(const std::string& id, bool enable) override { return Select(id, enable); }
  int SelectOutputDevice(const std::string& id, bool enable) override { return Select(id, enable); }
  void SetDeviceOperationCallback(DeviceOperationCallback callback, void* custom) override {
    std::lock_guard lock(mutex_);
    operation_ = callback;
    operation_custom_ = custom;
  }
  void SetDeviceChangeCallback(DeviceChangeCallback callback, void* custom) override {
    std::lock_guard lock(mutex_);
    change_ = callback;
    change_custom_ = custom;
  }

  void NotifyChange() {
    // The callback pair is read when the task runs, not when it is posted, so a callback replaced
    // in between gets the notice. It is called after the lock is released because std::mutex is
    // not recursive and the callback may query this manager.
    thread_->Post([this] {
      DeviceChangeCallback callback;
      void* custom;
      {
        std::lock_guard lock(mutex_);
        callback = change_;
        custom = change_custom_;
      }
      if (callback) callback(this, custom);
    });
  }

 protected:
  // Borrowed, not owned. The tasks posted to it capture `this`, so the manager must outlive them.
  TaskThread* thread_;
  // Guards devices_, retired_ and the callback pairs, including the detect pair of
  // AudioDeviceManager.
  std::mutex mutex_;

 private:
  // AV_OK from here means only that the operation was queued; its real result arrives through the
  // operation callback. An error returned here is final, and no callback follows it.
  int Select(const std::string& id, bool enable) {
    DeviceControl* device = nullptr;
    {
      std::lock_guard lock(mutex_);
      for (auto& d : devices_)
        if (d->Device()->GetId() == id) device = d.get();
    }
    if (!device) return AV_ERR_DEVICE_NOT_EXIST;
    // Asked once per request, in the caller's thread and only after the device was found. The
    // value travels with the task, so a forced result stays tied to the request that took it.
    const std::optional<int> forced = forced_ ? forced_() : std::nullopt;
    if (enable && !forced)
      if (const int refused = device->CheckStart(); refused != AV_OK) return refused;
    // IsEnabled turns false before the call returns, although the device itself stops later in the
    // task. With a forced result the flag is left alone, because the device will not be touched.
    if (!enable && !forced) device->MarkDisabled();
    // Starting and stopping run on the SDK thread: stopping waits for a capture thread, which may
    // be waiting for the caller's thread to paint its last frame.
    thread_->Post([this, device, id, enable, forced] {
      // A forced result replaces the device call altogether: even a forced AV_OK reports success
      // without starting or stopping anything.
      const int result = forced ? *forced : device->SetEnabled(enable);
      DeviceOperationCallback callback;
      void* custom;
      {
        std::lock_guard lock(mutex_);
        callback = operation_;
        custom = operation_custom_;
      }
      if (callback) callback(this, enable ? 1 : 0, id, result, custom);
    });
    return AV_OK;
  }

  std::function<std::optional<int>()> forced_;
  std::vector<std::unique_ptr<DeviceControl>> devices_;
  // Holds removed devices until the manager is destroyed, for callers and queued tasks that still
  // have their pointers.
  std::vector<std::unique_ptr<DeviceControl>> retired_;
  DeviceOperationCallback operation_ = nullptr;
  void* operation_custom_ = nullptr;
  DeviceChangeCallback change_ = nullptr;
  void* change_custom_ = nullptr;
};

class AudioDeviceManager final : public DeviceManager<AVAudioDeviceMgr> {
 public:
  using DeviceManager::DeviceManager;
  void SetDeviceDetectNotify(DeviceDetectCallback callback, void* custom) override {
    std::lock_guard lock(mutex_);
    detect_ = callback;
    detect_custom_ = custom;
  }
  int SetAccompanyVolume(int volume) override {
    // The cast also turns a missing device into null, so an absent accompany device and one of
    // another class give the same error.
    auto* accompany = dynamic_cast<AVAccompanyDevice*>(GetDeviceById(DEVICE_ACCOMPANY));
    return accompany ? accompany->SetVolume(volume) : AV_ERR_DEVICE_NOT_EXIST;
  }
  void NotifyDetect(const DetectedDeviceInfo& info) {
    thread_->Post([this, info] {
      DeviceDetectCallback callback;
      void* custom;
      {
        std::lock_guard lock(mutex_);
        callback = detect_;
        custom = detect_custom_;
      }
      // `info` is const inside this lambda, so the callback gets pointers to locals. They are good
      // only for the duration of the call.
      DetectedDeviceInfo copy = info;
      bool selected = info.is_used_device;
      if (callback) callback(this, &copy, &selected, custom);
    });
  }

 private:
  DeviceDetectCallback detect_ = nullptr;
  void* detect_custom_ = nullptr;
};

class VideoDeviceManager final : public DeviceManager<AVVideoDeviceMgr> {
 public:
  using DeviceManager::DeviceManager;
};

}  // namespace av::detail
