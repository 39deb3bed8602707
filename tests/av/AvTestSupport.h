// Helpers of the audio/video tests: a render and a video view that record what the wrapper does,
// a program folder of the test's own (its config.ini picks the SDK backend), and waiting.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/av/IVideoRender.h"
#include "media/av/IVideoViews.h"

namespace avtest {

class FakeRender : public IVideoRender {
 public:
  explicit FakeRender(int kind) : kind_(kind) {}

  void SetFrame(const av::VideoFrame* frame) override {
    std::lock_guard lock(mutex_);
    ++frames_;
    width_ = frame->desc.width;
    height_ = frame->desc.height;
  }
  void Clear() override {
    std::lock_guard lock(mutex_);
    identifier_.clear();
    ++clears_;
  }
  void PlaceAsCamera() override {
    std::lock_guard lock(mutex_);
    ++camera_places_;
  }
  void PlaceAsScreen() override {
    std::lock_guard lock(mutex_);
    ++screen_places_;
  }
  std::string GetIdentifier() const override {
    std::lock_guard lock(mutex_);
    return identifier_;
  }
  void SetIdentifier(const std::string& identifier) override {
    std::lock_guard lock(mutex_);
    identifier_ = identifier;
  }
  int GetViewKind() const override { return kind_; }

  int Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  int Clears() const {
    std::lock_guard lock(mutex_);
    return clears_;
  }
  int CameraPlaces() const {
    std::lock_guard lock(mutex_);
    return camera_places_;
  }
  int ScreenPlaces() const {
    std::lock_guard lock(mutex_);
    return screen_places_;
  }
  std::pair<int, int> Size() const {
    std::lock_guard lock(mutex_);
    return {width_, height_};
  }

 private:
  const int kind_;
  mutable std::mutex mutex_;
  std::string identifier_;
  int frames_ = 0, clears_ = 0, camera_places_ = 0, screen_places_ = 0;
  int width_ = 0, height_ = 0;
};

class FakeViews : public IVideoViews {
 public:
  IVideoRender* OwnCameraRender() override { return &own; }
  IVideoRender* RemoteCameraRender() override { return &remote; }
  IVideoRender* ScreenRender() override { return &screen; }
  HWND BrowserHostWindow() override { return host; }

  FakeRender own{1};
  FakeRender remote{1};
  FakeRender screen{2};
  HWND host = nullptr;
};

// A fresh folder with config/config.ini holding `config`, and qavsdk.so linked from the build's
// program folder when `with_library`. Returns the folder, ending with '/'.
// The build's program folder as ctest gives it (before a test replaces the variable).
inline std::string BuiltProgramFolder() {
  static const std::string folder = [] {
    const char* env = std::getenv("VEKO_PROGRAM_FOLDER");
    std::string f = env ? env : "";
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
  }();
  return folder;
}

// A fresh folder with config/config.ini holding `config`, and qavsdk.so linked from the build's
// program folder when `with_library`. Returns the folder, ending with '/'.
// The folders made below, removed when the test program ends.
struct MadeFolders {
  ~MadeFolders() {
    std::error_code ec;
    for (const auto& f : folders) std::filesystem::remove_all(f, ec);
  }
  std::vector<std::string> folders;
};
inline MadeFolders& Made() {
  static MadeFolders made;
  return made;
}

inline std::string MakeProgramFolder(const std::string& config, bool with_library) {
  const std::string built = BuiltProgramFolder();
  char tmpl[] = "/tmp/veko_av_test_XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  Made().folders.push_back(dir);
  std::filesystem::create_directories(dir + "config");
  std::ofstream(dir + "config/config.ini") << config;
  if (with_library) std::filesystem::create_symlink(built + "qavsdk.so", dir + "qavsdk.so");
  return dir;
}

inline void UseProgramFolder(const std::string& folder) { ::setenv("VEKO_PROGRAM_FOLDER", folder.c_str(), 1); }

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace avtest
