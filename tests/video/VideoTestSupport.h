// Helpers of the video view's tests: a program folder of the test's own (loopback audio/video,
// the built skin), a plain parent window, and a stand-in for the classroom around the view that
// records what the view asks of it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "media/av/IVideoViewClassroom.h"
#include "platform/win32/windows.h"
#include "tests/av/AvTestSupport.h"

namespace videotest {

// A folder with config/config.ini holding `config`, and the built qavsdk.so and skin archive
// linked in. Set before the first use of the program folder.
inline std::string MakeProgramFolder(const std::string& config) {
  const std::string folder = avtest::MakeProgramFolder(config, true);
  std::filesystem::create_symlink(avtest::BuiltProgramFolder() + "ZIPRES-101.zip", folder + "ZIPRES-101.zip");
  return folder;
}

// A plain top-level window to parent the video view, as the browser host would.
class HostWindow {
 public:
  explicit HostWindow(RECT rect = {100, 100, 740, 580}, DWORD style = WS_POPUP | WS_VISIBLE) {
    static const wchar_t* cls = [] {
      WNDCLASSEXW wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = L"VideoTestHost";
      RegisterClassExW(&wc);
      return L"VideoTestHost";
    }();
    hwnd_ = CreateWindowExW(0, cls, L"host", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  }
  ~HostWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND Handle() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// The classroom around the view: answers as set, records the calls by name.
class FakeClassroom : public IVideoViewClassroom {
 public:
  HWND mainWindow = nullptr;
  bool normalLayout = false;
  bool textAllowed = true;
  bool f2SpeakEnabled = true;
  bool mixerMicOn = true;
  bool enlargeVisible = true;
  HWND fullScreenButtons = nullptr;
  std::map<std::wstring, CComboUI*> combos;
  CPipe* loopback = nullptr;
  std::vector<std::wstring> calls;
  std::wstring lastImage;
  std::wstring lastScript;

  int Count(const std::wstring& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }

  HWND MainWindowHandle() override { return mainWindow; }
  void AppendEnterClassFailedLine() override { calls.push_back(L"AppendEnterClassFailedLine"); }
  bool IsNormalLayout() override { return normalLayout; }
  bool IsTextAllowed() override { return textAllowed; }
  void OpenOwnCamera() override { calls.push_back(L"OpenOwnCamera"); }
  void OnOwnCameraFailed(int) override { calls.push_back(L"OnOwnCameraFailed"); }
  void OnScreenShareFailed(int) override { calls.push_back(L"OnScreenShareFailed"); }
  void CountF2Press() override { calls.push_back(L"CountF2Press"); }
  bool IsF2SpeakEnabled() override { return f2SpeakEnabled; }
  void SetF2SpeakImage(const wchar_t* image) override {
    calls.push_back(L"SetF2SpeakImage");
    lastImage = image;
  }
  void HideLoginWait() override { calls.push_back(L"HideLoginWait"); }
  void ShowForceOffline() override { calls.push_back(L"ShowForceOffline"); }
  bool IsMixerMicOn() override { return mixerMicOn; }
  CComboUI* DeviceCombo(const wchar_t* name) override {
    auto it = combos.find(name);
    return it == combos.end() ? nullptr : it->second;
  }
  CPipe* DeviceLoopback() override { return loopback; }
  void ShowDeviceDialog() override { calls.push_back(L"ShowDeviceDialog"); }
  HWND FullScreenButtonWindow() override { return fullScreenButtons; }
  bool IsEnlargeButtonVisible() override { return enlargeVisible; }
  void RunPageScript(const wchar_t* script) override {
    calls.push_back(L"RunPageScript");
    lastScript = script;
  }
};

}  // namespace videotest

namespace videotest {

// The lines of the daily logs under folder/log, oldest file first.
inline std::vector<std::string> LogLines(const std::string& folder) {
  std::vector<std::string> lines;
  std::error_code ec;
  if (!std::filesystem::exists(folder + "log", ec)) return lines;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "log", ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
  }
  return lines;
}

// Lines from the from-th on that contain text.
inline int LogLinesContaining(const std::string& folder, const std::string& text, std::size_t from = 0) {
  const auto lines = LogLines(folder);
  int n = 0;
  for (std::size_t i = from; i < lines.size(); ++i) n += lines[i].find(text) != std::string::npos;
  return n;
}

}  // namespace videotest
