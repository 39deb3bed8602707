// No qavsdk library beside the program: the wrapper reports 1 and the client goes on.
#include <gtest/gtest.h>

#include "media/av/SdkWrapper.h"
#include "tests/av/AvTestSupport.h"

namespace {

// Points the program at a folder without the SDK library before main runs, then calls a wrapper
// that could load nothing. The calls report 1, except SetMicId, which has its own code, 1301.
const std::string kFolder = [] {
  const std::string folder = avtest::MakeProgramFolder("[Config]\r\nAvBackend=loopback\r\n", false);
  avtest::UseProgramFolder(folder);
  return folder;
}();

TEST(SdkWrapperNoLibrary, ContextCreationFailsWithoutTheLibrary) {
  avtest::FakeViews views;
  SdkWrapper wrapper(&views);
  EXPECT_FALSE(wrapper.IsLibraryLoaded());
  EXPECT_EQ(1, wrapper.CreateContext());
  EXPECT_EQ(1, wrapper.StartContext(av::StartParam{}));
  EXPECT_EQ(1, wrapper.RequestViewList({"a"}, {av::View{}}));
  EXPECT_EQ(1, wrapper.CancelAllView());
  std::vector<AvDeviceEntry> list;
  EXPECT_EQ(1, wrapper.GetMicList(list));
  EXPECT_EQ(1301, wrapper.SetMicId("x"));
}

}  // namespace
