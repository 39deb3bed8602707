/*
 * Checks CDuiString and CDuiRect on fixed inputs: formatting, searching and cutting, UTF-8
 * conversion, and rectangle arithmetic with exclusive right and bottom edges.
 */
#include <gtest/gtest.h>

#include "platform/dui/CDuiRect.h"
#include "platform/dui/CDuiString.h"

namespace {

TEST(DuiString, FormatCompareAndEdit) {
  CDuiString s;
  s.Format(L"%ds", 42);
  EXPECT_EQ(s, L"42s");
  s.Format(L"%ls-%d", L"提问席", 20);
  EXPECT_EQ(s, L"提问席-20");
  s.Format(L"%s|%S|%5s", L"提问席", "narrow", L"ab");
  EXPECT_EQ(s, L"提问席|narrow|   ab") << "%s is a wide text, %S a narrow one, as in CString";
  EXPECT_EQ(CDuiString(L"MemberList").CompareNoCase(L"memberlist"), 0);
  EXPECT_NE(CDuiString(L"MemberList").CompareNoCase(L"memberlists"), 0);
  CDuiString path(L"skin\\js_289.png");
  EXPECT_EQ(path.Replace(L"\\", L"/"), 1);
  EXPECT_EQ(path, L"skin/js_289.png");
  EXPECT_EQ(path.Mid(5), L"js_289.png");
  EXPECT_EQ(path.Left(4), L"skin");
  EXPECT_EQ(path.Right(3), L"png");
  EXPECT_EQ(path.Find(L'/'), 4);
  EXPECT_EQ(path.ReverseFind(L'.'), 11);
  // A position past the end gives an empty string or a zero character.
  EXPECT_EQ(path.Mid(99), L"");
  EXPECT_EQ(path.GetAt(99), 0);
  CDuiString big;
  // Long results must not be cut to a fixed buffer size.
  big.Format(L"%ls", std::wstring(5000, L'x').c_str());
  EXPECT_EQ(big.GetLength(), 5000);
}

TEST(DuiString, Utf8RoundTripAndBadBytes) {
  const CDuiString text(L"下麦 ok \U0001F600");
  EXPECT_EQ(CDuiString::FromUtf8(text.ToUtf8().c_str()), text);
  // The literals are split because "b" is a hex digit and would otherwise join the escape. The bad
  // byte alone becomes U+FFFD.
  EXPECT_EQ(CDuiString::FromUtf8("a\xff" "b"), L"a\xFFFD" L"b");
  EXPECT_EQ(CDuiString::FromUtf8("\xe4\xb8"), L"\xFFFD") << "a cut sequence";
  EXPECT_EQ(CDuiString::FromUtf8(nullptr), L"");
}

TEST(DuiRect, UnionIntersectAndContains) {
  CDuiRect a(0, 0, 10, 10);
  a.Union(RECT{5, 5, 20, 15});
  EXPECT_EQ(a.right, 20);
  EXPECT_EQ(a.bottom, 15);
  CDuiRect empty;
  // An empty rectangle adds nothing to the union; otherwise left would stay 0.
  empty.Union(RECT{1, 2, 3, 4});
  EXPECT_EQ(empty.left, 1);
  CDuiRect b(0, 0, 10, 10);
  EXPECT_FALSE(b.Intersect(RECT{10, 0, 20, 10})) << "edges touching do not overlap";
  // A failed intersection also zeroes the rectangle itself.
  EXPECT_TRUE(b.IsNull());
  EXPECT_TRUE(CDuiRect(0, 0, 10, 10).Contains(POINT{9, 9}));
  EXPECT_FALSE(CDuiRect(0, 0, 10, 10).Contains(POINT{10, 5}));
}

}  // namespace
