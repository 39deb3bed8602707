#include "platform/win32/PathUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(PathUtil, MapsBackslashesAndJoinsWithOneSeparator) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* relative;
    const wchar_t* expected;
  } cases[] = {
      {L"/opt/veko/", L"config\\config.ini", L"/opt/veko/config/config.ini"},
      {L"/opt/veko", L"log\\20240310\\", L"/opt/veko/log/20240310/"},
      {L"/opt/veko/", L"\\res\\a.png", L"/opt/veko/res/a.png"},
      {L"C:\\veko\\", L"web\\error.html", L"C:/veko/web/error.html"},
      {L"", L"config\\x", L"config/x"},
      {L"/opt/veko/", L"", L"/opt/veko/"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathUtil::Join(c.folder, c.relative), c.expected) << c.relative;
  EXPECT_EQ(PathUtil::Join(std::string_view("/a"), std::string_view("b\\c")), "/a/b/c");
}

TEST(PathUtil, NativeFormIsUtf8WithSlashes) {
  EXPECT_EQ(PathUtil::ToNative(L"config\\\u4E2D.ini"), "config/\xE4\xB8\xAD.ini");
  EXPECT_EQ(PathUtil::ToNative(static_cast<const wchar_t*>(nullptr)), "");
  EXPECT_EQ(PathUtil::ToNative("a\\b"), "a/b");
  EXPECT_EQ(PathUtil::FromNative("/\xE4\xB8\xAD"), L"/\u4E2D");
}

}  // namespace
