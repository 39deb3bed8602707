/*
 * Checks conversion between UTF-8 and wide strings both ways, for valid and malformed text. One
 * wide element holds one code point, so the expectations need a 32-bit wchar_t. The appending
 * calls add to the caller's string and return whether the input was well formed.
 */
#include "platform/win32/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Malformed = Utf8::Malformed;

TEST(Utf8, MalformedInputGivesOneReplacementPerByteOrPerSubpart) {
  struct Case {
    std::string bytes;
    std::wstring eachByte;
    std::wstring maximalSubpart;
  } cases[] = {
      {"a\xFF"
       "b",
       L"a\uFFFDb", L"a\uFFFDb"},
      {"\xE5\xAD", L"\uFFFD\uFFFD", L"\uFFFD"},  // cut at the end
      {"\xE4\xB8z", L"\uFFFD\uFFFDz", L"\uFFFDz"},
      {"\xF0\x9F\x98", L"\uFFFD\uFFFD\uFFFD", L"\uFFFD"},
      {"\xC0\xAF", L"\uFFFD\uFFFD", L"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", L"\uFFFD\uFFFD\uFFFD"},      // encoded surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::ToWide(c.bytes, Malformed::EachByte), c.eachByte) << c.bytes.size();
    EXPECT_EQ(Utf8::ToWide(c.bytes, Malformed::MaximalSubpart), c.maximalSubpart) << c.bytes.size();
    // The x shows that an append which reports false keeps the earlier text and still adds the
    // replacements.
    std::wstring out = L"x";
    EXPECT_FALSE(Utf8::AppendWide(c.bytes, Malformed::EachByte, out));
    EXPECT_EQ(out, L"x" + c.eachByte);
  }
}

TEST(Utf8, RoundTripsEveryLengthAndReplacesNonScalars) {
  const std::wstring text = L"a\u00E9\u4E2D\U0001F600\U0010FFFF";
  const std::string utf8 = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF";
  EXPECT_EQ(Utf8::FromWide(text), utf8);
  EXPECT_EQ(Utf8::ToWide(utf8), text);
  EXPECT_EQ(Utf8::ToWide(std::string("a\0b", 3)), std::wstring(L"a\0b", 3)) << "a NUL is a character";

  // A lone surrogate and a value above U+10FFFF: each becomes U+FFFD, the bytes EF BF BD.
  const std::wstring bad = {L'a', static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0x110000)};
  std::string out;
  EXPECT_FALSE(Utf8::AppendUtf8(bad, out));
  EXPECT_EQ(out, "a\xEF\xBF\xBD\xEF\xBF\xBD");
  // The result speaks for this input alone, although out already holds replacements.
  EXPECT_TRUE(Utf8::AppendUtf8(L"\u4E2D", out));
}

}  // namespace
