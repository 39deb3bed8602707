// A qavsdk library without its context export: the wrapper reports 1 and the client goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/av/VideoViewWindow.h"
#include "media/av/SdkWrapper.h"
#include "tests/av/AvTestSupport.h"
#include "tests/fixtures/MessageRecorderWindow.h"

namespace {

// Installs, before main runs, a program folder whose qavsdk.so is a link to a stub library, then
// takes one SdkWrapper through its calls against it. Creating, starting, entering, leaving and
// opening devices report 1, while StopContext, SetPlayerVolume and DestroyContext report 0 because
// there is nothing to undo or adjust.
const std::string kFolder = [] {
  const std::string folder = avtest::MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n", false);
  std::filesystem::create_symlink(VEKO_AV_STUB_SDK, folder + "qavsdk.so");
  avtest::UseProgramFolder(folder);
  return folder;
}();

TEST(SdkWrapperMissingSdk, ContextCreationFailsAndEverythingElseIsANoOp) {
  vekotest::MessageRecorderWindow recorder;
  SetVideoViewWindow(recorder.Handle());
  avtest::FakeViews views;
  {
    SdkWrapper wrapper(&views);
    EXPECT_FALSE(wrapper.IsLibraryLoaded());
    EXPECT_EQ(1, wrapper.CreateContext());
    EXPECT_EQ(1, wrapper.StartContext(av::StartParam{}));
    EXPECT_EQ(1, wrapper.EnterRoom(av::EnterRoomParam{}));
    EXPECT_EQ(1, wrapper.ExitRoom());
    EXPECT_EQ(0, wrapper.StopContext());
    EXPECT_EQ(1, wrapper.OpenMic());
    EXPECT_EQ(1, wrapper.OpenCamera());
    EXPECT_EQ(0, wrapper.SetPlayerVolume(10));
    EXPECT_EQ(0, wrapper.DestroyContext());
  }
  // The wrapper's scope has closed by now, so a message sent from its destructor would fail this
  // check too.
  EXPECT_TRUE(recorder.Messages().empty());
  SetVideoViewWindow(nullptr);
}

}  // namespace
