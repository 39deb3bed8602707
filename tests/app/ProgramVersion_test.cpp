#include "app/ProgramVersion.h"

#include <gtest/gtest.h>

#include "veko/BuildConfig.h"

TEST(ProgramVersion, IsTheBuildsFourPartDottedVersion) {
  EXPECT_EQ(GetProgramVersion(), CString(VEKO_VERSION_TEXT));
}
