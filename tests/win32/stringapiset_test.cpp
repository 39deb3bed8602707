#include "platform/win32/stringapiset.h"

#include "platform/win32/errhandlingapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring ToWide(UINT codePage, const std::string& bytes, DWORD flags = 0) {
  const int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::string ToBytes(UINT codePage, const std::wstring& text, DWORD flags = 0) {
  const int n =
      WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  if (n > 0)
    WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

TEST(CodePageConversion, Utf8RoundTripsEveryPlaneForAcpAndUtf8) {
  struct Case {
    std::wstring text;
    std::string utf8;
  } cases[] = {
      {L"abc", "abc"},
      {L"\u00E9", "\xC3\xA9"},
      {L"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},  // 4-byte sequence
      {L"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
  };
  for (UINT codePage : {CP_ACP, CP_UTF8}) {
    for (const Case& c : cases) {
      EXPECT_EQ(ToBytes(codePage, c.text), c.utf8);
      EXPECT_EQ(ToWide(codePage, c.utf8), c.text);
    }
  }
}

TEST(CodePageConversion, FollowsWindowsSizeConventions) {
  const wchar_t* text = L"\u4E2Dx";
  // -1: up to and including the terminator, which is counted and written.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), 5);
  char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, 8, nullptr, nullptr), 5);
  EXPECT_STREQ(out, "\xE4\xB8\xADx");
  // An explicit length writes no terminator.
  char raw[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 2, raw, 8, nullptr, nullptr), 4);
  EXPECT_EQ(raw[4], '#');
  // Too small a buffer gives 0; an empty source gives 0.
  char small[3];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, small, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 0, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, out, 8, nullptr, nullptr), 0);

  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE4\xB8\xAD", -1, nullptr, 0), 2);
  wchar_t wide[4] = {L'#', L'#', L'#', L'#'};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE4\xB8\xAD", -1, wide, 4), 2);
  EXPECT_EQ(wide[0], L'\u4E2D');
  EXPECT_EQ(wide[1], L'\0');
  wchar_t tiny[1];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 2, tiny, 1), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 0, wide, 4), 0);
}

TEST(CodePageConversion, InvalidUtf8BecomesReplacementPerMaximalSubpart) {
  struct Case {
    std::string bytes;
    std::wstring expected;
  } cases[] = {
      {"\xFF", L"\uFFFD"},
      {"a\x80z", L"a\uFFFDz"},
      {"\xC0\xAF", L"\uFFFD\uFFFD"},          // overlong form
      {"\xE4\xB8", L"\uFFFD"},                // cut at the end
      {"\xE4\xB8z", L"\uFFFDz"},              // cut before an ASCII byte, which survives
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x98", L"\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.expected) << c.bytes.size();
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                  static_cast<int>(c.bytes.size()), nullptr, 0),
              0);
  }
}

TEST(CodePageConversion, WideValuesThatAreNoCharacterBecomeReplacement) {
  const std::wstring text = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b'};
  EXPECT_EQ(ToBytes(CP_UTF8, text), "a\xEF\xBF\xBD\xEF\xBF\xBD"
                                    "b");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), 4, nullptr, 0, nullptr, nullptr), 0);
}

TEST(CodePageConversion, Gbk936BothWays) {
  EXPECT_EQ(ToWide(CP_GBK, "\xD6\xD0"), L"\u4E2D");
  EXPECT_EQ(ToWide(CP_GBK, "ab\xD6\xD0\xCE\xC4"), L"ab\u4E2D\u6587");
  EXPECT_EQ(ToBytes(CP_GBK, L"\u4E2D\u6587"), "\xD6\xD0\xCE\xC4");
  // An undecodable byte and a cut pair at the end.
  EXPECT_EQ(ToWide(CP_GBK, "a\xFFz"), L"a\uFFFDz");
  EXPECT_EQ(ToWide(CP_GBK, "a\xD6"), L"a\uFFFD");
  // A character GBK lacks becomes the default character, and is reported.
  BOOL usedDefault = FALSE;
  char out[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_GBK, 0, L"a\U0001F600", -1, out, 8, nullptr, &usedDefault), 3);
  EXPECT_STREQ(out, "a?");
  EXPECT_TRUE(usedDefault);
}

TEST(CodePageConversion, UnknownCodePageGivesZero) {
  wchar_t out[4];
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, out, 4), 0);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, L"a", 1, nullptr, 0, nullptr, nullptr), 0);
}

}  // namespace
