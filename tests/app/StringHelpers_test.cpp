#include "app/text/StringHelpers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <limits>
#include <string>

namespace {

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanningInsertedText) {
  struct Case {
    std::wstring text;
    const wchar_t* from;
    const wchar_t* to;
    std::wstring expected;
  } cases[] = {
      {L"aaaa", L"aa", L"aaa", L"aaaaaa"},
      {L"a/b/c", L"/", L"//", L"a//b//c"},
      {L"abc", L"b", L"", L"ac"},
      {L"abc", L"x", L"y", L"abc"},
      {L"abc", L"", L"y", L"abc"},
      {L"abc", nullptr, L"y", L"abc"},
      {L"abc", L"b", nullptr, L"abc"},
      {L"", L"a", L"b", L""},
  };
  for (Case& c : cases) {
    ReplaceAll(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(ExtractBetween, TextBetweenTheFirstMarkers) {
  struct Case {
    const wchar_t* text;
    const wchar_t* begin;
    const wchar_t* end;
    const wchar_t* expected;
  } cases[] = {
      {L"x[1.2.3.4]y", L"[", L"]", L"1.2.3.4"},
      {L"x[]y", L"[", L"]", L""},
      {L"x[1.2.3.4", L"[", L"]", L""},
      {L"x]1[2]", L"[", L"]", L"2"},  // the end marker must follow the begin marker
      {L"<b>one</b><b>two</b>", L"<b>", L"</b>", L"one"},
      {L"abab", L"ab", L"ab", L""},
      {L"no markers", L"[", L"]", L""},
      {nullptr, L"[", L"]", L""},
      {L"x[1]", nullptr, L"]", L""},
      {L"x[1]", L"[", nullptr, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractBetween(c.text, c.begin, c.end), c.expected);
}

class FormatTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_F(FormatTimeTest, FormatsLocalTimeByValue) {
  const CString first = FormatTime(1710072000, L"%H:%M:%S");  // 2024-03-10 12:00:00 UTC
  const CString second = FormatTime(1710075723, L"%H:%M:%S");
  EXPECT_EQ(first, L"12:00:00");  // not overwritten by the later call
  EXPECT_EQ(second, L"13:02:03");
  EXPECT_EQ(FormatTime(1710072000, L"%Y-%m-%d"), L"2024-03-10");
}

TEST_F(FormatTimeTest, LongResultsAreNotCutAndBadInputGivesEmpty) {
  const std::wstring format = L"%Y-%m-%d %H:%M:%S and the same again %Y-%m-%d %H:%M:%S";
  EXPECT_EQ(FormatTime(1710072000, format.c_str()),
            L"2024-03-10 12:00:00 and the same again 2024-03-10 12:00:00");
  EXPECT_EQ(FormatTime(std::numeric_limits<std::int64_t>::max(), L"%H"), L"");
  EXPECT_EQ(FormatTime(0, nullptr), L"");
  EXPECT_EQ(FormatTime(0, L""), L"");
}

}  // namespace
