#include "platform/win32/CString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>

namespace {

TEST(CString, ConvertsBetweenWideAndNarrowThroughUtf8) {
  const CString wide("\xE4\xB8\xAD-\xF0\x9F\x98\x80");
  EXPECT_EQ(wide, L"\u4E2D-\U0001F600");
  EXPECT_EQ(wide.GetLength(), 3);
  const CStringA narrow(wide);
  EXPECT_EQ(narrow, "\xE4\xB8\xAD-\xF0\x9F\x98\x80");
  EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
  EXPECT_TRUE(CString().IsEmpty());
}

TEST(CString, FormatFollowsMfcConversions) {
  struct Case {
    const wchar_t* expected;
    CString actual;
  };
  auto f = [](const wchar_t* format, auto... args) {
    CString s;
    s.Format(format, args...);
    return s;
  };
  const Case cases[] = {
      {L"wide \u4E2D", f(L"wide %s", L"\u4E2D")},
      {L"narrow \u4E2D", f(L"narrow %S", "\xE4\xB8\xAD")},
      {L"[  ab][ab  ][a]", f(L"[%4s][%-4s][%.1s]", L"ab", L"ab", L"ab")},
      {L"7 -3 ff 0042", f(L"%d %i %x %04u", 7, -3, 255u, 42u)},
      {L"9000000000 -1", f(L"%I64d %lld", 9000000000LL, -1LL)},
      {L"-5 4294967295 12", f(L"%ld %lu %zu", LONG{-5}, DWORD{0xFFFFFFFF}, size_t{12})},
      {L"1.50|2.5e+00", f(L"%.2f|%.1e", 1.5, 2.5)},
      {L"100% x", f(L"100%% %c", L'x')},
      {L"(null)", f(L"%s", static_cast<const wchar_t*>(nullptr))},
      {L"[   5]", f(L"[%*d]", 4, 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

  CStringA a;
  a.Format("%s=%S/%d", "k", L"\u4E2D", 3);
  EXPECT_EQ(a, "k=\xE4\xB8\xAD/3");
  CString appended(L"a");
  appended.AppendFormat(L"%d", 1);
  EXPECT_EQ(appended, L"a1");
}

TEST(CString, SubstringsClampToTheText) {
  const CString s(L"abcdef");
  EXPECT_EQ(s.Left(2), L"ab");
  EXPECT_EQ(s.Left(99), L"abcdef");
  EXPECT_EQ(s.Left(-1), L"");
  EXPECT_EQ(s.Right(2), L"ef");
  EXPECT_EQ(s.Right(99), L"abcdef");
  EXPECT_EQ(s.Mid(2), L"cdef");
  EXPECT_EQ(s.Mid(2, 2), L"cd");
  EXPECT_EQ(s.Mid(5, 9), L"f");
  EXPECT_EQ(s.Mid(9), L"");
  EXPECT_EQ(s.Mid(-3, 2), L"ab");
}

TEST(CString, FindAndReplace) {
  CString s(L"a.b.c");
  EXPECT_EQ(s.Find(L'.'), 1);
  EXPECT_EQ(s.Find(L'.', 2), 3);
  EXPECT_EQ(s.Find(L"b."), 2);
  EXPECT_EQ(s.Find(L"x"), -1);
  EXPECT_EQ(s.Find(L'.', 99), -1);
  EXPECT_EQ(s.ReverseFind(L'.'), 3);
  EXPECT_EQ(s.ReverseFind(L'x'), -1);

  CString r(L"aaaa");
  EXPECT_EQ(r.Replace(L"aa", L"aaa"), 2);  // inserted text is not scanned again
  EXPECT_EQ(r, L"aaaaaa");
  EXPECT_EQ(r.Replace(L"", L"x"), 0);
  EXPECT_EQ(r.Replace(L'a', L'b'), 6);
  EXPECT_EQ(r, L"bbbbbb");
}

TEST(CString, TrimCaseAndCompare) {
  CString s(L" \t x y \r\n");
  EXPECT_EQ(s.Trim(), L"x y");
  EXPECT_EQ(CString(L"--x--").Trim(L'-'), L"x");
  EXPECT_EQ(CString(L"  x").TrimLeft(), L"x");
  EXPECT_EQ(CString(L"x  ").TrimRight(), L"x");

  EXPECT_EQ(CString(L"AbC\u00C9").MakeLower(), L"abc\u00E9");
  EXPECT_EQ(CString(L"abc\u00E9").MakeUpper(), L"ABC\u00C9");
  EXPECT_EQ(CString(L".JPG").CompareNoCase(L".jpg"), 0);
  EXPECT_LT(CString(L"a").CompareNoCase(L"B"), 0);
  EXPECT_GT(CString(L"ab").CompareNoCase(L"A"), 0);
  EXPECT_EQ(CStringA("ABC").CompareNoCase("abc"), 0);
}

TEST(CString, BufferRoundTripTakesLengthFromTerminator) {
  CString s;
  wchar_t* buffer = s.GetBuffer(260);
  std::wcscpy(buffer, L"C:/veko/");
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"C:/veko/");
  EXPECT_EQ(s.GetLength(), 8);
  s.GetBuffer(4);
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"C:");
}

TEST(CString, OperatorsBuildAndOrderTexts) {
  const CString folder(L"/opt/");
  EXPECT_EQ(folder + L"res/", L"/opt/res/");
  EXPECT_EQ(L"x" + folder, L"x/opt/");
  EXPECT_EQ(folder + L'a', L"/opt/a");
  CString s(L"a");
  s += L"b";
  s += CString(L"c");
  s += L'd';
  s += "\xC3\xA9";
  EXPECT_EQ(s, L"abcd\u00E9");
  EXPECT_TRUE(CString(L"a") != L"b");
  const wchar_t* raw = s;
  EXPECT_STREQ(raw, L"abcd\u00E9");

  std::map<CString, int> ordered{{CString(L"b"), 2}, {CString(L"a"), 1}};
  EXPECT_EQ(ordered.begin()->second, 1);
}

}  // namespace
