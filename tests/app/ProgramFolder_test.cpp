#include "app/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/PathUtil.h"

namespace {

TEST(ProgramFolder, BothSpellingsNameTheConfiguredFolderWithSlashes) {
  const char* setting = std::getenv("VEKO_PROGRAM_FOLDER");
  ASSERT_NE(setting, nullptr) << "the test runner sets VEKO_PROGRAM_FOLDER";
  std::wstring expected = PathUtil::FromNative(setting);
  if (expected.back() != L'/') expected += L'/';

  EXPECT_EQ(GetProgramFolder(), expected.c_str());
  EXPECT_EQ(GetExeDirectory(), expected);
  EXPECT_EQ(GetResFolder(), (expected + L"res/").c_str());
  EXPECT_EQ(GetExeDirectory(), expected);  // kept from the first call
}

}  // namespace
