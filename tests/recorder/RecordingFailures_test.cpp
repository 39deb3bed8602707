// The classroom's recording with a plug-in that is missing, cannot load, has no OBS_Stop, refuses
// to start or (without a display) cannot record: the client goes on, the recording flag is clear
// afterwards, the buttons are as before and the user is told.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/win32/libloaderapi.h"
#include "platform/win32/Utf8.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

namespace fs = std::filesystem;
using dialogtest::Click;

class RecordingFailuresTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    home_ = dialogtest::ProgramFolder() + "home";
    fs::create_directories(home_ + "/Desktop");
    fs::create_directories(home_ + "/.config");
    std::ofstream(home_ + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n";
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    window_ = OpenClassroom(1);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    UsePlugin(nullptr);
    dialogtest::DialogTest::TearDown();
  }

  // The classroom window's plug-in, in place of the one it loaded at start-up.
  void UsePlugin(const char* path) {
    if (window_ && window_->m_recorderModule) ::FreeLibrary(window_->m_recorderModule);
    if (window_) window_->m_recorderModule = path ? ::LoadLibraryW(Utf8::ToWide(path).c_str()) : nullptr;
  }
  std::wstring Toast() { return static_cast<const wchar_t*>(window_->m_tipDlg.tipText->GetText()); }
  void ExpectIdle() {
    EXPECT_FALSE(window_->m_recording);
    EXPECT_TRUE(window_->Ui().btnBeginRecord->IsVisible());
    EXPECT_FALSE(window_->Ui().btnStopRecord->IsVisible());
  }

  std::string home_;
  CMainWindow* window_ = nullptr;
};

TEST_F(RecordingFailuresTest, WithoutAPlugInTheStartSaysItFailed) {
  UsePlugin(nullptr);
  Click(window_->Ui().btnBeginRecord);
  ExpectIdle();
  EXPECT_EQ(Toast(), L"视频录制启动失败");
}

TEST_F(RecordingFailuresTest, APlugInWhoseLibrariesAreGoneDoesNotLoadAndTheClientGoesOn) {
  // The plug-in without the library it needs first: once loaded, a library stays known by name.
  const std::string without = dialogtest::ProgramFolder() + "without/";
  const std::string with = dialogtest::ProgramFolder() + "with/";
  fs::create_directories(without);
  fs::create_directories(with);
  fs::copy_file(RECORDER_FAKES_DIR "DependentPlugin.so", without + "OBS.so");
  fs::copy_file(RECORDER_FAKES_DIR "DependentPlugin.so", with + "OBS.so");
  fs::copy_file(RECORDER_FAKES_DIR "Dependency.so", with + "Dependency.so");
  UsePlugin((without + "OBS.so").c_str());
  EXPECT_EQ(window_->m_recorderModule, nullptr);
  Click(window_->Ui().btnBeginRecord);
  ExpectIdle();
  EXPECT_EQ(Toast(), L"视频录制启动失败");
  UsePlugin((with + "OBS.so").c_str());
  EXPECT_NE(window_->m_recorderModule, nullptr);  // the same plug-in with its library loads
}

TEST_F(RecordingFailuresTest, ARefusedStartLeavesNothingRunning) {
  UsePlugin(RECORDER_FAKES_DIR "RefusingPlugin.so");
  Click(window_->Ui().btnBeginRecord);
  ExpectIdle();
  EXPECT_EQ(Toast(), L"视频录制启动失败");
}

TEST_F(RecordingFailuresTest, APlugInWithoutAStopEndsTheRecordingAsAFailure) {
  UsePlugin(RECORDER_FAKES_DIR "NoStopPlugin.so");
  Click(window_->Ui().btnBeginRecord);
  ASSERT_TRUE(window_->m_recording);
  EXPECT_FALSE(window_->Ui().btnBeginRecord->IsVisible());
  EXPECT_TRUE(window_->Ui().btnStopRecord->IsVisible());
  EXPECT_EQ(window_->m_recordingPath.rfind(Utf8::ToWide(home_ + "/Desktop/Record_"), 0), 0u);
  Click(window_->Ui().btnStopRecord);
  ExpectIdle();
  EXPECT_EQ(static_cast<const wchar_t*>(window_->Ui().recordTimeText->GetText()), std::wstring(L"00:00:00"));
  EXPECT_EQ(Toast(), L"视频录制失败");
}

TEST_F(RecordingFailuresTest, TheRealPlugInWithoutADisplayRefusesToStart) {
  ::unsetenv("DISPLAY");
  UsePlugin((dialogtest::ProgramFolder() + "OBS.so").c_str());
  ASSERT_NE(window_->m_recorderModule, nullptr);
  Click(window_->Ui().btnBeginRecord);
  ExpectIdle();
  EXPECT_EQ(Toast(), L"视频录制启动失败");
}

}  // namespace
