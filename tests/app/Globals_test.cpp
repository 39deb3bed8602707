/*
 * Checks the values that the process-wide globals start with, which holds only while nothing
 * earlier in the same process has changed them.
 */
#include "app/Globals.h"

#include <gtest/gtest.h>

#include "veko/BuildConfig.h"

namespace {

TEST(GlobalsTest, InitialValues) {
  EXPECT_EQ(g_classState, 0);
  EXPECT_EQ(g_uiState, 1);
  EXPECT_TRUE(g_heartbeatRunning);
  EXPECT_TRUE(g_receiveRunning);
  EXPECT_TRUE(g_sendRunning);
  EXPECT_TRUE(g_speedThreadsRunning);
  EXPECT_FALSE(g_quitRequested);
  EXPECT_FALSE(g_pageInitDone);
  EXPECT_EQ(g_f2HotKeyAtom, 0);
  EXPECT_EQ(g_speakMode, 1);
  EXPECT_EQ(g_mainWindow, nullptr);
  // The combined bits are zero only if all four edges are zero.
  EXPECT_EQ(g_shareRect.left | g_shareRect.top | g_shareRect.right | g_shareRect.bottom, 0);
  EXPECT_EQ(g_onlineType, 0);

  // Before the config file is read: the static defaults.
  EXPECT_EQ(g_studentUrl, VEKO_DEFAULT_STUDENT_URL);
  EXPECT_EQ(g_teacherUrl, VEKO_DEFAULT_TEACHER_URL);
  EXPECT_EQ(g_updateUrl, VEKO_DEFAULT_UPDATE_URL);
  EXPECT_EQ(g_sendStateUrl, VEKO_DEFAULT_SEND_STATE_URL);
  // Both state addresses start from the same default.
  EXPECT_EQ(g_sendClassStateUrl, VEKO_DEFAULT_SEND_STATE_URL);
  EXPECT_EQ(g_accountType, L"815");
  EXPECT_EQ(g_appId, VEKO_DEFAULT_APP_ID);
  // Counts wide characters, without the terminating zero.
  EXPECT_EQ(std::wstring(VEKO_DEFAULT_APP_ID).size(), 10u);
}

}  // namespace
