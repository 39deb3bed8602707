// The browser host's geometry and show/hide rules as tables.
#include <gtest/gtest.h>

#include "shell/browser/CefBrowserWrapper.h"
#include "shell/browser/HostLayout.h"

namespace {

using namespace client::host_layout;

TEST(HostLayout, VideoRectangleBySizeAndMode) {
  VideoAspect aspect;  // 621 : 889
  struct Case {
    int w, h;
    bool small;
    Rect expected;
  } cases[] = {
      {1000, 800, false, {0, 51, 1000, 699}},
      {1000, 600, false, {71, 0, 859, 600}},
      {1000, 600, true, {820, 462, 176, 132}},
      {889, 621, false, {0, 0, 889, 622}},
      {0, 0, false, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(VideoRect(c.w, c.h, c.small, aspect), c.expected) << c.w << "x" << c.h;
}

// A zero in the pair used to divide by zero.
TEST(HostLayout, AnInvalidAspectKeepsTheLastValidPair) {
  VideoAspect aspect;
  aspect.Offer(0, 889);
  aspect.Offer(621, 0);
  aspect.Offer(-3, 4);
  EXPECT_EQ(aspect.First(), 621);
  EXPECT_EQ(aspect.Second(), 889);
  aspect.Offer(9, 16);
  aspect.Offer(0, 0);
  EXPECT_EQ(VideoRect(1600, 2000, false, aspect), (Rect{0, 550, 1600, 901}));
}

TEST(HostLayout, WhatShowsByRoleAndClassroomState) {
  struct Case {
    int role, uiState, classState;
    bool sharing;
    bool beforeOverMessage, waitScreenShare, hideVideo, fullScreenButton;
    int buttonTop;
  } cases[] = {
      // student: its overlay decides; button at 10 in the classroom
      {3, 1, 0, false, true, false, true, false, 10},
      {3, 2, 1, false, true, false, false, true, 10},
      // teacher: the share start page only in class without a share; never the button
      {1, 2, 1, false, false, true, false, false, 4},
      {1, 2, 1, true, false, false, false, false, 4},
      {1, 2, 0, false, false, false, true, false, 4},
      // assistant: the button in the classroom at the class control's offset
      {2, 2, 1, false, false, false, false, true, 4},
      {2, 1, 0, false, false, false, true, false, 4},
  };
  for (const Case& c : cases) {
    const Plan plan = PlanRelayout(c.role, c.uiState, c.classState, c.sharing, 4);
    SCOPED_TRACE(testing::Message() << "role " << c.role << " ui " << c.uiState << " class " << c.classState);
    EXPECT_EQ(plan.sendBeforeOverState, c.beforeOverMessage);
    EXPECT_EQ(plan.hideBeforeOver, c.role != 3);
    EXPECT_EQ(plan.showWaitScreenShare, c.waitScreenShare);
    EXPECT_EQ(plan.hideVideo, c.hideVideo);
    EXPECT_EQ(plan.showFullScreenButton, c.fullScreenButton);
    EXPECT_EQ(plan.fullScreenButtonTop, c.buttonTop);
  }
}

// Web security off for the school's pages would let any page read any other origin.
TEST(HostLayout, ThePageBrowserKeepsWebSecurityAndGrantsLocalPagesTheirFiles) {
  const CefBrowserSettings settings = CefBrowserWrapper::PageBrowserSettings();
  EXPECT_NE(settings.web_security, STATE_DISABLED);
  EXPECT_EQ(settings.universal_access_from_file_urls, STATE_ENABLED);
  EXPECT_EQ(settings.file_access_from_file_urls, STATE_ENABLED);
}

}  // namespace
